#pragma once

#include "AcgLines.h"

#include "core/FormatSettings.h"

#include <QString>

#include <vector>

namespace ortolan {

// The map window's state between its openings, and the pages it shows.
// Holds no browser: the window loads the page text this model makes.
class tMapModel {
public:
    // The folder that holds the page templates and the map/ assets.
    void SetProgramDir(const QString& dir) { programDir_ = dir; }
    const QString& ProgramDir() const { return programDir_; }
    // The script the page needs to reach the bridge; set by the window.
    void SetBridgeJs(const QString& js) { bridgeJs_ = js; }

    // The coordinate fields of the window, in display form.
    QString geoLon, geoLat;

    // Opening: a place already in the fields (the atlas filled them) is shown
    // at world zoom; otherwise the given chart place is put into the fields.
    void StartAt(const QString& chartLon, const QString& chartLat);
    // The page for the place in the fields: zoom 12, or the zoom of the
    // opening once.
    QString GoTo(const tTextContext& ctx);
    // The page centred on (lat, lon) at zoom, with a line through points when
    // given. Empty when the template cannot be read.
    QString PanTo(const std::vector<tGeoPoint>* points, double lat, double lon, int zoom);
    // The page last made.
    const QString& CurrentPage() const { return currSrc_; }

    // A click reported by the page: the place goes into the fields (whole
    // seconds, truncated). False for a message that is not "lon,lat".
    bool MapClick(const tTextContext& ctx, const QString& message);
    double ClickLon() const { return lon_; }
    double ClickLat() const { return lat_; }
    const QString& ClickLonText() const { return lonStr_; }
    const QString& ClickLatText() const { return latStr_; }
    bool HasClick() const { return !lonStr_.isEmpty(); }

    // Closing: the next opening starts from the chart's place again.
    void Hide();

    int InitialZoom() const { return initialZoom_; }

private:
    QString programDir_;
    QString bridgeJs_;
    QString currSrc_;
    int initialZoom_ = -1;
    double lon_ = 0.0, lat_ = 0.0;
    QString lonStr_, latStr_;
};

// "13°24'18 E": whole degrees, minutes and seconds of |value|, truncated.
QString ClickCoordText(const tTextContext& ctx, double value, bool isLongitude);

} // namespace ortolan
