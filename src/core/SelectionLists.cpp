/*
 * Maps each position of the three main-window selection lists to a body or point code, and back,
 * and gives the speed rank and step value a list search uses for a position. The birth and transit
 * lists open with the bodies in BodyCodeAt order, the midpoint list with them after its empty slot
 * 0. Ranges of derived codes follow, so a body's position in each column can be computed from its
 * list index.
 */
#include "SelectionLists.h"

#include <array>

namespace ortolan {

int BirthListCode(int pos, tLilith lilith) {
    if (pos < 0 || pos >= kBirthListSize)
        return code::None;
    // Positions 19-23 give codes 200-204 and 24-35 give 101-112; e.g. position 26 gives 103.
    if (pos <= 18)
        return BodyCodeAt(pos, lilith);
    if (pos <= 23)
        return 200 + (pos - 19);
    if (pos <= 35)
        return 101 + (pos - 24);
    // Positions 36-41 take these six codes in order.
    static constexpr std::array<int, 6> tail{220, 221, code::AllHouses, code::AllPlanets,
                                             code::EphemerisOnly, code::SabianSymbols};
    return tail[pos - 36];
}

int TransitListCode(int pos, tLilith lilith) {
    if (pos < 0 || pos >= kTransitListSize)
        return code::None;
    if (pos <= 16)
        return BodyCodeAt(pos, lilith);
    if (pos == 17)
        return code::MeanNode;
    if (pos == 18)
        return LilithCode(lilith);
    if (pos <= 33)
        return 200 + (pos - 19);
    if (pos == 34)
        return 220;
    if (pos == 35)
        return 221;
    // Positions 36-49 give 301-314; of the last two, 50 gives 320 and 51 gives 321.
    if (pos <= 49)
        return 301 + (pos - 36);
    return pos == 50 ? 320 : 321;
}

int MidpointListCode(int pos, tLilith lilith) {
    // Position 0 is the empty slot and has no code; 1-19 shift down by one onto the body order,
    // and 20 and 21 are AC and MC.
    if (pos <= 0 || pos >= kMidpointListSize)
        return code::None;
    if (pos <= 19)
        return BodyCodeAt(pos - 1, lilith);
    return pos == 20 ? code::Ascendant : code::Midheaven;
}

int ListPositionRank(int pos) {
    if (pos >= 0 && pos <= 18)
        return SpeedRank(BodyCodeAt(pos, tLilith::Mean));
    // The progressed positions 19-23 take these ranks in order; e.g. position 19 ranks 203.
    static constexpr std::array<int, 5> progressed{203, 200, 201, 202, 204};
    if (pos >= 19 && pos <= 23)
        return progressed[pos - 19];
    if (pos == 36 || pos == 37)
        return 210;
    // Every other position ranks 100, the value that cycle mode refuses.
    return 100;
}

int SelectionPosition(int bodyCode, tSelectionColumn column) {
    const int col = int(column);
    if (bodyCode == code::Ascendant) {
        // Indexed by the column's enum value, Birth 0 through TransitDirected 4; the Transit
        // column has no AC.
        static constexpr std::array<int, 5> ac{24, 20, kNoPosition, 34, 50};
        return ac[col];
    }
    if (bodyCode == code::Midheaven) {
        static constexpr std::array<int, 5> mc{33, 21, kNoPosition, 35, 51};
        return mc[col];
    }
    const int p = ListPosOf(bodyCode);
    if (p < 0)
        return 0;
    switch (column) {
    case tSelectionColumn::Birth: return p;
    case tSelectionColumn::Midpoint: return p + 1;
    case tSelectionColumn::Transit: return p;
    // Only the first 15 bodies have a progressed position, 19-33; e.g. p = 3 gives 22.
    case tSelectionColumn::TransitProgressed: return p <= 14 ? 19 + p : kNoPosition;
    case tSelectionColumn::TransitDirected:
        // Body 0 maps to 19, bodies 1-14 to 36-49.
        if (p == 0)
            return 19;
        return p <= 14 ? 35 + p : kNoPosition;
    }
    return kNoPosition;
}

// Larger values give coarser steps: position 0 gives 365, a scan step of about 1.01 days.
double TransitStepValue(int pos) {
    static constexpr std::array<double, 5> inner{365, 27, 150, 320, 340};
    static constexpr std::array<double, 5> progressedInner{365, 27, 170, 340, 340};
    if (pos >= 0 && pos <= 4) return inner[pos];
    if (pos == 5) return 630;
    if (pos == 6 || pos == 7) return 900;
    if (pos >= 8 && pos <= 18) return 1260;
    if (pos >= 19 && pos <= 23) return progressedInner[pos - 19];
    if (pos == 24) return 630;
    if (pos >= 25 && pos <= 33) return 1260;
    if (pos == 34 || pos == 35) return 360;
    // Every position not matched above, 36 and beyond included, gives 365.
    return 365;
}

} // namespace ortolan
