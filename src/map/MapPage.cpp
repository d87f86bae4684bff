/*
 * Fills the map page templates and reads the click messages the page sends back.
 */
#include "MapPage.h"

#include "MapNumberText.h"

namespace ortolan {

QString FillMapTemplate(QString text, double lon, double lat, int zoom, const QString* poly,
                        const QString& bridgeJs) {
    // Replacements run in order, so text put in by "%poly" is still searched for "%bridgejs".
    // Without a poly, "%poly" stays in the page.
    text.replace(QStringLiteral("%lon"), MapNumberText(lon), Qt::CaseInsensitive);
    text.replace(QStringLiteral("%lat"), MapNumberText(lat), Qt::CaseInsensitive);
    text.replace(QStringLiteral("%zoom"), QString::number(zoom), Qt::CaseInsensitive);
    if (poly)
        text.replace(QStringLiteral("%poly"), *poly, Qt::CaseInsensitive);
    text.replace(QStringLiteral("%bridgejs"), bridgeJs, Qt::CaseInsensitive);
    return text;
}

bool ParseMapMessage(const QString& message, double& lon, double& lat) {
    const qsizetype comma = message.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // The page always writes "." whatever the locale; QString::toDouble reads the C form.
    bool okLon = false, okLat = false;
    const double x = message.left(comma).trimmed().toDouble(&okLon);
    const double y = message.mid(comma + 1).trimmed().toDouble(&okLat);
    // The negated range tests also reject NaN. Example: "12.5,-200" fails because latitude must
    // lie within -90 to 90.
    if (!okLon || !okLat || !(x >= -180.0 && x <= 180.0) || !(y >= -90.0 && y <= 90.0))
        return false;
    lon = x;
    lat = y;
    return true;
}

} // namespace ortolan
