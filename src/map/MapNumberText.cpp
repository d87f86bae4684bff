/*
 * Formats numbers and line points as text for the map page's script.
 */
#include "MapNumberText.h"

#include <QStringList>

namespace ortolan {

QString MapNumberText(double value) {
    // QString::number ignores the locale: always "." as separator.
    const double rounded = QString::number(value, 'g', 5).toDouble();
    const QString text = QString::number(rounded, 'f', 3);
    // A tiny negative number would read "-0.000".
    return text == QLatin1String("-0.000") ? QStringLiteral("0.000") : text;
}

QString MapPolyText(const std::vector<tGeoPoint>& points) {
    QStringList lines;
    for (size_t i = 0; i < points.size(); ++i)
        lines << QStringLiteral("new ol.proj.transform([%1, %2], 'EPSG:4326', 'EPSG:3857')%3")
                     .arg(MapNumberText(points[i].lon), MapNumberText(points[i].lat),
                          i + 1 < points.size() ? QStringLiteral(",") : QString());
    return lines.join(QLatin1Char('\n'));
}

} // namespace ortolan
