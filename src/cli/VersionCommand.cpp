#include "VersionCommand.h"

#include "AtlasCommand.h"

#include "atlas/AtlasFolders.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <swephexp.h>

namespace ortolan::cli {

int RunVersionCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out)
{
    const tCliArgs args(rawArgs, {QStringLiteral("atlas")}, {QStringLiteral("json")});
    char buffer[AS_MAXCH] = {};
    const QString swe = QString::fromLatin1(swe_version(buffer));
    const QString iana = AtlasIanaVersion(CliAtlasDir(env, args));
    const QString program = QStringLiteral(ORTOLAN_VERSION);
    if (args.Has(QStringLiteral("json"))) {
        const QJsonObject o{{"ortolan", program}, {"swiss_ephemeris", swe}, {"atlas_iana", iana}};
        WriteText(out, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else {
        WriteText(out, QStringLiteral("Ortolan %1\nSwiss Ephemeris %2\nAtlas time zones: IANA %3\n")
                           .arg(program, swe, iana.isEmpty() ? QStringLiteral("(no atlas installed)") : iana));
    }
    return 0;
}

} // namespace ortolan::cli
