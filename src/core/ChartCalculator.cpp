/*
 * Computes a whole chart for one instant and place. Obliquity, sidereal time, ARMC and houses come
 * first, then the 19 bodies in list order, then twelve cusp entries, and all are sorted by OrderNo
 * into one list. The loop keeps the Sun's longitude for the Moon's phase, and the Sun's position
 * together with the ascendant decides the night flag. FindEntry looks up entries in the finished
 * list.
 */
#include "ChartCalculator.h"

#include "AngleMath.h"
#include "Sect.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

// A body counts as out of bounds only when its declination exceeds the obliquity by this factor,
// 0.007 percent.
constexpr double kOutOfBoundsFactor = 1.00007;

tPlanet CuspEntry(int cusp, double longitude, tChartMode mode) {
    tPlanet p;
    // Cusps take codes 101 to 112 and order numbers above every body position (0 to 18), so the
    // sort puts them last, in cusp order.
    p.PlanetNo = 100 + cusp;
    p.OrderNo = 100 + cusp;
    p.PlanetPos = longitude;
    // H12 is the position within its sign, from 0 to 30 degrees: a cusp at 95.5 gives 5.5.
    p.H12 = std::fmod(longitude, 30.0);
    p.Speed = -1.0;
    p.RelSpeed = -1.0;
    p.MoonPhase = -1;
    p.Progressed = mode == tChartMode::Progressed || mode == tChartMode::TransitOnProgression;
    p.Directed = mode == tChartMode::Directed;
    p.Valid = true;
    return p;
}

int MoonPhaseAt(double jdUt, double moonLon, double sunLon, const tChartPlace& place, int flags,
                std::optional<tGeoPlace>& eclipseCentre) {
    const double d = moonLon - sunLon;
    int cls = -1;
    // The difference is not reduced, so it lies between -360 and 360. Within 15° of opposition a
    // lunar eclipse class is requested, and within 15° of 0 or ±360 a solar one.
    if (std::fabs(std::fabs(d) - 180.0) <= 15.0)
        cls = LunarEclipseClass(jdUt, place.lon, place.lat, flags);
    if (std::fabs(d) <= 15.0 || std::fabs(std::fabs(d) - 360.0) <= 15.0) {
        const tSolarEclipse solar = SolarEclipseClass(jdUt, flags);
        cls = solar.eclipseClass;
        if (cls >= 0)
            eclipseCentre = solar.centre;
    }
    // A negative class means no eclipse, and then the ordinary phase class is used.
    return cls >= 0 ? cls : PhaseClass(moonLon, sunLon);
}

} // namespace

int ChartFlags(const tChartSettings& s) {
    return SEFLG_SPEED | (s.sidereal ? SEFLG_SIDEREAL : 0);
}

tPlanet ComputeBody(double jdUt, int bodyCode, int flags, double obliquity) {
    txx ecl{}, equ{};
    const bool err = CalcBodyEclEqu(jdUt, bodyCode, flags, ecl, equ) < 0;
    tPlanet p;
    p.PlanetNo = bodyCode;
    p.Valid = !err;
    if (err)
        return p;  // a failed body keeps zero numbers and is never drawn
    p.PlanetPos = ecl[0];
    p.PlanetLat = ecl[1];
    p.Speed = ecl[3];
    p.PlanetDecl = equ[1];
    p.H12 = std::fmod(ecl[0], 30.0);
    // Retrograde follows the sign of the longitude speed alone.
    p.Retrograde = p.Speed < 0.0;
    // An obliquity of 23.44 gives a limit of about 23.4416°.
    p.OutOfBounds = std::fabs(p.PlanetDecl) > obliquity * kOutOfBoundsFactor;
    p.RelSpeed = RelativeSpeed(bodyCode, p.Speed);
    return p;
}

tComputedChart ComputeChart(double jdUt, const tChartPlace& place, const tChartSettings& settings,
                            bool timeUnknown, tChartMode mode) {
    tComputedChart chart;
    const int flags = ChartFlags(settings);
    const char letter = HouseSystemLetter(settings.houseSystem);

    chart.obliquity = TrueObliquity(jdUt);
    chart.siderealTime = SiderealTime(jdUt);
    // Sidereal time in hours plus east longitude in hours, times 15, gives ARMC in degrees: 6 h at
    // 15° E gives 7 h, so 105°.
    chart.armc = (chart.siderealTime + place.lon / 15.0) * 15.0;
    chart.houses = CalcHouses(jdUt, flags, place.lat, place.lon, letter);

    chart.planets.reserve(kChartListSize);
    double sunLon = 0.0;
    for (int pos = 0; pos < kBodyCount; ++pos) {
        const int c = BodyCodeAt(pos, settings.lilith);
        tPlanet p = ComputeBody(jdUt, c, flags, chart.obliquity);
        p.OrderNo = pos;
        p.Progressed = mode == tChartMode::Progressed || mode == tChartMode::TransitOnProgression;
        p.Directed = mode == tChartMode::Directed;
        // Directed positions get no relative speed.
        if (p.Directed)
            p.RelSpeed = -1.0;
        if (c == code::Sun) {
            sunLon = p.PlanetPos;
            // Night is the default. Only a natal chart with a known time and a valid Sun is tested
            // against the ascendant, so progressed, directed and time-unknown charts stay night
            // charts.
            chart.night = true;
            if (mode == tChartMode::Natal && !timeUnknown && p.Valid)
                chart.night = !IsDayChart(p.PlanetPos, chart.houses.ascmc[0]);
        }
        // The phase is filled only for a valid Moon. A solar eclipse found here also sets the
        // chart's eclipse centre.
        if (c == code::Moon && p.Valid)
            p.MoonPhase = MoonPhaseAt(jdUt, p.PlanetPos, sunLon, place, flags, chart.eclipseCentre);
        chart.planets.push_back(p);
    }

    for (int cusp = 1; cusp <= 12; ++cusp) {
        tPlanet p = CuspEntry(cusp, chart.houses.cusps[cusp], mode);
        // Only the tenth cusp carries the MC from ascmc[1], which differs from cusp 10 where the
        // house system does not put the MC on it.
        if (cusp == 10)
            p.MCPos = chart.houses.ascmc[1];
        chart.planets.push_back(p);
    }
    // The stable sort keeps insertion order among entries with equal OrderNo.
    std::stable_sort(chart.planets.begin(), chart.planets.end(),
                     [](const tPlanet& a, const tPlanet& b) { return a.OrderNo < b.OrderNo; });
    return chart;
}

const tPlanet* FindEntry(const tChartList& planets, int bodyCode) {
    // Either Lilith code finds the first Lilith entry in the list, whichever option chose it.
    const bool lilith = bodyCode == code::MeanLilith || bodyCode == code::InterpolatedLilith;
    for (const tPlanet& p : planets) {
        if (p.PlanetNo == bodyCode)
            return &p;
        if (lilith && (p.PlanetNo == code::MeanLilith || p.PlanetNo == code::InterpolatedLilith))
            return &p;
    }
    return nullptr;
}

} // namespace ortolan
