#pragma once

#include "Planet.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ortolan {

// Thin, typed access to the Swiss Ephemeris. The library keeps its settings
// per thread: a worker thread must call SetEphemerisPath itself before its
// first calculation.

// Points the ephemeris at its data folders (several joined by ':').
void SetEphemerisPath(const QByteArray& path);
// Releases the library's files and caches.
void CloseEphemeris();

// House-system letters by preference index 0-5.
inline constexpr char kHouseSystemLetters[] = "PKRCOE";
char HouseSystemLetter(int houseSystemIndex);

inline constexpr int kSpeedFlag = 256;        // SEFLG_SPEED
inline constexpr int kSiderealFlag = 65536;   // SEFLG_SIDEREAL

// Ecliptic position and speed, and the declination from a second,
// equatorial call. Returns 0, or -1 when either call failed.
int CalcBodyEclEqu(double jdUt, int bodyCode, int flags, txx& ecliptic, txx& equatorial,
                   QString* error = nullptr);

// True obliquity of the ecliptic at the instant, degrees.
double TrueObliquity(double jdUt);
// Greenwich sidereal time, hours.
double SiderealTime(double jdUt);

struct tHouses {
    thouses cusps{};          // index 1-12
    double ascmc[10] = {};    // 0 Ascendant, 1 Midheaven, ...
    bool fellBack = false;    // the system failed (polar circle) and Porphyry was used
};
tHouses CalcHouses(double jdUt, int flags, double lat, double lon, char letter);
// The letter of the house system the cusps were computed in: the one asked
// for, or "O" (Porphyry) where the ephemeris fell back near the poles.
char UsedHouseSystemLetter(int houseSystemIndex, const tHouses& houses);

// House position 1.0-12.99 of a point.
double HousePosition(double armc, double lat, double eps, char letter, double lon, double latOfPoint);

// Ecliptic longitude of a body alone (degrees), std::nullopt when the
// ephemeris cannot give it.
std::optional<double> BodyLongitude(double jdUt, int bodyCode, int flags);

struct tCalendarMoment {
    int year = 0, month = 1, day = 1;
    double hour = 0;
};
// Calendar date and hour of a Julian day.
tCalendarMoment CalendarMoment(double jd, bool gregorian);

// Julian day of a calendar date and clock hour (UT or local, as given).
double JulianDay(int year, int month, int day, double hour, bool gregorian);

} // namespace ortolan
