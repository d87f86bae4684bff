#include "ChartCommand.h"
#include "ChartOptions.h"
#include "AafCommand.h"
#include "AtlasCommand.h"
#include "CliArgs.h"
#include "RenderCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

#include <cstdio>
#include <string_view>

namespace {

QString HelpText() {
    return QStringLiteral(
               "Usage: ortolan-cli COMMAND [OPTIONS]\n"
               "\n"
               "Commands:\n"
               "  chart [FILE.aaf] compute one chart, from the options below or from a chart\n"
               "                   file, and print its 19 bodies and 12 house cusps as a\n"
               "                   table, or as JSON with --json\n"
               "  aaf FILE.aaf     print what the chart-file reader understood (person, kind,\n"
               "                   date, time, zone, DST, place, coordinates, zone name,\n"
               "                   source, note, comment, places, events), --json for JSON\n"
               "  render           draw a chart into a PNG file\n") +
           ortolan::cli::AtlasHelpText() +
           QStringLiteral(
               "  help, --help     show this text\n"
               "\n"
               "Options of chart:\n") +
           ortolan::cli::ChartOptionsHelpText() +
           QStringLiteral(
               "  --json           print one JSON object instead of the table, with the\n"
               "                   aspect lines drawn\n"
               "  --aspects LIST   checked aspect families, any of 24,8,3,6,5,7,9\n"
               "                   (default 24,8,3,6)\n"
               "  --ephe PATH      ephemeris folders (several joined by ':') instead of\n"
               "                   the folders named in settings/dirs.ini\n"
               "\n"
               "Options of render (the chart options above, and):\n"
               "  -o FILE          the PNG file to write (required)\n"
               "  --view VIEW      wheel (default), scales, dignity, or sheet (the printed page)\n"
               "  --aspects LIST   as for chart\n"
               "  --name TEXT      the name shown in the header\n"
               "  --partner-date, --partner-time, --partner-tz, --partner-lon, --partner-lat,\n"
               "  --partner-house, --partner-sidereal, --partner-lilith, --partner-name\n"
               "                   a second chart laid over the first (synastry)\n"
               "\n"
               "Examples:\n"
               "  ortolan-cli chart --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31\n"
               "  ortolan-cli render --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31 -o wheel.png\n"
               "\n"
               "Exit status: 0 success, 2 bad input.\n");
}

} // namespace

int main(int argc, char* argv[]) {
    // Drawing needs fonts, and fonts need a GUI application; it runs without
    // a display.
    const bool drawing = argc > 1 && std::string_view(argv[1]) == "render";
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("help") || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        const QByteArray help = HelpText().toUtf8();
        std::fwrite(help.constData(), 1, size_t(help.size()), args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    const ortolan::cli::tCliEnvironment env{QCoreApplication::applicationDirPath()};
    try {
        if (command == QLatin1String("chart"))
            return ortolan::cli::RunChartCommand(env, args, stdout);
        if (command == QLatin1String("aaf"))
            return ortolan::cli::AafCommand(env, args, stdout);
        if (command == QLatin1String("atlas"))
            return ortolan::cli::RunAtlasCommand(env, args, stdout);
        if (command == QLatin1String("zone"))
            return ortolan::cli::RunZoneCommand(env, args, stdout);
        if (command == QLatin1String("render"))
            return ortolan::cli::RenderCommand(env, args, stdout);
        throw ortolan::cli::tUsageError(QStringLiteral("unknown command '%1' (see --help)").arg(command));
    } catch (const ortolan::cli::tUsageError& e) {
        std::fprintf(stderr, "ortolan-cli: %s\n", e.what());
        return 2;
    }
}
