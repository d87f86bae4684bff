/*
 * Builds the rows of a chart's dignity table. For each body it finds who holds each column's
 * dignity at the body's sign or degree, colours each holder by whether the row's body holds it or
 * receives it back, and follows the ruler chain to a final dispositor. DignityRows walks a fixed
 * body order and calls DignityRow, which fills the cells through CellOf and HolderAt and the
 * dispositor through FinalDispositor. HolderLongitude serves both the reception test and the
 * chain, and all lookups read the same chart list. The rule system picks the table row everywhere
 * except in triplicity, which uses day or night.
 */
#include "Dignities.h"

#include "AspectFamilies.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/ZodiacText.h"

#include <algorithm>
#include <iterator>

namespace ortolan {

namespace {

// Order 5 belongs to Ceres, which DignityRows never passes; orders above it move up one drawn row
// so no gap appears.
constexpr int kSkippedOrder = 5;  // Ceres has a list position but no row

// The holder tables of the columns; bound and face go by degree, the rest
// by sign.
int HolderAt(tDignityColumn column, int row, double longitude) {
    // Only the sign tables use row; the bound and face lookups ignore it and read the longitude's
    // whole degree directly.
    switch (column) {
    case tDignityColumn::Ruler: return SignHolder(tSignTable::Ruler, row, DignitySign(longitude));
    case tDignityColumn::Exaltation:
        return SignHolder(tSignTable::Exaltation, row, DignitySign(longitude));
    case tDignityColumn::Triplicity:
        return SignHolder(tSignTable::Triplicity, row, DignitySign(longitude));
    case tDignityColumn::Bound: return BoundRuler(longitude);
    case tDignityColumn::Face: return FaceRuler(longitude);
    case tDignityColumn::Fall: return SignHolder(tSignTable::Fall, row, DignitySign(longitude));
    case tDignityColumn::Detriment:
        return SignHolder(tSignTable::Detriment, row, DignitySign(longitude));
    }
    // Reached only for a value outside the enumerators, which gives an empty cell.
    return dignity::None;
}

// Under the modern system DignityRow leaves the cells of these columns empty.
bool ClassicOnly(tDignityColumn c) {
    return c == tDignityColumn::Triplicity || c == tDignityColumn::Bound ||
           c == tDignityColumn::Face;
}

// An entry matches the row's body directly; the shared mark matches either Neptune or Jupiter.
bool Holds(int entry, int bodyCode) {
    if (entry == dignity::NeptuneJupiter)
        return bodyCode == code::Neptune || bodyCode == code::Jupiter;
    return entry == bodyCode;
}

// The reception test looks up where the holder itself stands and asks whether the row's body holds
// the same column dignity there, on the same row. A holder absent from the list gets the neutral
// colour. Example: a Sun in Aries has Mars as ruler; with Mars in Leo, whose ruler is the Sun,
// Mars is drawn in the reception colour.
tArgb CellColour(tDignityColumn column, int row, int holder, int bodyCode, const tChartList& list) {
    if (holder == bodyCode)
        return kDignityOwnColour;
    const auto at = HolderLongitude(holder, list);
    if (at && Holds(HolderAt(column, row, *at), bodyCode))
        return kDignityReceptionColour;
    return kDignityOtherColour;
}

tDignityGlyph GlyphOf(tDignityColumn column, int row, int holder, int bodyCode,
                      const tChartList& list, int dx) {
    return {holder, BodyGlyph(holder), CellColour(column, row, holder, bodyCode, list), dx};
}

// A None holder leaves the cell empty. The shared Neptune–Jupiter mark becomes two glyphs, each
// coloured on its own against the row's body.
tDignityCell CellOf(tDignityColumn column, int row, int bodyCode, double longitude,
                    const tChartList& list) {
    tDignityCell cell;
    const int holder = HolderAt(column, row, longitude);
    if (holder == dignity::None)
        return cell;
    if (holder == dignity::NeptuneJupiter) {
        cell.glyphs.push_back(GlyphOf(column, row, code::Neptune, bodyCode, list, kPairGlyphOffset));
        cell.glyphs.push_back(GlyphOf(column, row, code::Jupiter, bodyCode, list, 0));
    } else {
        cell.glyphs.push_back(GlyphOf(column, row, holder, bodyCode, list, 0));
    }
    return cell;
}

// The font size steps down with the character length of the glyph text: exactly 4 gives 17, more
// gives 16, fewer gives 19. The colour keeps its default.
tDispositorCell DispositorCell(double longitude, const tChartList& list, int system) {
    tDispositorCell cell;
    cell.codes = FinalDispositor(longitude, list, system);
    for (int c : cell.codes)
        cell.text += BodyGlyph(c);
    cell.fontSize = cell.text.size() == 4 ? 17 : cell.text.size() > 4 ? 16 : 19;
    return cell;
}

} // namespace

// The south node has no entry of its own and is derived from the true node, so a missing true node
// also means no south node.
std::optional<double> HolderLongitude(int holderCode, const tChartList& list) {
    if (holderCode == code::SouthNode) {
        const tPlanet* node = FindEntry(list, code::TrueNode);
        if (!node)
            return std::nullopt;
        return ReduceMod(node->PlanetPos + 180.0);
    }
    const tPlanet* p = FindEntry(list, holderCode);
    if (!p)
        return std::nullopt;
    return AspectPosition(*p);
}

// Each step takes the ruler of the sign where the last ruler stands and searches the chain
// backwards for it. A hit returns the chain from that element to the end, which is the ring.
// Example, classic: a longitude in Aries starts {Mars}; Mars in Libra adds Venus; Venus in Aries
// gives Mars again, found at the front, so the result is {Mars, Venus}. Every pushed code differs
// from those before it, so the loop ends.
std::vector<int> FinalDispositor(double longitude, const tChartList& list, int rulerSystem) {
    std::vector<int> chain{SignHolder(tSignTable::Ruler, rulerSystem, DignitySign(longitude))};
    for (;;) {
        const auto at = HolderLongitude(chain.back(), list);
        if (!at)
            return chain;
        const int next = SignHolder(tSignTable::Ruler, rulerSystem, DignitySign(*at));
        const auto earlier = std::find(chain.rbegin(), chain.rend(), next);
        // std::prev of the reverse iterator's base points at the repeated ruler itself, so the
        // ring starts with it.
        if (earlier != chain.rend())
            return {std::prev(earlier.base()), chain.end()};
        chain.push_back(next);
    }
}

tDignityRow DignityRow(int order, int bodyCode, double longitude, const tChartList& list,
                       bool isNight, int rulerSystem) {
    tDignityRow r;
    r.order = order;
    // Example: order 6, Jupiter, is drawn in row 5.
    r.row = order > kSkippedOrder ? order - 1 : order;
    r.code = bodyCode;
    r.longitude = longitude;
    r.glyph = BodyGlyph(bodyCode);
    r.sign = DignitySign(longitude);
    r.signGlyph = SignGlyph(r.sign);
    const bool classic = rulerSystem == kClassicSystem;
    for (int c = 0; c < kDignityColumnCount; ++c) {
        const auto column = tDignityColumn(c);
        if (ClassicOnly(column) && !classic)
            continue;
        // Triplicity rows are day and night rather than rule systems; every other column uses the
        // rule system as its row.
        const int row = column == tDignityColumn::Triplicity ? (isNight ? kNightRow : kDayRow)
                                                              : rulerSystem;
        r.cells[size_t(c)] = CellOf(column, row, bodyCode, longitude, list);
    }
    r.dispositor = DispositorCell(longitude, list, rulerSystem);
    return r;
}

// Bodies missing from the list leave no gap in the vector, while their order numbers keep every
// drawn row in place.
std::vector<tDignityRow> DignityRows(const tChartList& list, bool timeUnknown, bool isNight,
                                     int rulerSystem) {
    struct tRowBody {
        int order;
        int code;
    };
    static constexpr std::array<tRowBody, 13> kRowBodies{{
        {0, code::Sun}, {1, code::Moon}, {2, code::Mercury}, {3, code::Venus}, {4, code::Mars},
        {6, code::Jupiter}, {7, code::Saturn}, {8, code::Uranus}, {9, code::Neptune},
        {10, code::Pluto}, {11, code::TrueNode}, {13, code::Ascendant}, {14, code::Midheaven},
    }};
    std::vector<tDignityRow> rows;
    for (const tRowBody& b : kRowBodies) {
        if (timeUnknown && (b.code == code::Ascendant || b.code == code::Midheaven))
            continue;
        const tPlanet* p = FindEntry(list, b.code);
        if (!p)
            continue;
        const double pos = AspectPosition(*p);
        rows.push_back(DignityRow(b.order, b.code, pos, list, isNight, rulerSystem));
        // The south node, order 12, is pushed right after the true node, order 11, so the vector
        // stays in ascending order. It appears only when the true node is in the list.
        if (b.code == code::TrueNode)
            rows.push_back(DignityRow(12, code::SouthNode, ReduceMod(pos + 180.0), list, isNight,
                                      rulerSystem));
    }
    return rows;
}

// Adding 360 keeps the difference non-negative for inputs in [0, 360). Example: a Sun at 100 with
// offset 250 gives 210, so the result is false.
bool CompositeIsNight(double sunLongitude, double wheelOffset) {
    return ReduceMod(sunLongitude - wheelOffset + 360.0) < 180.0;
}

} // namespace ortolan
