#include "MapView.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>

// Exported by Qt GUI for the web engine's start-up; declared in Qt's private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace ortolan {

namespace {

// The web engine draws through a GL context that the windows share. Made
// here, when the map first opens, rather than at start-up, where it would
// load the GL drivers for every run of the program.
void EnsureSharedGlContext() {
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        return;
    // Qt warns that this belongs before the application object; the web
    // engine only reads it when it starts, which is now.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (QOpenGLContext::globalShareContext())
        return;
    // Set even when it cannot be created (an offscreen display without GL),
    // as Qt does at start-up: the web engine then draws in software.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

std::unique_ptr<tMapView> CreateMapView(const QString& folder, QWidget* parent, QString* error) {
    EnsureSharedGlContext();
    // Stays loaded for the rest of the run: QLibrary does not unload on destruction.
    QLibrary module(QDir(folder).filePath(kMapViewModule));
    using tFactory = tMapView* (*)(QWidget*);
    auto factory = reinterpret_cast<tFactory>(module.resolve(kMapViewFactory));
    if (!factory) {
        if (error)
            *error = module.errorString();
        return nullptr;
    }
    return std::unique_ptr<tMapView>(factory(parent));
}

} // namespace ortolan
