/*
 * Derives progressed, transit-on-progression and solar-arc directed charts from a natal chart.
 * ComputeDerivedChart computes an ordinary chart at the progressed instant, then overwrites parts
 * of it by mode: transiting bodies, or natal positions shifted by the solar arc. It also replaces
 * the houses, with either the directed natal cusps or the cusps interpolated between two whole
 * progressed days. Both ProgressedAngle and ProgressedHouses get their data from
 * HousesAroundProgressedDay, so angles and cusps follow one interpolation.
 */
#include "DerivedCharts.h"

#include "AngleMath.h"
#include "Bodies.h"
#include "MoonPhase.h"

#include <cmath>

namespace ortolan {

namespace {

// Forward interpolation between the values of two consecutive days: an angle
// that passes 0° during the day is unwrapped first.
double Interpolate(double h0, double h1, double f) {
    // Inputs are taken to lie in [0, 360), so a single 360 subtraction brings the result back into
    // range. Example: h0 = 350, h1 = 10, f = 0.5 turns h1 into 370, v into 360, and the result
    // into 0.
    if (h0 > h1)
        h1 += 360.0;
    const double v = h0 + (h1 - h0) * f;
    return v >= 360.0 ? v - 360.0 : v;
}

double AddArc(double lon, double arc) {
    const double v = lon + arc;
    return v >= 360.0 ? v - 360.0 : v;
}

struct tWholeDays {
    tHouses before, after;
    double f = 0.0;
};

// The houses of whole day e and day e + 1, and the fraction f of the year between them. Example: y
// = 3.25 gives e = 3 and f = 0.25. For negative years, floor keeps f in [0, 1): y = -0.5 gives e =
// -1 and f = 0.5.
tWholeDays HousesAroundProgressedDay(double natalJd, double calendarJd, int flags, double lat, double lon,
                                     int houseSystem) {
    const double y = ProgressedYears(natalJd, calendarJd);
    const double e = std::floor(y);
    const char letter = HouseSystemLetter(houseSystem);
    const double a = ProgressedDay(natalJd, natalJd + e * kDaysPerProgressedDay);  // = natalJd + e
    return {CalcHouses(a, flags, lat, lon, letter), CalcHouses(natalJd + e + 1.0, flags, lat, lon, letter), y - e};
}

} // namespace

double ProgressedYears(double natalJd, double calendarJd) {
    return (calendarJd - natalJd) / kDaysPerProgressedDay;
}

double ProgressedAngle(double natalJd, double calendarJd, int flags, double lat, double lon, int houseSystem,
                       int which) {
    const tWholeDays d = HousesAroundProgressedDay(natalJd, calendarJd, flags, lat, lon, houseSystem);
    // Any value other than 1 selects the Ascendant.
    const int i = which == 1 ? 1 : 0;
    return Interpolate(d.before.ascmc[i], d.after.ascmc[i], d.f);
}

tHouses ProgressedHouses(double natalJd, double calendarJd, int flags, double lat, double lon, int houseSystem) {
    const tWholeDays d = HousesAroundProgressedDay(natalJd, calendarJd, flags, lat, lon, houseSystem);
    tHouses h = d.before;
    // Cusps live at indices 1 to 12; index 0 is not interpolated.
    for (int n = 1; n <= 12; ++n)
        h.cusps[size_t(n)] = Interpolate(d.before.cusps[size_t(n)], d.after.cusps[size_t(n)], d.f);
    h.ascmc[1] = Interpolate(d.before.ascmc[1], d.after.ascmc[1], d.f);
    // A Porphyry fallback on either day marks the interpolated houses as fallen back.
    h.fellBack = d.before.fellBack || d.after.fellBack;
    return h;
}

std::optional<double> SolarArc(double progressedJd, double natalSunLon, int flags) {
    const std::optional<double> sun = BodyLongitude(progressedJd, code::Sun, flags);
    if (!sun)
        return std::nullopt;
    const double a = *sun - natalSunLon;
    // The raw difference lies in (-360, 360). Example: a Sun at 10° with a natal Sun at 350° gives
    // -340, which becomes 20.
    return a < 0.0 ? a + 360.0 : a;
}

tDerivedChart ComputeDerivedChart(const tDerivedRequest& r, const tChartSettings& settings) {
    tDerivedChart d;
    d.years = ProgressedYears(r.natalJd, r.targetJd);
    d.progressedJd = ProgressedDay(r.natalJd, r.targetJd);
    const int flags = ChartFlags(settings);
    const tChartList& natal = *r.natal;
    const std::optional<double> arc = SolarArc(d.progressedJd, natal.at(0).PlanetPos, flags);
    // On ephemeris failure the arc is 0; the directed bodies are then marked invalid below.
    d.arc = arc.value_or(0.0);

    // Obliquity, sidereal time, the bodies at the progressed instant and the
    // Moon's phase (from the Sun at that instant) come from the natal road.
    d.chart = ComputeChart(d.progressedJd, r.natalPlace, settings, true, r.mode);
    tComputedChart& c = d.chart;
    c.night = true;

    if (r.mode == tChartMode::TransitOnProgression) {
        for (int pos = 0; pos < kBodyCount; ++pos) {
            tPlanet& p = c.planets[size_t(pos)];
            // Personal points keep their progressed positions; all other bodies are replaced by
            // their transit at targetJd.
            if (IsPersonalPoint(p.PlanetNo))
                continue;
            tPlanet t = ComputeBody(r.targetJd, p.PlanetNo, flags, c.obliquity);
            // Keeps the body's slot in the chart order.
            t.OrderNo = pos;
            p = t;  // a transit: Progressed stays false
        }
    }

    if (r.mode == tChartMode::Directed) {
        const double sunAtP = c.planets[0].PlanetPos;
        for (int pos = 0; pos < kBodyCount; ++pos) {
            const tPlanet& n = natal.at(size_t(pos));
            tPlanet& p = c.planets[size_t(pos)];
            p.PlanetPos = AddArc(n.PlanetPos, d.arc);
            p.H12 = std::fmod(p.PlanetPos, 30.0);
            p.PlanetLat = 0.0;
            p.PlanetDecl = 0.0;
            p.Speed = 0.0;
            p.RelSpeed = -1.0;
            p.Retrograde = false;
            p.OutOfBounds = false;
            p.Directed = true;
            p.Progressed = false;
            // A body the natal chart could not compute cannot be directed either.
            p.Valid = arc.has_value() && n.Valid;
            // Moon and Sun both move by the arc: the natal phase is kept.
            p.MoonPhase = p.PlanetNo == code::Moon ? PhaseClass(p.PlanetPos, sunAtP) : -1;
        }
        // A directed chart carries no eclipse centre.
        c.eclipseCentre.reset();
        for (int n = 1; n <= 12; ++n)
            c.houses.cusps[size_t(n)] = AddArc(natal.at(size_t(kBodyCount - 1 + n)).PlanetPos, d.arc);
        c.houses.ascmc[0] = c.houses.cusps[1];
        c.houses.ascmc[1] = AddArc(natal.at(kMidheavenPos).MCPos, d.arc);
    } else {
        c.houses = ProgressedHouses(r.natalJd, r.targetJd, flags, r.natalPlace.lat, r.natalPlace.lon,
                                    settings.houseSystem);
    }

    // Copies the final cusps into their chart entries, in every mode, so list and wheel match the
    // houses. H12 is the degree within the sign; only the tenth cusp carries the Midheaven.
    for (int n = 1; n <= 12; ++n) {
        tPlanet& p = c.planets[size_t(kBodyCount - 1 + n)];
        p.PlanetPos = c.houses.cusps[size_t(n)];
        p.H12 = std::fmod(p.PlanetPos, 30.0);
        p.MCPos = n == 10 ? c.houses.ascmc[1] : 0.0;
    }
    return d;
}

} // namespace ortolan
