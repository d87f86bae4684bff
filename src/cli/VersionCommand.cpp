/*
 * Prints the versions of the program, of the Swiss Ephemeris library and of the atlas's IANA zone
 * data, then the folders the program reads and writes, either as text or as one compact JSON line
 * with --json. The folders start from the defaults for the program folder and are then overridden
 * by ReadDirsIni. The atlas entry is a list: its first item is reported as the downloads folder
 * and its last item as the atlas folder.
 */
#include "VersionCommand.h"

#include "AtlasCommand.h"

#include "atlas/AtlasFolders.h"
#include "core/ProgramVersion.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <swephexp.h>

namespace ortolan::cli {

int RunVersionCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out)
{
    // "atlas" is a value option and "json" a flag; the atlas value picks the folder whose IANA
    // version is reported.
    const tCliArgs args(rawArgs, {QStringLiteral("atlas")}, {QStringLiteral("json")});
    // swe_version fills this buffer, sized to the library's maximum string length, and returns it.
    char buffer[AS_MAXCH] = {};
    const QString swe = QString::fromLatin1(swe_version(buffer));
    // Empty when no atlas is installed; the text output then says so, while JSON carries the empty
    // string.
    const QString iana = AtlasIanaVersion(CliAtlasDir(env, args));
    const QString program = ProgramVersion();
    // Where the program keeps what it reads and writes: a user asks this first.
    tDirectories dirs = BaseDirectories(env.programDir);
    // This must run after BaseDirectories, so the ini entries replace the defaults before anything
    // is printed.
    ReadDirsIni(dirs);
    const QStringList atlas = AtlasFolders(dirs.AtlasDir);
    if (args.Has(QStringLiteral("json"))) {
        const QJsonObject o{{"ortolan", program},
                            {"swiss_ephemeris", swe},
                            {"atlas_iana", iana},
                            {"data", dirs.CurrDir},
                            {"preferences", dirs.SettingsDir},
                            {"charts", dirs.DataDir},
                            {"atlas_downloads", atlas.first()},
                            {"atlas", atlas.last()},
                            {"ephemeris", dirs.EphDir}};
        WriteText(out, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else {
        WriteText(out, QStringLiteral("Ortolan %1\nSwiss Ephemeris %2\nAtlas time zones: IANA %3\n")
                           .arg(program, swe, iana.isEmpty() ? QStringLiteral("(no atlas installed)") : iana) +
                           QStringLiteral("Program data: %1\nPreferences: %2\nCharts: %3\n"
                                          "Atlas: %4 (downloaded countries: %5)\nEphemeris: %6\n")
                               .arg(dirs.CurrDir, dirs.SettingsDir, dirs.DataDir, atlas.last(), atlas.first(),
                                    dirs.EphDir));
    }
    // Every path through here returns 0.
    return 0;
}

} // namespace ortolan::cli
