#pragma once

#include "Bodies.h"

namespace ortolan {

// The three selection lists of the main window and the body code behind
// each of their positions.
inline constexpr int kBirthListSize = 42;     // natal bodies and points
inline constexpr int kTransitListSize = 52;   // moving bodies
inline constexpr int kMidpointListSize = 22;  // 0 = no midpoint

// Code of a position; -1 for no selection (a position outside the list).
int BirthListCode(int pos, tLilith lilith);
int TransitListCode(int pos, tLilith lilith);
int MidpointListCode(int pos, tLilith lilith);

// Speed rank of a list position as used by cycle mode (positions 0-18 the
// body ranks, then the progressed ranks; 100 for the rest).
int ListPositionRank(int pos);

enum class tSelectionColumn {
    Birth = 0,
    Midpoint = 1,
    Transit = 2,
    TransitProgressed = 3,
    TransitDirected = 4,
};
inline constexpr int kNoPosition = 900;

// Position of a body in one of the lists, 900 where it has none. Codes that
// are neither bodies nor AC/MC give 0 in every column.
int SelectionPosition(int bodyCode, tSelectionColumn column);

// Step value of a moving-body position: scan step v/360 days, refine step
// v/40000 days.
double TransitStepValue(int transitPos);

} // namespace ortolan
