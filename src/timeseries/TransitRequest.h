#pragma once

#include "core/FormatSettings.h"
#include "core/InstantZone.h"
#include "core/Planet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace ortolan {

// The most years one list search covers, counted from its first year.
inline constexpr int kMaxListYears = 100;

// The clock a list shows its times in.
enum class tListTimes { PlaceClock = 0, ChartZone = 1, UT = 2 };

// How the times of a list are shown: the clock of the chart's place through
// the ages (standard time and daylight saving of each event's date), or the
// chart's fixed zone `dTZ` of the request when `zoneAt` is empty; and the
// heading that says so ("times: Berlin, CET/CEST", "times: UT+1").
struct tTimeDisplay {
    std::function<tInstantZone(double jdUt)> zoneAt;
    QString description;
};

// Everything a list search needs, copied by value so that a worker thread
// shares nothing with the chart it was made from.
struct tTransitRequest {
    std::array<tPlanet, 21> planets{};  // 19 bodies, AC, MC in the order of the search
    tChartList compositeList;           // the composite chart, for the composite slot
    int iTransit = 0;                   // moving-body code
    int iBirthplanet = 0;               // target code
    int iMidpoint = -1;                 // midpoint partner code, -1 for none
    int iYear = 2000;                   // first year of the range
    int endYear = 2100;                 // last year of the range
    bool rotatingHouses = false;        // target 120: the cusps in turn
    bool rotatingPlanets = false;       // target 150: the bodies in turn
    bool H12Transit = false;            // compare by degree within the sign (all-bodies mode)
    double transitDay = 0.0;            // start instant, Julian day UT
    double natalDay = 0.0;              // natal instant of progressed angles
    double transitSpeed = 1.0;          // scan step, days
    double refineSpeed = 0.01;          // refine step, days
    bool fixedStep = false;             // scan at the fixed step only: the reference of the longer steps
    double tjdut = 0.0;                 // chart instant, Julian day UT
    int iFlag = 256;                    // ephemeris flags
    double glon = 0.0, glat = 0.0;      // place of the chart, degrees
    int houseSys = 0;                   // 0-5 "PKRCOE"
    double armc = 0.0, epsTrue = 23.44; // degrees
    bool isMundane = false;             // cycle mode
    thouses hcusps{};                   // cusps 1-12
    bool shortOutput = false;           // conjunctions only, no bounds lines
    tOneTwoCo isWhat = tOneTwoCo::one;
    int cBirthIndex = 0, cMidpointIndex = 0;  // list positions for composite look-ups
    double dTZ = 0.0;                   // zone hours of displayed times, 99 local mean time
    int gregflag = 1;                   // calendar of displayed dates
    tTimeDisplay times;                 // the clock of displayed times (ShownTimeOf)
    // Settings a worker thread must give the ephemeris itself.
    QByteArray ephePath;
    int siderealMode = 0;
};

// The language texts the result lines use.
struct tListTexts {
    tTextContext ctx;                    // date texts
    QString nearText = QStringLiteral("near");
    QString endText = QStringLiteral("end");
    QStringList phaseShort;              // "PlanetPhaseShort"
    std::function<QString(int)> bodyName;  // display name of a body code
};

enum class tHitEvent { Aspect, Near, End, Station, Ingress, Bounds };

// One event of a list search, as facts: what the calendar, the tables, the
// JSON, the grid, the details and the graphic ephemeris read. Its list line
// is written from these facts by ListLineOf (ListLine.h) and kept in `line`
// for display only: no code outside the line writer reads its text.
struct tListHit {
    QString line;        // the list line, written by ListLineOf
    tTransit hit;        // moving body's longitude, instant (Julian day UT) and pass direction (0 where none)
    tHitEvent event = tHitEvent::Aspect;
    int moving = 0;      // moving-body code
    int aspect = 0;      // aspect code really formed (SearchAspects.h), 0 for none
    double angle = 0.0;  // exact angle target minus moving body, degrees in [0, 360)
    int target = 0;      // code met (a cusp 101-112 in the all-cusps mode)
    double targetPos = 0.0;  // the target's longitude then, degrees; NaN where not known
    int eclipse = -1;    // eclipse class of a lunation line, -1 for none
    bool lunation = false;     // an aspect of the Moon to the Sun in cycle mode
    double decl = 0.0;         // declination of the moving body, degrees
    bool outOfBounds = false;  // the moving body beyond the bounds limit then
    bool retrograde = false;   // the moving body's speed is negative then
    int stationDir = 0;        // stations: the motion after the turn, +1 direct, -1 retrograde
    bool stationInOrb = false; // stations: within the orb of an aspect
    int boundsChange = 0;      // ingresses and bounds lines: +1 leaves the bounds, -1 returns, 0 none
};
struct tTransitResult {
    std::vector<tListHit> hits;
    bool cancelled = false;
    bool failed = false;      // the ephemeris could not give a needed position
    long ephemerisCalls = 0;  // calls made, for the benchmarks
    long scanSteps = 0;       // the floor: one call per scan step

    QStringList Lines() const;
    std::vector<tTransit> Transits() const;
};

} // namespace ortolan
