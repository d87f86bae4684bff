/*
 * Entry point of ortolan-cli. It answers help requests first, then hands picture commands to the
 * drawing module before any Qt application exists. Otherwise it makes a QCoreApplication and
 * dispatches on the first argument through RunCliCommand. HelpText joins fixed text with the help
 * sections that other command files supply, in printed order. RunCommand maps each command name to
 * its function, all writing to standard output, and throws tUsageError for any other name.
 */
#include "AcgCommand.h"
#include "ChartCommand.h"
#include "ChartOptions.h"
#include "CombineCommand.h"
#include "DerivedOptions.h"
#include "AafCommand.h"
#include "BatchCommand.h"
#include "ListCommand.h"
#include "CollectionCommands.h"
#include "AtlasCommand.h"
#include "PointListCommand.h"
#include "PointsOptions.h"
#include "CliArgs.h"
#include "CliRun.h"
#include "DrawingModule.h"
#include "EphemerisCommand.h"
#include "VersionCommand.h"
#include "ReturnCommand.h"
#include "TimingCommands.h"

#include <QCoreApplication>

#include <cstdio>
#include <string_view>

namespace {

// The text is assembled in print order: the fixed commands, then the batch, atlas, acg, return,
// ephemeris and timing sections, then version and help, the chart, derived and points options, the
// composite, davison, render, acg and list options, and finally the examples and exit status.
QString HelpText() {
    // The exit status paragraph at the end documents 0, 1 and 2; main's own exit 2 for a missing
    // command matches "bad input".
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
               "  composite [FILE.aaf]\n"
               "                   the composite (midpoints) of the chart and a partner\n"
               "                   chart, printed like chart\n"
               "  davison [FILE.aaf]\n"
               "                   the combination chart's moment (UT) and place, the\n"
               "                   midpoint of the chart and a partner chart\n"
               "  render           draw a chart into a PNG file\n"
               "  list [FILE.aaf]  list the exact transits, progressions, directions,\n"
               "                   stations, ingresses and cycles of a chart over years\n"
               "  search DIR|GROUP.olg --body Ma --in le|h05 [--json] [--csv FILE]\n"
               "                   list the chart files of a folder tree or group with a body\n"
               "                   in a sign or house\n"
               "  analyze DIR|GROUP.olg --bodies So,Mo --kind elements|signs|decanates|\n"
               "                   degrees|houses [--weighted] [--json] [--csv FILE]\n"
               "                   [-o FILE.png]\n"
               "                   count the bodies of a collection; -o draws the bar chart\n"
               "                   search and analyze read the positions a chart file stores\n"
               "                   and compute those of a file that stores none from its\n"
               "                   birth data (--house X, --sidereal, --lilith MODE as for\n"
               "                   chart); a file that gives neither is named on standard\n"
               "                   error with the reason, and the exit status is 1\n"
               "  group --import FILE.aaf|FILE.qck|FILE.csv -o DIR\n"
               "                   split a multi-chart or Quick*Chart file into chart files,\n"
               "                   or make one chart file of birth data per record of a CSV\n"
               "                   file as batch reads it (rejected records on standard\n"
               "                   error; exit status 1 then)\n"
               "  group --export GROUP.olg -o OUT.aaf|OUT.qck\n"
               "                   write a group's charts into one file\n"
               "                   (--data DIR: the folder of relative group entries)\n"
               ) +
           ortolan::cli::BatchHelpText() + ortolan::cli::AtlasHelpText() + ortolan::cli::AcgHelpText() + ortolan::cli::ReturnHelpText() + ortolan::cli::EphemerisHelpText() +
           ortolan::cli::TimingHelpText() +
           QStringLiteral(
               "  version, --version\n"
               "                   print the program's version, the Swiss Ephemeris version\n"
               "                   and the IANA data version of the atlas (--json for JSON)\n"
               "  help, --help     show this text\n"
               "\n"
               "Options of chart:\n") +
           ortolan::cli::ChartOptionsHelpText() + ortolan::cli::DerivedOptionsHelpText() +
           ortolan::cli::PointsOptionsHelpText() +
           QStringLiteral(
               "  --json           print one JSON object instead of the table, with the\n"
               "                   aspect lines drawn\n"
               "  --csv FILE       write the positions and cusps as a CSV table ('-' for\n"
               "                   standard output)\n"
               "  -o FILE.aaf      save the chart as a chart file instead (as the program's\n"
               "                   Save does; from a chart file: with its places and events)\n"
               "  --name TEXT      the person's name in the saved file (default: Chart)\n"
               "  --aspects LIST   checked aspect families, any of 24,8,3,6,5,7,9\n"
               "                   (default 24,8,3,6)\n"
               "  --ephe PATH      ephemeris folders (several joined by ':') instead of\n"
               "                   the folders named in settings/dirs.ini\n"
               "\n"
               "Options of composite and davison (the chart options above, and):\n"
               "  --partner-date, --partner-time, --partner-tz, --partner-lon, --partner-lat\n"
               "                   the second chart, or\n"
               "  --partner-file FILE.aaf\n"
               "                   the second chart from a chart file\n"
               "  --json           print JSON (davison: jd_ut, date, time, zone, lon, lat\n"
               "                   in decimal degrees, east and north positive)\n"
               "\n"
               "Options of render (the chart options above, and):\n"
               "  -o FILE          the picture to write (required): PNG, or with --view sheet\n"
               "                   and a name ending in .pdf the printed A4 page as PDF\n"
               "  --view VIEW      wheel (default), scales, dignity, sheet (the printed page),\n"
               "                   composite (of the chart and the partner chart), or\n"
               "                   ephemeris (--from, --to, --dial, --bodies as for\n"
               "                   ephemeris; PNG or an A4 PDF)\n"
               "  --around WHO     composite: none (default), one or two drawn around it\n"
               "  --progressed, --transit-on-progression, --directed, --at, --at-time,\n"
               "  --at-tz          a derived chart, as for chart\n"
               "  --aspects LIST   as for chart\n"
               "  --name TEXT      the name shown in the header\n"
               "  --partner-date, --partner-time, --partner-tz, --partner-lon, --partner-lat,\n"
               "  --partner-house, --partner-sidereal, --partner-lilith, --partner-name\n"
               "                   a second chart laid over the first (synastry)\n"
               "\n"
               "Options of acg: the chart options above, and --ephe.\n"
               "\n"
               "Options of list (the chart options above, and):\n") +
           ortolan::cli::ListOptionsHelpText() + ortolan::cli::PointListHelpText() +
           QStringLiteral(
               "\n"
               "Examples:\n"
               "  ortolan-cli chart --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31\n"
               "  ortolan-cli acg --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31 --body Ve --axis AC\n"
               "  ortolan-cli render --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31 -o wheel.png\n"
               "\n"
               "Exit status: 0 success, 1 the output could not be written or (batch, search,\n"
               "analyze, group --import) a record or chart was skipped, 2 bad input.\n");
}

