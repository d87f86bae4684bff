#pragma once

#include "AcgLines.h"

#include "core/Planet.h"

#include <QString>

#include <optional>

namespace ortolan {

// The bodies a line can be drawn for: the first 17 entries of a chart's
// body list (Sun to Asbolus).
inline constexpr int kAcgBodyCount = 17;
// Axis entries: 0-11 the cusps of houses 1-12 on the ecliptic; 12-15 the
// Ascendant, IC, Descendant and Midheaven with the body's own latitude.
inline constexpr int kAcgAxisCount = 16;
inline constexpr int kAcgAxisAscendant = 12, kAcgAxisIC = 13, kAcgAxisDescendant = 14, kAcgAxisMidheaven = 15;

// Cusp index 0-11 of an axis entry.
int AcgCuspOfAxis(int axisEntry);

// One line request for a computed chart.
struct tAcgRequest {
    int body = 0;          // entry of the body list, 0-16
    int midpoint = 0;      // 0: none; k > 0: the midpoint with body list entry k - 1
    int axis = 0;          // axis entry 0-15
    bool chartOne = true;  // chart one, or chart two (centre 0)
};

// The chart facts a line needs.
struct tAcgChart {
    const tChartList* planets = nullptr;  // the 31-entry chart list
    double siderealTime = 0.0;            // hours
    double obliquity = 0.0;               // degrees
    char houseLetter = 'P';
    bool timeUnknown = false;
};

struct tAcgResult {
    std::optional<tAcgLine> line;  // empty when the chart cannot have lines
    QString errorKey;              // language key of the reason ("Err14": no birth time)
};

// The point and cusp of a request: longitude, or the short-arc midpoint of
// the two longitudes; latitude 0 for the ecliptic cusps, else the body's (or
// the mean of the two) ecliptic latitude.
tAcgGeometry AcgGeometryOf(const tAcgChart& chart, const tAcgRequest& request);

// The line of a request; a chart without a known birth time has none.
tAcgResult AcgLineOf(const tAcgChart& chart, const tAcgRequest& request);

} // namespace ortolan
