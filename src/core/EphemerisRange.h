#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ortolan {

// The years covered by the planet files ("sepl_18.se1", "seplm54.se1") in the
// ephemeris folders of path (several joined by ':'), as astronomical years:
// from the first year of the earliest file to the end of the latest. Files of
// 600 years each; std::nullopt when no folder holds one.
struct tYearRange {
    int from = 0;
    int to = 0;
};
std::optional<tYearRange> EphemerisYearRange(const QByteArray& path);

// The message for a chart whose Sun the ephemeris cannot compute, naming the
// years the installed files cover (language keys "ErrNoSun", "ErrNoSunFiles").
QString SunNotComputableText(const class tLangData& lang, const QByteArray& path);

} // namespace ortolan