// Names are compared exactly and with case; "version" and "--version" both reach
// RunVersionCommand.
int RunCommand(const QString& command, const ortolan::cli::tCliEnvironment& env, const QStringList& args) {
    if (command == QLatin1String("chart"))
        return ortolan::cli::RunChartCommand(env, args, stdout);
    if (command == QLatin1String("aaf"))
        return ortolan::cli::AafCommand(env, args, stdout);
    if (command == QLatin1String("composite"))
        return ortolan::cli::CompositeCommand(env, args, stdout);
    if (command == QLatin1String("davison"))
        return ortolan::cli::DavisonCommand(env, args, stdout);
    if (command == QLatin1String("list"))
        return ortolan::cli::RunListCommand(env, args, stdout);
    if (command == QLatin1String("search"))
        return ortolan::cli::SearchCommand(env, args, stdout);
    // Here analyze is called without a picture writer; DrawingEntry's RunDrawingCommand calls it
    // with WriteAnalysisBars when the drawing module handles the command.
    if (command == QLatin1String("analyze"))
        return ortolan::cli::AnalyzeCommand(env, args, stdout);
    if (command == QLatin1String("group"))
        return ortolan::cli::GroupCommand(env, args, stdout);
    if (command == QLatin1String("batch"))
        return ortolan::cli::RunBatchCommand(env, args, stdout);
    if (command == QLatin1String("atlas"))
        return ortolan::cli::RunAtlasCommand(env, args, stdout);
    if (command == QLatin1String("zone"))
        return ortolan::cli::RunZoneCommand(env, args, stdout);
    if (command == QLatin1String("acg"))
        return ortolan::cli::RunAcgCommand(env, args, stdout);
    if (command == QLatin1String("ephemeris"))
        return ortolan::cli::RunEphemerisCommand(env, args, stdout);
    if (command == QLatin1String("return"))
        return ortolan::cli::RunReturnCommand(env, args, stdout);
    // directions and timelords come from TimingCommands.h, whose help text is joined into HelpText
    // above.
    if (command == QLatin1String("directions"))
        return ortolan::cli::RunDirectionsCommand(env, args, stdout);
    if (command == QLatin1String("timelords"))
        return ortolan::cli::RunTimeLordsCommand(env, args, stdout);
    if (command == QLatin1String("version") || command == QLatin1String("--version"))
        return ortolan::cli::RunVersionCommand(env, args, stdout);
    // "render" has no branch here; DrawingEntry's RunDrawingCommand handles it, so the name only
    // arrives here as an unknown command.
    throw ortolan::cli::tUsageError(QStringLiteral("unknown command '%1' (see --help)").arg(ortolan::cli::Quoted(command)));
}

} // namespace

int main(int argc, char* argv[]) {
    // "ortolan-cli chart --help" is how people ask about one command.
    for (int i = 2; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            // The scan starts at argv[2], past the program name and the command, so "chart --help"
            // is caught here. It prints the whole help text, not just one command's section, and
            // exits 0 without building any Qt object.
            const QByteArray help = HelpText().toUtf8();
            std::fwrite(help.constData(), 1, size_t(help.size()), stdout);
            return 0;
        }
    // Pictures are drawn by the drawing module; everything else runs on Qt Core.
    if (ortolan::cli::NeedsDrawingModule(argc, argv))
        return ortolan::cli::RunDrawingModule(argc, argv);
    // The core application is made only after the drawing check, because the drawing module builds
    // its own QGuiApplication.
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name, so the first element is the command.
    const QStringList args = QCoreApplication::arguments().mid(1);
    // No arguments prints the help on standard error and exits 2. "help", "--help" or "-h" as the
    // command prints it on standard output and exits 0.
    if (args.isEmpty() || args.first() == QLatin1String("help") || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        const QByteArray help = HelpText().toUtf8();
        std::fwrite(help.constData(), 1, size_t(help.size()), args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    // RunCommand is passed in as the dispatcher; the drawing module passes RunDrawingCommand to
    // the same runner.
    return ortolan::cli::RunCliCommand(&RunCommand);
}
