#include "CliRun.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ortolan::cli {

namespace {

// An error message quotes no argument at full length.
void PrintError(const char* what, const QStringList& args) {
    const QString message = ShortenArguments(QString::fromUtf8(what), args);
    std::fprintf(stderr, "ortolan-cli: %s\n", message.toUtf8().constData());
}

} // namespace

int RunCliCommand(tCommandRunner run) {
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.takeFirst();
    const tCliEnvironment env{QCoreApplication::applicationDirPath()};
    int status = 2;
    try {
        status = run(command, env, args);
    } catch (const tUsageError& e) {
        PrintError(e.what(), args);
        return 2;
    } catch (const tOutputError& e) {
        PrintError(e.what(), args);
        return 1;
    }
    // Output that never reached its file (a full disk, /dev/full) is a failure.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ortolan-cli: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}

} // namespace ortolan::cli
