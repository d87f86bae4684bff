#pragma once

#include "ChartCalculator.h"
#include "Ephemeris.h"
#include "Planet.h"

namespace ortolan {

// Charts derived from a natal chart: secondary progressions (one day of
// motion after birth stands for one year of life), transits on progression
// and solar-arc directions.

// Years of life between the natal instant and a calendar instant (UT Julian
// days), in tropical years of the calendar; negative before birth.
double ProgressedYears(double natalJd, double calendarJd);

// The progressed Ascendant (which = 0) or Midheaven (which = 1), degrees in
// [0, 360), at calendar instant calendarJd (UT) for natal instant natalJd.
// The angle is interpolated linearly, on the forward arc, between the houses
// of the two whole progressed days around the progressed instant (natal clock
// time on day natalJd + e and natalJd + e + 1, e = Floor(years)), so it moves
// smoothly through a year where the houses of the progressed instant itself
// would jump with the Earth's daily turn.
// flags: ephemeris flags (ChartFlags); houseSystem: index 0-5 into "PKRCOE";
// lat, lon: the natal place in degrees (north, east positive).
// The one definition of the progressed angles: the chart calculation, the
// list search and dragging a body on the wheel all use it.
double ProgressedAngle(double natalJd, double calendarJd, int flags, double lat, double lon,
                       int houseSystem, int which);

// All twelve progressed cusps and the Midheaven by the same interpolation as
// ProgressedAngle; ascmc[0] stays the Ascendant of the earlier whole day.
tHouses ProgressedHouses(double natalJd, double calendarJd, int flags, double lat, double lon,
                         int houseSystem);

// The solar arc: the Sun's longitude at the progressed instant minus the
// natal Sun, in [0, 360). std::nullopt when the ephemeris fails.
std::optional<double> SolarArc(double progressedJd, double natalSunLon, int flags);

// What a derived calculation starts from.
struct tDerivedRequest {
    tChartMode mode = tChartMode::Progressed;  // never Natal
    const tChartList* natal = nullptr;  // the natal chart (31 entries, sorted)
    double natalJd = 0.0;               // UT of the natal chart
    double targetJd = 0.0;              // UT of the calendar moment (transit instant)
    tChartPlace natalPlace;             // the natal chart's own place (not a relocation)
};

struct tDerivedChart {
    tComputedChart chart;      // obliquity, sidereal time and ARMC are those of the progressed instant
    double progressedJd = 0.0;
    double years = 0.0;
    double arc = 0.0;          // solar arc; computed in every mode, used by directions
};

// Progression: every body at the progressed instant. Transit on progression:
// Sun to Mars at the progressed instant (Progressed set), the other bodies at
// the target instant. Direction: every natal body, cusp and the Midheaven
// moved by the solar arc (no declination or speed). Progressed and
// transit-on-progression charts get the interpolated progressed houses.
// Every derived chart is a night chart.
tDerivedChart ComputeDerivedChart(const tDerivedRequest& request, const tChartSettings& settings);

} // namespace ortolan
