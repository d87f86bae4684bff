#pragma once

#include <array>
#include <bitset>
#include <vector>

namespace ortolan {

// The three chart slots: chart one, chart two and the composite.
enum class tOneTwoCo { one = 0, two = 1, co = 2 };
inline constexpr std::array<tOneTwoCo, 3> kAllSlots{tOneTwoCo::one, tOneTwoCo::two, tOneTwoCo::co};

// One computed body or house cusp of a chart.
struct tPlanet {
    double PlanetPos = 0.0;   // ecliptic longitude, degrees in [0, 360)
    double PlanetLat = 0.0;   // ecliptic latitude, degrees; 0 for cusps
    double PlanetDecl = 0.0;  // declination, degrees; 0 where not computed
    double H12 = 0.0;         // degree within the sign: PlanetPos mod 30
    double MCPos = 0.0;       // Midheaven longitude on the MC entry, else 0
    double Speed = -1.0;      // degrees per day; -1 for cusps and angles
    double RelSpeed = -1.0;   // RelativeSpeed, or -1 where none applies
    int OrderNo = 0;          // 0-18 bodies, 100 + n for cusp n
    int PlanetNo = 0;         // body code
    bool Retrograde = false;
    bool OutOfBounds = false;
    bool Progressed = false;
    bool Directed = false;
    int MoonPhase = -1;       // phase or eclipse class of the Moon, else -1
    bool Valid = false;       // the ephemeris call succeeded
};

// A chart: 19 bodies in list order, then cusps 1-12 (31 entries) once sorted.
using tChartList = std::vector<tPlanet>;
inline constexpr int kBodyCount = 19;
inline constexpr int kChartListSize = 31;
inline constexpr int kAscendantPos = 19;  // chart-list position of cusp 1
inline constexpr int kMidheavenPos = 28;  // chart-list position of cusp 10

// The 19 bodies plus AC and MC of a chart, in the order the list search
// wants them. Refers to entries of a chart list; owns nothing.
using tCurrList = std::array<const tPlanet*, 21>;

// House cusps: index 0 unused, index n is cusp n (degrees).
using thouses = std::array<double, 13>;

// One ephemeris result: longitude, latitude, distance and their speeds (in
// equatorial mode right ascension and declination come first).
using txx = std::array<double, 6>;

// A set of body indices (1-22, +100 for a partner body).
using tPlanetSet = std::bitset<256>;

// One hit of the list search.
struct tTransit {
    double Pos = 0.0;   // longitude of the moving body at the hit
    double When = 0.0;  // Julian day UT of the hit
    int Dir = 0;        // +1 direct, -1 retrograde, 0 not stored
};

} // namespace ortolan
