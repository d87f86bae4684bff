#pragma once

#include "Bodies.h"
#include "Ephemeris.h"
#include "MoonPhase.h"
#include "Planet.h"

#include <optional>

namespace ortolan {

// How a chart is calculated, independent of where its data came from.
struct tChartSettings {
    int houseSystem = 0;        // 0-5: Placidus, Koch, Regiomontanus, Campanus, Porphyry, equal
    bool sidereal = false;      // ephemeris default ayanamsa
    tLilith lilith = tLilith::Mean;
};

// Ephemeris flags of all body and house calls for the settings.
int ChartFlags(const tChartSettings& settings);

// What kind of chart the slot shows; progressed and directed charts replace
// instant, place and houses before the bodies are computed.
enum class tChartMode { Natal, Progressed, TransitOnProgression, Directed };

struct tChartPlace {
    double lon = 0.0;  // degrees east, used for the houses
    double lat = 0.0;  // degrees north
};

// A computed chart: the sorted 31-entry list and the facts beside it.
struct tComputedChart {
    tChartList planets;     // 19 bodies, then cusps 1-12
    tHouses houses;
    double obliquity = 0.0; // true obliquity, degrees
    double siderealTime = 0.0;  // hours
    double armc = 0.0;      // degrees
    bool night = true;      // the Sun below the horizon, or time unknown
    std::optional<tGeoPlace> eclipseCentre;  // central place of a solar eclipse at the moment
};

// Obliquity, sidereal time, houses and the 19 bodies with their flags for
// one instant (Julian day UT) and place. An unknown time makes the chart a
// night chart.
tComputedChart ComputeChart(double jdUt, const tChartPlace& place, const tChartSettings& settings,
                            bool timeUnknown, tChartMode mode = tChartMode::Natal);

// One body of a chart: position, declination, speed, relative speed,
// retrograde and out-of-bounds flags; Valid is false when the ephemeris
// failed (for example when a minor body's file is missing).
tPlanet ComputeBody(double jdUt, int bodyCode, int flags, double obliquity);

// The entry of a body code in a chart list (cusp codes give the cusp
// entries), nullptr when the list has none.
const tPlanet* FindEntry(const tChartList& planets, int bodyCode);

} // namespace ortolan
