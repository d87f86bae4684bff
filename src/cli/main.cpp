#include "ChartCommand.h"
#include "CliArgs.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

QString HelpText() {
    return QStringLiteral(
               "Usage: ortolan-cli COMMAND [OPTIONS]\n"
               "\n"
               "Commands:\n"
               "  chart            compute one chart and print its 19 bodies and 12 house\n"
               "                   cusps as a table, or as JSON with --json\n"
               "  help, --help     show this text\n"
               "\n"
               "Options of chart:\n") +
           ortolan::cli::ChartOptionsHelp() +
           QStringLiteral(
               "  --json           print one JSON object instead of the table\n"
               "  --ephe PATH      ephemeris folders (several joined by ':') instead of\n"
               "                   the folders named in settings/dirs.ini\n"
               "\n"
               "Example:\n"
               "  ortolan-cli chart --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31\n"
               "\n"
               "Exit status: 0 success, 2 bad input.\n");
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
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
        throw ortolan::cli::tUsageError(QStringLiteral("unknown command '%1' (see --help)").arg(command));
    } catch (const ortolan::cli::tUsageError& e) {
        std::fprintf(stderr, "ortolan-cli: %s\n", e.what());
        return 2;
    }
}
