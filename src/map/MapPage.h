#pragma once

#include "AcgLines.h"

#include <QString>

#include <vector>

namespace ortolan {

// The page templates beside the program: a plain map, and a map with a line.
inline const QString kGeoTemplateName = QStringLiteral("geo5.html");
inline const QString kPolyTemplateName = QStringLiteral("poly5.html");
// Removes the line the page drew.
inline const QString kRemoveLineScript = QStringLiteral("vectorSrc.removeFeature(vectorFeature);");

// Fills a template: "%lon", "%lat", "%zoom", then "%poly" (only when poly is
// given), then "%bridgejs"; every occurrence, in any letter case.
QString FillMapTemplate(QString text, double lon, double lat, int zoom, const QString* poly,
                        const QString& bridgeJs);

// Reads "lon,lat" as the page sends it; false when either number is unreadable.
bool ParseMapMessage(const QString& message, double& lon, double& lat);

} // namespace ortolan
