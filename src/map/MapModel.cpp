/*
 * Keeps the map window's coordinate fields between openings and builds the page text. StartAt
 * fills the fields or arms a one-time world zoom. GoTo parses the fields and calls PanTo, which
 * reads a template from the program folder and fills it. MapClick writes a clicked place back into
 * the fields, so the next GoTo centres on it. initialZoom_ of -1 means no pending zoom.
 */
#include "MapModel.h"

#include "MapNumberText.h"
#include "MapPage.h"

#include "core/CoordText.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace ortolan {

namespace {

constexpr int kPlaceZoom = 12;
constexpr int kWorldZoom = 2;

} // namespace

QString ClickCoordText(const tTextContext& ctx, double value, bool isLongitude) {
    // A hair above the product, so 13.405° reads 24'18 and not 24'17 from
    // the binary fraction just below .405.
    const long long total = static_cast<long long>(std::fabs(value) * 3600.0 + 1e-6);
    // Example: 13.405 gives 48258 seconds, so 13 degrees, 804 % 60 = 24 minutes and 18 seconds.
    tCoordParts parts;
    parts.degrees = int(total / 3600);
    parts.minutes = int(total / 60 % 60);
    parts.seconds = int(total % 60);
    parts.kind = isLongitude ? (value < 0 ? ckWest : ckEast) : (value < 0 ? ckSouth : ckNorth);
    return FormatCoordText(ctx, parts, kDegreeSign);
}

void tMapModel::StartAt(const QString& chartLon, const QString& chartLat) {
    // Fields already filled are kept, and only the next GoTo uses world zoom.
    if (!geoLon.isEmpty()) {
        initialZoom_ = kWorldZoom;
        return;
    }
    geoLon = chartLon;
    geoLat = chartLat;
}

QString tMapModel::GoTo(const tTextContext& ctx) {
    const tLonLat place = ParseLonLat(ctx, geoLon, geoLat, kDegreeSign);
    const int zoom = initialZoom_ == -1 ? kPlaceZoom : initialZoom_;
    // The opening zoom is used once, and later GoTo calls zoom to 12.
    initialZoom_ = -1;
    return PanTo(nullptr, place.lat, place.lon, zoom);
}

QString tMapModel::PanTo(const std::vector<tGeoPoint>* points, double lat, double lon, int zoom) {
    QFile file(QDir(programDir_).filePath(points ? kPolyTemplateName : kGeoTemplateName));
    // A template that cannot be read also clears the last page, so CurrentPage returns empty.
    if (!file.open(QIODevice::ReadOnly)) {
        currSrc_.clear();
        return currSrc_;
    }
    const QString poly = points ? MapPolyText(*points) : QString();
    currSrc_ = FillMapTemplate(QString::fromUtf8(file.readAll()), lon, lat, zoom, points ? &poly : nullptr, bridgeJs_);
    return currSrc_;
}

bool tMapModel::MapClick(const tTextContext& ctx, const QString& message) {
    double lon = 0.0, lat = 0.0;
    if (!ParseMapMessage(message, lon, lat))
        return false;
    lon_ = lon;
    lat_ = lat;
    lonStr_ = ClickCoordText(ctx, lon, true);
    latStr_ = ClickCoordText(ctx, lat, false);
    geoLon = lonStr_;
    geoLat = latStr_;
    return true;
}

void tMapModel::Hide() {
    geoLon.clear();
    geoLat.clear();
    currSrc_.clear();
    lonStr_.clear();
    latStr_.clear();
}

} // namespace ortolan
