/*
 * Tests the checks run on a choice of natal, moving and midpoint list positions. They cover which
 * errors arise, how cycle mode and midpoints rewrite the choice, the year a list search ends and
 * the scan steps for the moving body. Every call passes a selection triple and options with the
 * start year 2000. kAllBodiesPos is found once by scanning the natal list, so no test hard-codes
 * where that entry sits.
 */
#include "core/SelectionLists.h"
#include "core/SelectionRules.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// List positions as the tests pass them in the selection triple.
constexpr int kJupiter = 6, kSaturn = 7, kTrueNode = 17, kMoonPos = 1;

// Scans natal list positions 0 to 99, with mean Lilith, for the all-bodies entry; gives -1 if none
// matches.
int AllBodiesPosition() {
    for (int pos = 0; pos < 100; ++pos)
        if (BirthListCode(pos, tLilith::Mean) == code::AllPlanets)
            return pos;
    return -1;
}
const int kAllBodiesPos = AllBodiesPosition();

TEST(SelectionRules, CycleModePutsTheSlowerBodyIntoTheNatalList) {
    tSelectionOptions o;
    o.cycleMode = true;
    // The triple is natal, moving, midpoint. With Jupiter natal and Saturn moving, cycle mode
    // swaps them so Saturn takes the natal slot, and the midpoint is cleared to 0.
    const tSelectionCheck r = CheckSelections({kJupiter, kSaturn, 3}, o, 2000);
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_EQ(r.selections.birthPos, kSaturn);
    EXPECT_EQ(r.selections.transitPos, kJupiter);
    EXPECT_EQ(r.selections.midpointPos, 0);
    EXPECT_EQ(r.natalCode, code::Saturn);
    EXPECT_EQ(r.movingCode, code::Jupiter);
}

TEST(SelectionRules, ErrorsOfCycleModeAndProgressions) {
    // Each case gives a selection, the cycle and natal-only flags and the error key expected, or
    // an empty key when no error at all may arise.
    struct { tSelections sel; bool cycle; bool natalOnly; const char* error; } const cases[] = {
        {{kSaturn, kSaturn, 0}, true, false, "Err01"},
        {{kTrueNode, kSaturn, 0}, true, false, "Err02"},
        {{kSaturn, kSaturn, 0}, true, true, ""},       // compute-only runs may hold equal bodies
        {{20, 20, 0}, false, false, "Err03"},          // progressed Moon twice
        {{19, 34, 0}, false, false, "Err031"},         // progressed Sun with the progressed AC
        {{0, 10, 0}, false, false, ""},
        {{kAllBodiesPos, kMoonPos, 0}, false, false, "Err032"},  // the Moon's list would be empty
        {{kAllBodiesPos, kMoonPos, 0}, false, true, ""},         // a chart alone asks for no list
        {{kAllBodiesPos, kSaturn, 0}, false, false, ""},
    };
    for (const auto& c : cases) {
        tSelectionOptions o;
        o.cycleMode = c.cycle;
        o.natalOnly = c.natalOnly;
        const tSelectionCheck r = CheckSelections(c.sel, o, 2000);
        // A non-empty key must be among the errors, and other errors may come with it.
        if (*c.error)
            EXPECT_TRUE(r.errors.contains(c.error)) << c.error << " " << r.errors.join(",").toStdString();
        else
            EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(",").toStdString();
    }
}

TEST(SelectionRules, MidpointRules) {
    const tSelectionOptions o;
    // A midpoint with itself is none.
    EXPECT_EQ(CheckSelections({0, 10, 1}, o, 2000).midpointCode, -1);
    // The rejected midpoint is also reset to position 0 in the returned selections.
    EXPECT_EQ(CheckSelections({0, 10, 1}, o, 2000).selections.midpointPos, 0);
    // Sun/Moon.
    EXPECT_EQ(CheckSelections({0, 10, 2}, o, 2000).midpointCode, code::Moon);
    // Cusps other than AC and MC take no midpoint.
    EXPECT_EQ(CheckSelections({25, 10, 2}, o, 2000).midpointCode, -1);
    // Position 24, unlike 25, still takes a midpoint with the entry at position 2.
    EXPECT_EQ(CheckSelections({24, 10, 2}, o, 2000).midpointCode, code::Moon);
}

TEST(SelectionRules, EndYearOfListSearches) {
    // Each case gives whether the search is for events, the body code, the short-output flag and
    // the end year expected from a start in 2000. For example, a full Moon search ends in 2002,
    // while short output lifts it to 2399.
    struct { bool event; int t; bool shortOutput; int end; } const cases[] = {
        {false, code::Sun, false, 2399},  {false, code::Moon, false, 2002},
        {false, code::Moon, true, 2399},  {true, code::Moon, false, 2002},
        {true, code::Venus, false, 2005}, {true, code::Ceres, false, 2020},
        {true, code::Saturn, false, 2100}, {false, code::Sedna, false, 2095},
        {true, 211, false, 2095},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchEndYear(c.event, c.t, 2000, c.shortOutput), c.end) << c.t;
}

TEST(SelectionRules, StepsAndSlowBodies) {
    const tSelectionOptions o;
    // With the Moon as the moving body, the coarse step is 27/360 days and the fine step 27/40000.
    // Saturn uses 900 in place of 27 and, unlike the Moon, sets H12Transit.
    const tSelectionCheck moon = CheckSelections({0, kMoonPos, 0}, o, 2000);
    EXPECT_DOUBLE_EQ(moon.scanStep, 27.0 / 360);
    EXPECT_DOUBLE_EQ(moon.refineStep, 27.0 / 40000);
    EXPECT_FALSE(moon.H12Transit);
    const tSelectionCheck saturn = CheckSelections({0, kSaturn, 0}, o, 2000);
    EXPECT_TRUE(saturn.H12Transit);
    EXPECT_DOUBLE_EQ(saturn.scanStep, 900.0 / 360);
    // A progressed natal point slows the steps down.
    const tSelectionCheck progressed = CheckSelections({19, kSaturn, 0}, o, 2000);
    // Position 19 in the natal slot scales the coarse step by 0.3.
    EXPECT_DOUBLE_EQ(progressed.scanStep, 900.0 / 360 * 0.3);
    EXPECT_TRUE(CheckSelections({0, 34, 0}, o, 2000).H12Transit);  // progressed AC
}

} // namespace
} // namespace ortolan
