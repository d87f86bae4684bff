#include "Ephemeris.h"

#include <swephexp.h>

namespace ortolan {

void SetEphemerisPath(const QByteArray& path) {
    // The library copies the text; a null pointer selects its built-in path.
    swe_set_ephe_path(path.isEmpty() ? nullptr : path.constData());
}

void CloseEphemeris() { swe_close(); }

char HouseSystemLetter(int index) {
    return index >= 0 && index < 6 ? kHouseSystemLetters[index] : 'P';
}

int CalcBodyEclEqu(double jdUt, int bodyCode, int flags, txx& ecliptic, txx& equatorial,
                   QString* error) {
    char serr[AS_MAXCH] = {};
    const int r1 = swe_calc_ut(jdUt, bodyCode, flags, ecliptic.data(), serr);
    if (r1 < 0 && error)
        *error = QString::fromLatin1(serr);
    const int r2 = swe_calc_ut(jdUt, bodyCode, flags | SEFLG_EQUATORIAL, equatorial.data(), serr);
    if (r2 < 0 && error && r1 >= 0)
        *error = QString::fromLatin1(serr);
    return r1 < 0 || r2 < 0 ? -1 : 0;
}

double TrueObliquity(double jdUt) {
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    swe_calc_ut(jdUt, SE_ECL_NUT, 0, xx, serr);
    return xx[0];
}

double SiderealTime(double jdUt) { return swe_sidtime(jdUt); }

tHouses CalcHouses(double jdUt, int flags, double lat, double lon, char letter) {
    tHouses h;
    const int r = swe_houses_ex(jdUt, flags, lat, lon, letter, h.cusps.data(), h.ascmc);
    h.fellBack = r < 0;
    return h;
}

char UsedHouseSystemLetter(int houseSystemIndex, const tHouses& houses) {
    return houses.fellBack ? 'O' : HouseSystemLetter(houseSystemIndex);
}

double HousePosition(double armc, double lat, double eps, char letter, double lon, double latOfPoint) {
    double xpin[2] = {lon, latOfPoint};
    char serr[AS_MAXCH] = {};
    return swe_house_pos(armc, lat, eps, letter, xpin, serr);
}

double JulianDay(int year, int month, int day, double hour, bool gregorian) {
    return swe_julday(year, month, day, hour, gregorian ? SE_GREG_CAL : SE_JUL_CAL);
}

} // namespace ortolan

namespace ortolan {

std::optional<double> BodyLongitude(double jdUt, int bodyCode, int flags) {
    double xx[6];
    char serr[AS_MAXCH];
    if (swe_calc_ut(jdUt, bodyCode, flags, xx, serr) < 0)
        return std::nullopt;
    return xx[0];
}

tCalendarMoment CalendarMoment(double jd, bool gregorian) {
    tCalendarMoment m;
    swe_revjul(jd, gregorian ? SE_GREG_CAL : SE_JUL_CAL, &m.year, &m.month, &m.day, &m.hour);
    return m;
}

} // namespace ortolan
