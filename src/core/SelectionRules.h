#pragma once

#include "Bodies.h"

#include <QStringList>

namespace ortolan {

// Positions of the three selection lists (natal body, moving body, midpoint).
struct tSelections {
    int birthPos = 0;
    int transitPos = 10;
    int midpointPos = 0;
};

struct tSelectionOptions {
    bool cycleMode = false;   // mundane switch: aspects of two moving bodies
    bool natalOnly = false;   // compute and draw only, no list search
    bool eventChart = false;  // kind "e"
    bool shortOutput = false;
    tLilith lilith = tLilith::Mean;
};

// The selections after the cycle-mode and progression rules, the codes
// behind them, the error keys raised, and the values of a later list search.
struct tSelectionCheck {
    tSelections selections;
    int natalCode = -1;     // n
    int movingCode = -1;    // t
    int midpointCode = -1;  // m, -1 for no midpoint
    QStringList errors;     // "Err01", "Err02", "Err03", "Err031"
    int endYear = 2399;     // last year of a list search
    bool H12Transit = false;  // slow moving body: search by degree within the sign
    double scanStep = 0.0;    // days
    double refineStep = 0.0;  // days
};

// Applies the selection rules for a chart whose date has year `year`.
tSelectionCheck CheckSelections(tSelections selections, const tSelectionOptions& options, int year);

// Last year of a list search for a moving code.
int SearchEndYear(bool eventChart, int movingCode, int year, bool shortOutput);

} // namespace ortolan
