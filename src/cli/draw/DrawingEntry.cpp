// The entry of the drawing module: "render" and "analyze -o", handed over by
// ortolan-cli before it makes an application object.
#include "AnalysisPicture.h"
#include "RenderCommand.h"

#include "cli/CliRun.h"
#include "cli/DrawingModule.h"

#include <QGuiApplication>

namespace {

int RunDrawingCommand(const QString& command, const ortolan::cli::tCliEnvironment& env, const QStringList& args) {
    if (command == QLatin1String("render"))
        return ortolan::cli::RenderCommand(env, args, stdout);
    if (command == QLatin1String("analyze"))
        return ortolan::cli::AnalyzeCommand(env, args, stdout, &ortolan::cli::WriteAnalysisBars);
    throw ortolan::cli::tUsageError(QStringLiteral("unknown command '%1' (see --help)").arg(ortolan::cli::Quoted(command)));
}

} // namespace

extern "C" Q_DECL_EXPORT int OrtolanCliDraw(int argc, char* argv[]) {
    // Drawing needs fonts, and fonts need a GUI application; it runs without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return ortolan::cli::RunCliCommand(&RunDrawingCommand);
}
