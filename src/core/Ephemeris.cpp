#include "Ephemeris.h"

#include "Bodies.h"

#include <swephexp.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace ortolan {

namespace {

// The separate asteroid files the library did not find on this thread's
// path, with its message. Asked again, the library would search every
// folder of the path (and their subfolders) anew, for every call of every
// chart; the answer holds until the path is set again.
thread_local std::map<int, QString> missingFiles;

// swe_calc_ut, but a separate asteroid whose file was not found is not
// searched for again: its failure is given as the library gave it.
int CalcRemembered(double jdUt, int bodyCode, int flags, double* xx, char* serr) {
    if (const auto known = missingFiles.find(bodyCode); known != missingFiles.end()) {
        std::fill(xx, xx + 6, 0.0);
        std::strncpy(serr, known->second.toLatin1().constData(), AS_MAXCH - 1);
        serr[AS_MAXCH - 1] = 0;
        return ERR;
    }
    const int r = swe_calc_ut(jdUt, bodyCode, flags, xx, serr);
    // Only a file not found is remembered: a date outside a file's years
    // fails for that date alone.
    if (r < 0 && IsSeparateAsteroid(bodyCode) && std::strstr(serr, "not found"))
        missingFiles[bodyCode] = QString::fromLatin1(serr);
    return r;
}

} // namespace

void SetEphemerisPath(const QByteArray& path) {
    missingFiles.clear();
    // The library copies the text; a null pointer selects its built-in path.
    swe_set_ephe_path(path.isEmpty() ? nullptr : path.constData());
}

void CloseEphemeris() {
    missingFiles.clear();
    swe_close();
}

char HouseSystemLetter(int index) {
    return index >= 0 && index < 6 ? kHouseSystemLetters[index] : 'P';
}

int CalcBodyEclEqu(double jdUt, int bodyCode, int flags, txx& ecliptic, txx& equatorial,
                   QString* error) {
    char serr[AS_MAXCH] = {};
    const int r1 = CalcRemembered(jdUt, bodyCode, flags, ecliptic.data(), serr);
    if (r1 < 0 && error)
        *error = QString::fromLatin1(serr);
    const int r2 = CalcRemembered(jdUt, bodyCode, flags | SEFLG_EQUATORIAL, equatorial.data(), serr);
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
    if (CalcRemembered(jdUt, bodyCode, flags, xx, serr) < 0)
        return std::nullopt;
    return xx[0];
}

tCalendarMoment CalendarMoment(double jd, bool gregorian) {
    tCalendarMoment m;
    swe_revjul(jd, gregorian ? SE_GREG_CAL : SE_JUL_CAL, &m.year, &m.month, &m.day, &m.hour);
    return m;
}

} // namespace ortolan
