/*
 * Builds the session a command runs in: directories, language texts, angle names, Sabian lines and
 * the ephemeris path. OpenSession sets that path through SetEphemerisPath, so it has to run before
 * any chart is computed; the other functions are small output helpers.
 */
#include "CliSession.h"

#include "core/Codepage.h"
#include "core/CommaText.h"
#include "core/Ephemeris.h"
#include "core/EphemerisRange.h"

#include <QFile>

namespace ortolan::cli {

tCliSession OpenSession(const tCliEnvironment& env, const tCliArgs& args, int houseSystem) {
    tCliSession s;
    s.dirs = BaseDirectories(env.programDir);
    ReadDirsIni(s.dirs);
    // The language is loaded before the user-folder check so that its refusal is worded in the
    // session's language.
    s.lang.LoadLangFile(s.dirs.CurrDir + "res.lng");
    // The user's folders are never guessed (the root, the working folder).
    if (!s.dirs.userFolderProblem.isEmpty())
        throw tUsageError(LangText(s.lang, QStringLiteral("HomeUnusable")) + "\n" + s.dirs.userFolderProblem);
    // Only house system 5 gets the alternative MC and IC texts.
    const bool equal = houseSystem == 5;
    s.angles.mc = LangText(s.lang, equal ? QStringLiteral("MCStringE") : QStringLiteral("MCString"));
    s.angles.ic = LangText(s.lang, equal ? QStringLiteral("ICStringE") : QStringLiteral("ICString"));
    s.phaseShort = ParseCommaText(LangText(s.lang, QStringLiteral("PlanetPhaseShort")));
    // A sabians file that cannot be read leaves the list empty instead of failing the session.
    if (const auto text = ReadTextFile(s.dirs.HelpDir + "sabians.lng"))
        s.sabians = SplitLines(*text);
    const QByteArray path = args.Has(QStringLiteral("ephe")) ? QFile::encodeName(args.Value(QStringLiteral("ephe")))
                                                               : s.dirs.EphDirBytes;
    // The limit counts bytes of the encoded path, the form the ephemeris is given.
    if (path.size() > kMaxEphePathBytes)
        throw tUsageError(QStringLiteral("the ephemeris path is longer than %1 bytes").arg(kMaxEphePathBytes));
    SetEphemerisPath(path);
    s.ephePath = path;
    return s;
}

void RequireComputableChart(const tCliSession& session, const tPlanet& sun) {
    if (!sun.Valid)
        throw tUsageError(SunNotComputableText(session.lang, session.ephePath));
}

void WriteText(FILE* out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
}

QString Counted(qint64 count, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular, so 0 gives "0 charts".
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

} // namespace ortolan::cli
