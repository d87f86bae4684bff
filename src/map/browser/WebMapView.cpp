// The map's browser: Qt WebEngine with a web channel carrying the bridge
// object. Built as a module so only an opened map loads the web engine.

#include "GeoBridge.h"

#include "map/MapView.h"

#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace ortolan {

namespace {

// Qt's channel script, and the function the map's click handler calls.
const QString kBridgeJs = QStringLiteral(
    "<script src=\"qrc:///qtwebchannel/qwebchannel.js\"></script>\n"
    "<script>\n"
    "var GeoBridge = null;\n"
    "new QWebChannel(qt.webChannelTransport, function (channel) { GeoBridge = channel.objects.GeoBridge; });\n"
    "function OrtolanReport(message) { if (GeoBridge) GeoBridge.ObjectMessage = message; }\n"
    "</script>");

class tWebMapView final : public tMapView {
public:
    explicit tWebMapView(QWidget* parent) : view_(new QWebEngineView(parent)) {
        view_->setObjectName(QStringLiteral("GeoBrowser"));
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        // Local files only: the page and its scripts lie beside the program.
        view_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        bridge_ = new tGeoBridge(view_);
        auto* channel = new QWebChannel(view_->page());
        channel->registerObject(QStringLiteral("GeoBridge"), bridge_);
        view_->page()->setWebChannel(channel);
        QObject::connect(bridge_, &tGeoBridge::MessageReceived, view_, [this](const QString& m) {
            if (message_)
                message_(m);
        });
        QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
            if (loaded_)
                loaded_(ok);
        });
    }
    ~tWebMapView() override { delete view_; }

    QWidget* Widget() override { return view_; }
    QString BridgeJs() const override { return kBridgeJs; }
    void SetPage(const QString& html, const QUrl& baseUrl) override { view_->setHtml(html, baseUrl); }
    void RunScript(const QString& script, std::function<void(const QVariant&)> done) override {
        if (done)
            view_->page()->runJavaScript(script, [done](const QVariant& v) { done(v); });
        else
            view_->page()->runJavaScript(script);
    }
    void OnMessage(std::function<void(const QString&)> handler) override { message_ = std::move(handler); }
    void OnLoaded(std::function<void(bool)> handler) override { loaded_ = std::move(handler); }

private:
    QWebEngineView* view_;
    tGeoBridge* bridge_;
    std::function<void(const QString&)> message_;
    std::function<void(bool)> loaded_;
};

} // namespace

} // namespace ortolan

extern "C" Q_DECL_EXPORT ortolan::tMapView* OrtolanCreateMapView(QWidget* parent) {
    return new ortolan::tWebMapView(parent);
}
