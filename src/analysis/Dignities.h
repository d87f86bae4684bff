#pragma once

#include "DignityTables.h"
#include "LineStyle.h"

#include "core/Planet.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ortolan {

// Cell colours: the row's body holds the dignity itself, the holder receives
// it back (reception), or neither.
inline constexpr tArgb kDignityOwnColour = kArgbRed;
inline constexpr tArgb kDignityReceptionColour = kArgbBlue;
inline constexpr tArgb kDignityOtherColour = kArgbDarkGrey;

// The cell columns in drawing order (final dispositor apart).
enum class tDignityColumn { Ruler, Exaltation, Triplicity, Bound, Face, Fall, Detriment };
inline constexpr int kDignityColumnCount = 7;

// Pixel offset of Neptune when Neptune and Jupiter share a cell; Jupiter
// stands at the column position.
inline constexpr int kPairGlyphOffset = 15;

struct tDignityGlyph {
    int code = 0;        // holder's body code
    QString glyph;       // symbol-font letters
    tArgb colour = kDignityOtherColour;
    int dx = 0;          // pixels right of the column position
};

// An empty cell draws nothing (no holder, or a column of the classic
// system only).
struct tDignityCell {
    std::vector<tDignityGlyph> glyphs;
};

// The final dispositor: a body ruling its own sign, or a ring of rulers.
struct tDispositorCell {
    std::vector<int> codes;  // in chain order
    QString text;            // their glyphs
    tArgb colour = kDignityOtherColour;
    int fontSize = 19;       // 17 for four glyphs, 16 for more
};

struct tDignityRow {
    int order = 0;        // place in the call sequence, 0-14 (5, Ceres, never occurs)
    int row = 0;          // drawn row after the skip: y = 90 + 25 * row
    int code = 0;         // body code of the row (160 for the south node)
    double longitude = 0;
    QString glyph;        // the row's body glyph
    int sign = 0;
    QString signGlyph;
    std::array<tDignityCell, kDignityColumnCount> cells;
    tDispositorCell dispositor;

    const tDignityCell& Cell(tDignityColumn c) const { return cells[size_t(c)]; }
};

// Where a holder stands in the list: its longitude, the south node as the
// true node + 180; nullopt when the list lacks it.
std::optional<double> HolderLongitude(int holderCode, const tChartList& list);

// One row of the table (WriteDignity): rulerSystem 0 classic, 1 modern;
// isNight picks the triplicity row.
tDignityRow DignityRow(int order, int bodyCode, double longitude, const tChartList& list,
                       bool isNight, int rulerSystem);

// The ruler chain from the longitude's sign until a ruler repeats; the part
// from the repeated ruler on. A ruler missing from the list ends the chain.
std::vector<int> FinalDispositor(double longitude, const tChartList& list, int rulerSystem);

// The rows of a slot: Sun to Pluto without Ceres, true node, south node, and
// with a known time the Ascendant and Midheaven (12 or 14 rows).
std::vector<tDignityRow> DignityRows(const tChartList& list, bool timeUnknown, bool isNight,
                                     int rulerSystem);

// Day or night of the composite: the Sun's screen angle below 180 degrees.
bool CompositeIsNight(double sunLongitude, double wheelOffset);

} // namespace ortolan
