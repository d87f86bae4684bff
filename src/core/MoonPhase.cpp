/*
 * Sorts the Moon's elongation from the Sun into 24 phase classes. It also asks the Swiss Ephemeris
 * whether an instant falls in a solar or lunar eclipse and maps the returned flags onto classes 24
 * to 29. Error texts stay local, and a failed call counts as no eclipse.
 */
#include "MoonPhase.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan {

int PhaseClass(double moonLon, double sunLon) {
    double e = moonLon - sunLon;
    if (e < 0.0)
        e += 360.0;
    // With Moon 100.7° and Sun 10°, the elongation truncates to 90: point 2, offset 0, class 6. At
    // 134° the offset is 44, giving class 2*3+2 = 8.
    const int d = int(std::trunc(e)) % 360;
    const int point = d / 45;
    const int offset = d - point * 45;
    int within;
    if (offset <= 2)
        within = 0;
    else if (offset <= 41)
        within = 1;
    else
        within = 2;
    return point * 3 + within;
}

QString PhaseShortName(const QStringList& planetPhaseShort, int phaseClass) {
    // Names are shifted by one so that class -1 (no phase) reads entry 0.
    const int i = phaseClass + 1;
    return i >= 0 && i < planetPhaseShort.size() ? planetPhaseShort[i] : QString();
}

tSolarEclipse SolarEclipseClass(double jdUt, int flags) {
    double geopos[10] = {};
    double attr[20] = {};
    char serr[AS_MAXCH] = {};
    const int r = swe_sol_eclipse_where(jdUt, flags, geopos, attr, serr);
    tSolarEclipse result;
    // Zero (no eclipse) or a negative error result leaves class -1 and no centre.
    if (r <= 0)
        return result;
    result.centre = tGeoPlace{geopos[0], geopos[1]};
    // Annular is tested first, then partial; any other positive result counts as total.
    if (r & SE_ECL_ANNULAR)
        result.eclipseClass = phase::AnnularSolar;
    else if (r & SE_ECL_PARTIAL)
        result.eclipseClass = phase::PartialSolar;
    else
        result.eclipseClass = phase::TotalSolar;
    return result;
}

namespace {
int LunarClassOf(int r) {
    // Partial wins over penumbral; a positive result with neither flag counts as total.
    if (r & SE_ECL_PARTIAL)
        return phase::PartialLunar;
    if (r & SE_ECL_PENUMBRAL)
        return phase::PenumbralLunar;
    return phase::TotalLunar;
}
} // namespace

int LunarEclipseClass(double jdUt, double lon, double lat, int flags) {
    double geopos[10] = {lon, lat, 0.0};
    double attr[20] = {};
    char serr[AS_MAXCH] = {};
    const int r = swe_lun_eclipse_how(jdUt, flags, geopos, attr, serr);
    return r <= 0 ? -1 : LunarClassOf(r);
}

int LocalLunarEclipseClass(double jdUt, double lon, double lat, int flags) {
    double geopos[10] = {lon, lat, 0.0};
    double attr[20] = {};
    double tret[10] = {};
    char serr[AS_MAXCH] = {};
    // Without an eclipse anywhere on Earth there is none at the place; the
    // search for one the place sees would walk on through the eclipses of
    // the following months. Its maximum lies within the global eclipse,
    // which lasts less than 0.3 days.
    const int global = swe_lun_eclipse_when(jdUt - 1.0, flags, 0, tret, 0, serr);
    if (global <= 0 || tret[0] > jdUt + 1.3)
        return -1;
    const int r = swe_lun_eclipse_when_loc(jdUt - 1.0, flags, geopos, tret, attr, 0, serr);
    // A local maximum more than a day from the instant does not count.
    if (r <= 0 || std::fabs(jdUt - tret[0]) > 1.0)
        return -1;
    return LunarClassOf(r);
}

} // namespace ortolan
