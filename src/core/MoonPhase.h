#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ortolan {

// Moon phase classes 0-23 (three per 45° point: exact, between, before the
// next point), extended by the eclipse classes.
namespace phase {
inline constexpr int TotalSolar = 24;  // also hybrid
inline constexpr int AnnularSolar = 25;
inline constexpr int PartialSolar = 26;
inline constexpr int TotalLunar = 27;
inline constexpr int PartialLunar = 28;
inline constexpr int PenumbralLunar = 29;
} // namespace phase

// Phase class 0-23 of the elongation of the Moon from the Sun (degrees).
int PhaseClass(double moonLon, double sunLon);

// Entry c + 1 of the short phase names (entry 0 serves for -1).
QString PhaseShortName(const QStringList& planetPhaseShort, int phaseClass);

struct tGeoPlace {
    double lon = 0.0;  // degrees east
    double lat = 0.0;  // degrees north
};

struct tSolarEclipse {
    int eclipseClass = -1;           // 24, 25, 26 or -1
    std::optional<tGeoPlace> centre; // central place, when the ephemeris gives one
};

// Solar eclipse at the instant (Julian day UT), with its central place.
tSolarEclipse SolarEclipseClass(double jdUt, int flags);
// Lunar eclipse at the instant, as seen from the place: 27, 28, 29 or -1.
int LunarEclipseClass(double jdUt, double lon, double lat, int flags);
// Local lunar eclipse found by a forward search from a day before; -1 when
// its maximum is more than a day from the instant.
int LocalLunarEclipseClass(double jdUt, double lon, double lat, int flags);

} // namespace ortolan
