/*
 * Holds the fixed dignity tables and the lookups over them. The sign tables have a classic and a
 * modern row, triplicity goes by element with a day and a night row, the Egyptian bounds go by
 * degree and the faces follow the Chaldean order. SignHolder, DignitySign, BoundRuler and
 * FaceRuler share no state, and sign indexes are wrapped into 0-11 before any table is read.
 */
#include "DignityTables.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"

#include <array>
#include <cmath>

namespace ortolan {

namespace {

using namespace code;
// Short names keep the table rows aligned; SNode, NoOne and NeJu stand for the south node, the
// empty place and the shared Neptune–Jupiter place.
constexpr int SNode = SouthNode;
constexpr int NoOne = dignity::None;
constexpr int NeJu = dignity::NeptuneJupiter;

using tSignRow = std::array<int, 12>;
using tSystems = std::array<tSignRow, 2>;

// Row 0 is classic and row 1 modern, each indexed by sign from 0; the two rows differ only at
// signs 7, 10 and 11.
constexpr tSystems kRulers{{
    {Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Mars, Jupiter, Saturn, Saturn, Jupiter},
    {Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Pluto, Jupiter, Saturn, Uranus, Neptune},
}};
// NoOne marks signs that have no exaltation in that system.
constexpr tSystems kExaltation{{
    {Sun, Moon, TrueNode, Jupiter, NoOne, Mercury, Saturn, NoOne, SNode, Mars, NoOne, Venus},
    {Sun, Moon, TrueNode, NeJu, NoOne, Mercury, Saturn, Uranus, SNode, Mars, Pluto, Venus},
}};
constexpr tSystems kFall{{
    {Saturn, NoOne, SNode, Mars, NoOne, Venus, Sun, Moon, TrueNode, Jupiter, NoOne, Mercury},
    {Saturn, Uranus, SNode, Mars, Pluto, Venus, Sun, Moon, TrueNode, NeJu, NoOne, Mercury},
}};
constexpr tSystems kDetriment{{
    {Venus, Mars, Jupiter, Saturn, Saturn, Jupiter, Mars, Venus, Mercury, Moon, Sun, Mercury},
    {Venus, Pluto, Jupiter, Saturn, Uranus, Neptune, Mars, Venus, Mercury, Moon, Sun, Mercury},
}};
// By element: fire, earth, air, water.
constexpr std::array<std::array<int, 4>, 2> kTriplicity{{
    {Sun, Venus, Saturn, Mars},
    {Jupiter, Moon, Mercury, Mars},
}};

// One bound: its ruler and its width in whole degrees.
struct tBound {
    int ruler;
    int degrees;
};
// The five widths of every sign add up to 30, so the bounds cover each sign without a gap.
constexpr std::array<std::array<tBound, 5>, 12> kBounds{{
    {{{Jupiter, 6}, {Venus, 6}, {Mercury, 8}, {Mars, 5}, {Saturn, 5}}},
    {{{Venus, 8}, {Mercury, 6}, {Jupiter, 8}, {Saturn, 5}, {Mars, 3}}},
    {{{Mercury, 6}, {Jupiter, 6}, {Venus, 5}, {Mars, 7}, {Saturn, 6}}},
    {{{Mars, 7}, {Venus, 6}, {Mercury, 6}, {Jupiter, 7}, {Saturn, 4}}},
    {{{Jupiter, 6}, {Venus, 5}, {Saturn, 7}, {Mercury, 6}, {Mars, 6}}},
    {{{Mercury, 7}, {Venus, 10}, {Jupiter, 4}, {Mars, 7}, {Saturn, 2}}},
    {{{Saturn, 6}, {Mercury, 8}, {Jupiter, 7}, {Venus, 7}, {Mars, 2}}},
    {{{Mars, 7}, {Venus, 4}, {Mercury, 8}, {Jupiter, 5}, {Saturn, 6}}},
    {{{Jupiter, 12}, {Venus, 5}, {Mercury, 4}, {Saturn, 5}, {Mars, 4}}},
    {{{Mercury, 7}, {Jupiter, 7}, {Venus, 8}, {Saturn, 4}, {Mars, 4}}},
    {{{Mercury, 7}, {Venus, 6}, {Jupiter, 7}, {Mars, 5}, {Saturn, 5}}},
    {{{Venus, 12}, {Jupiter, 4}, {Mercury, 3}, {Mars, 9}, {Saturn, 2}}},
}};

// Seven rulers, one per 10-degree face, so 70 degrees run through the whole cycle once.
constexpr std::array<int, 7> kChaldeanFaces{Mars, Sun, Venus, Mercury, Moon, Saturn, Jupiter};

// Wraps any integer, negatives included, into 0-11: -1 gives 11 and 13 gives 1.
int Wrap12(int sign) { return ((sign % 12) + 12) % 12; }

} // namespace

int SignHolder(tSignTable table, int row, int sign) {
    // Row 0 picks the first row and every other value the second.
    const size_t r = row == 0 ? 0 : 1;
    const size_t s = size_t(Wrap12(sign));
    switch (table) {
    case tSignTable::Ruler: return kRulers[r][s];
    case tSignTable::Exaltation: return kExaltation[r][s];
    case tSignTable::Triplicity: return kTriplicity[r][size_t(ElementOfSign(int(s)))];
    case tSignTable::Fall: return kFall[r][s];
    case tSignTable::Detriment: return kDetriment[r][s];
    }
    return dignity::None;
}

// Example: 359.9 truncates to 359, which is sign 11; 395 gives 13, wrapped to 1.
int DignitySign(double longitude) { return Wrap12(int(std::trunc(longitude)) / 30); }

// The bounds are walked with a running end degree. Example: 14.7 is Aries degree 14; the ends 6,
// 12 and 20 first pass 14 at the third bound, Mercury.
int BoundRuler(double longitude) {
    const int whole = int(std::trunc(longitude));
    const auto& bounds = kBounds[size_t(DignitySign(longitude))];
    int end = 0;
    for (const tBound& b : bounds) {
        end += b.degrees;
        if (whole % 30 < end)
            return b.ruler;
    }
    return bounds.back().ruler;
}

int FaceRuler(double longitude) {
    // Example: 125 reduces to 55 modulo 70, which is face 5, Saturn.
    const int face = int(std::trunc(ReduceMod(longitude, 70.0))) / 10;
    return kChaldeanFaces[size_t(face % 7)];
}

} // namespace ortolan
