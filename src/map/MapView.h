#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace ortolan {

// The browser that shows the map page. It lives in a module loaded only when
// the map is opened, so the program does not load the web engine at start.
class tMapView {
public:
    virtual ~tMapView() = default;
    // The browser widget, a child of the parent given at creation; freed with the view.
    virtual QWidget* Widget() = 0;
    // The script a page includes to reach the bridge object "GeoBridge".
    virtual QString BridgeJs() const = 0;
    // Loads page text; relative addresses resolve against baseUrl.
    virtual void SetPage(const QString& html, const QUrl& baseUrl) = 0;
    virtual void RunScript(const QString& script, std::function<void(const QVariant&)> done = {}) = 0;
    // The texts the page writes to the bridge's ObjectMessage.
    virtual void OnMessage(std::function<void(const QString&)> handler) = 0;
    virtual void OnLoaded(std::function<void(bool ok)> handler) = 0;
};

// The name of the function the module exports: tMapView* (QWidget* parent).
inline constexpr const char* kMapViewFactory = "OrtolanCreateMapView";
// The module's base name, beside the program.
inline const QString kMapViewModule = QStringLiteral("ortolan-mapview");

// Loads the module from folder and creates a view; null with a reason when
// the module or the web engine is missing.
std::unique_ptr<tMapView> CreateMapView(const QString& folder, QWidget* parent, QString* error = nullptr);

} // namespace ortolan
