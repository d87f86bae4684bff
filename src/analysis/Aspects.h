#pragma once

#include "AspectFamilies.h"

#include "core/Planet.h"

#include <array>
#include <vector>

namespace ortolan {

// The aspect switches of a chart tab.
struct tAspectSwitches {
    std::array<bool, 4> aspects{};    // cgAspects: "2,4", "8", "3", "6"
    std::array<bool, 3> harmonics{};  // cgHarmonics: "5", "7", "9"
    bool showAspectsToMinors = false; // cbShowAspectsToMinors

    bool IsChecked(const tAspectFamily& family) const;
};

// Everything besides the two lists that decides the lines of a slot.
struct tAspectOptions {
    tAspectSwitches switches;
    tOrbs orbs;
    tShownMinors shown;
    int selPlanet = 0;          // 0 none, 1-22 chart body, 101-122 partner body, 200 multiple
    tPlanetSet selPlanetSet;    // body indexes in multiple-selection mode
    bool timeUnknown = false;   // the slot's own flag, also in a synastry
};

// One aspect line, joining a body of the reference list and one of the
// chart's own list on the aspect circle.
struct tAspectLine {
    int refPos = 0, chartPos = 0;    // positions in the two lists
    int refCode = 0, chartCode = 0;  // body codes
    double refLongitude = 0, chartLongitude = 0;  // MCPos for the Midheaven
    const char* item = "";           // the family's check-item text
    tArgb colour = 0;
    tLineWidth width = tLineWidth::MiddleLine;  // exactness: Black, Bold, Thick, Middle
};

// The aspect lines of a slot in drawing order (later lines cover earlier
// ones). Without synastry refList and chartList are the same list and each
// pair is tested once; with isSyn every body of refList (the partner) is
// tested against every body of chartList.
std::vector<tAspectLine> AspectLines(const tChartList& refList, const tChartList& chartList,
                                     bool isSyn, const tAspectOptions& options);

// The selection filter for reference code a and candidate code b.
bool PassesSelection(int a, int b, int selPlanet, const tPlanetSet& selPlanetSet, bool isSyn);

// Whether the wheel takes its aspect look: any family item checked, a
// midpoint selected or a body selected.
bool CheckDrawAspects(const tAspectSwitches& switches, bool midpointSelected, int selPlanet);

} // namespace ortolan
