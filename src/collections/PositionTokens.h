#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace ortolan {

// Body numbers of the collection tools: 0 Sun ... 18 Lilith in body-list
// order, 19 Ascendant, 20 Midheaven.
inline constexpr int kCollectionBodies = 21;
inline constexpr int kAscendantBody = 19;
inline constexpr int kMidheavenBody = 20;

// A stored position "05le12:30" (seconds optional, sign "sg" or "sa" for
// Sagittarius, any letter case).
struct tStoredPosition {
    int degrees = 0;  // within the sign, 0-29
    int sign = 0;     // 0 Aries ... 11 Pisces
    int minutes = 0;
    int seconds = 0;
    double Longitude() const { return degrees + 30.0 * sign + minutes / 60.0 + seconds / 3600.0; }
};
// std::nullopt for anything else, including degrees above 29 or minutes or
// seconds above 59.
std::optional<tStoredPosition> ParseStoredPosition(QStringView text);

// A body token "Ma05le12:30" of a body positions text.
struct tBodyToken {
    int body = 0;  // 0-20
    tStoredPosition position;
};
// The readable body tokens of a positions text in their order; empty items,
// "*", unknown body codes and unreadable positions are left out. Double
// quotes inside items are ignored.
std::vector<tBodyToken> ParseBodyTokens(QStringView bodies);

// The first token of a body, std::nullopt when there is none.
std::optional<tBodyToken> FindBodyToken(const std::vector<tBodyToken>& tokens, int body);

// House cusps 1-12 (index 0 unused), longitudes in degrees.
using tCusps = std::array<double, 13>;

// The cusps of a house positions text: six positions are cusps 1, 2, 3, 10,
// 11, 12; four are cusps 2, 3, 11, 12 with cusps 1 and 10 from the
// Ascendant and Midheaven tokens. Items of five characters or fewer (the
// house-system code, "*") are ignored. std::nullopt for no houses.
std::optional<tCusps> ReadCusps(QStringView houses, const std::vector<tBodyToken>& tokens);

// House 1-12 of a longitude: a body up to 2 degrees before a cusp counts in
// the following house. 0 without cusps.
int HouseOfLongitude(double longitude, const std::optional<tCusps>& cusps);

// Body number 0-20 of a two-letter code ("Ma", "tn", "AC"), -1 for others.
int CollectionBodyOfCode(QStringView code);
// The code of a body number as the chart files write it ("So", "TN", "AC").
QString CollectionBodyCode(int body);

} // namespace ortolan
