/*
 * Tests AspectLines, which turns one chart, or a partner chart against a chart, into drawn aspect
 * lines. It also tests PassesSelection and CheckDrawAspects. Charts come from MakeChart, with only
 * the named bodies valid. The cases pin down several behaviours: the family item a separation is
 * reported under, line width by exactness, how the Midheaven and minor bodies take part, how
 * selections filter pairs, and the pair order in synastry.
 */
#include "ChartFixture.h"

#include "analysis/Aspects.h"

#include <gtest/gtest.h>

#include <string>

namespace ortolan {
namespace {

using test::MakeChart;

// Turns on all four aspect switches and all three harmonic switches, leaving showAspectsToMinors
// at its default.
tAspectSwitches AllChecked() {
    tAspectSwitches s;
    s.aspects = {true, true, true, true};
    s.harmonics = {true, true, true};
    return s;
}

// Reduces lines to their item labels, such as "2,4" or "5", so a case compares only which families
// were found and in what order.
std::vector<std::string> Items(const std::vector<tAspectLine>& lines) {
    std::vector<std::string> items;
    for (const auto& l : lines)
        items.emplace_back(l.item);
    return items;
}

std::vector<tAspectLine> LinesOf(const tChartList& chart, const tAspectOptions& o) {
    return AspectLines(chart, chart, false, o);
}

TEST(AspectLines, FamiliesFoundForOnePair) {
    // As the cases show: aspects[0] gives the "2,4" family, aspects[2] the "3", aspects[3] the
    // "6", harmonics[0] the "5" and harmonics[2] the "9".
    tAspectSwitches onlySix, trineAndNine, onlyFive, onlySquare;
    onlySix.aspects[3] = true;
    trineAndNine.aspects[2] = true;
    trineAndNine.harmonics[2] = true;
    onlyFive.harmonics[0] = true;
    onlySquare.aspects[0] = true;
    tOrbs sextileOrb2;
    // Moon at 71.5 is 61.5 from the Sun, within the orb of 2 around 60. Moon at 72.5 is 62.5 away
    // and fails.
    sextileOrb2.seQ = 2;
    struct {
        double sun, moon;
        tAspectSwitches switches;
        tOrbs orbs;
        std::vector<std::string> expected;
    } const cases[] = {
        {10, 10.5, AllChecked(), {}, {}},          // a conjunction is never drawn
        {10, 100, AllChecked(), {}, {"2,4"}},
        {10, 280, AllChecked(), {}, {"2,4", "2,4"}},  // 270 and 90 members, one place
        {355, 3, onlySquare, {}, {}},              // conjunction across 0
        {355, 183, onlySquare, {}, {"2,4"}},       // opposition across 0
        {10, 71.5, onlySix, sextileOrb2, {"6"}},
        {10, 72.5, onlySix, sextileOrb2, {}},
        {10, 130, trineAndNine, {}, {"9", "3"}},   // 120 is also a multiple of 40; drawing order
        {10, 154, onlyFive, {}, {"5"}},            // 144
        {10, 160, AllChecked(), {}, {"6"}},        // quincunx 150
        {10, 55, AllChecked(), {}, {"8"}},         // semi-square, not its square multiple
        {10, 145, AllChecked(), {}, {"8"}},        // sesquiquadrate
    };
    for (const auto& t : cases) {
        tAspectOptions o;
        o.switches = t.switches;
        o.orbs = t.orbs;
        const auto chart = MakeChart({{code::Sun, t.sun}, {code::Moon, t.moon}});
        EXPECT_EQ(Items(LinesOf(chart, o)), t.expected) << t.sun << " / " << t.moon;
    }
}

// Moon positions around the square to the Sun at 10. Within 1 degree of exact gives BlackLine, 3
// or 4 off gives BoldLine, 6 off ThickLine, and 8 off MiddleLine.
TEST(AspectLines, LineCarriesBodiesColourAndExactness) {
    struct {
        double moon;
        tLineWidth width;
    } const cases[] = {
        {100.5, tLineWidth::BlackLine}, {101, tLineWidth::BlackLine}, {103, tLineWidth::BoldLine},
        {96, tLineWidth::BoldLine},     {106, tLineWidth::ThickLine}, {108, tLineWidth::MiddleLine},
    };
    tAspectOptions o;
    o.switches.aspects[0] = true;
    for (const auto& t : cases) {
        const auto lines = LinesOf(MakeChart({{code::Sun, 10}, {code::Moon, t.moon}}), o);
        ASSERT_EQ(lines.size(), 1u) << t.moon;
        EXPECT_EQ(lines[0].width, t.width) << t.moon;
        EXPECT_EQ(lines[0].colour, 0xFFD75761u);
        EXPECT_EQ(lines[0].refPos, 0);
        EXPECT_EQ(lines[0].chartPos, 1);
        EXPECT_EQ(lines[0].refCode, code::Sun);
        EXPECT_EQ(lines[0].chartCode, code::Moon);
        EXPECT_EQ(lines[0].refLongitude, 10);
        EXPECT_EQ(lines[0].chartLongitude, t.moon);
    }
}

TEST(AspectLines, MidheavenTakesPartAtItsMcPos) {
    auto chart = MakeChart({{code::Sun, 10}, {code::Midheaven, 100}});
    // PlanetPos 130 would make a trine. The square found at 100 shows that the Midheaven's
    // longitude is read from MCPos.
    test::Entry(chart, code::Midheaven).PlanetPos = 130;  // equal houses: cusp 10 elsewhere
    tAspectOptions o;
    o.switches.aspects[0] = true;
    const auto lines = LinesOf(chart, o);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].chartPos, kMidheavenPos);
    EXPECT_EQ(lines[0].chartLongitude, 100);

    o.timeUnknown = true;
    EXPECT_TRUE(LinesOf(chart, o).empty());
}

TEST(AspectLines, SelectionDrawsTheAspectFamiliesOfTheSelectedBody) {
    // Sun-Moon square, Moon-Mars square, Sun-Mars opposition, Sun-Venus quintile.
    const auto chart = MakeChart(
        {{code::Sun, 10}, {code::Moon, 100}, {code::Venus, 82}, {code::Mars, 190}});
    tAspectOptions o;
    EXPECT_TRUE(LinesOf(chart, o).empty());  // nothing checked, nothing selected

    o.selPlanet = 2;  // the Moon
    // Pairs come in chart order, with the earlier body as refCode.
    auto lines = LinesOf(chart, o);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].refCode, code::Sun);
    EXPECT_EQ(lines[0].chartCode, code::Moon);
    EXPECT_EQ(lines[1].refCode, code::Moon);
    EXPECT_EQ(lines[1].chartCode, code::Mars);

    o.selPlanet = 1;  // the Sun: the quintile stays hidden while "5" is unchecked
    EXPECT_EQ(Items(LinesOf(chart, o)), (std::vector<std::string>{"2,4", "2,4"}));
    // This adds the Sun-Venus quintile (72 apart), which is listed before the two squares.
    o.switches.harmonics[0] = true;
    EXPECT_EQ(Items(LinesOf(chart, o)), (std::vector<std::string>{"5", "2,4", "2,4"}));
}

TEST(AspectLines, MinorBodiesNeedTheMinorsBoxOrASelection) {
    const auto chart = MakeChart({{code::Sun, 10}, {code::Ceres, 100}});
    tAspectOptions o;
    o.switches = AllChecked();
    // Ceres is a minor body. All switches except showAspectsToMinors hide the Sun-Ceres square.
    // Selecting the Sun or turning minors on shows it, and shown.ceres false hides it again.
    EXPECT_TRUE(LinesOf(chart, o).empty());
    o.selPlanet = 1;
    EXPECT_EQ(LinesOf(chart, o).size(), 1u);
    o.selPlanet = 0;
    o.switches.showAspectsToMinors = true;
    EXPECT_EQ(LinesOf(chart, o).size(), 1u);
    o.shown.ceres = false;
    EXPECT_TRUE(LinesOf(chart, o).empty());
}

TEST(AspectLines, MultipleSelection) {
    const auto chart = MakeChart({{code::Sun, 10}, {code::Moon, 100}, {code::Mars, 190}});
    tAspectOptions o;
    o.switches = AllChecked();
    // 200 switches to the multiple selection in selPlanetSet, which starts empty. A pair passes
    // only when both of its bodies are in the set.
    o.selPlanet = 200;
    EXPECT_TRUE(LinesOf(chart, o).empty());  // empty set
    o.selPlanetSet.set(1).set(3);
    EXPECT_TRUE(LinesOf(chart, o).empty());  // Mercury is not in the chart
    o.selPlanetSet.set(5);
    const auto lines = LinesOf(chart, o);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].chartCode, code::Mars);
}

TEST(AspectLines, SynastryPairsEveryPartnerBodyWithEveryChartBody) {
    const auto partner = MakeChart({{code::Sun, 10}, {code::Moon, 100}});
    const auto chart = MakeChart({{code::Sun, 100}, {code::Moon, 190}});
    tAspectOptions o;
    o.switches.aspects[0] = true;
    const auto lines = AspectLines(partner, chart, true, o);
    // Partner Sun: chart Moon (opposition), chart Sun (square); partner Moon: chart Moon (square).
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].refCode, code::Sun);
    EXPECT_EQ(lines[0].chartCode, code::Moon);
    EXPECT_EQ(lines[1].chartCode, code::Sun);
    EXPECT_EQ(lines[2].refCode, code::Moon);
    EXPECT_EQ(lines[2].chartCode, code::Moon);
    // The aspects inside either chart are not drawn.
    EXPECT_TRUE(AspectLines(partner, MakeChart({}), true, o).empty());
}

TEST(PassesSelection, SingleMultipleAndPartnerSelections) {
    tPlanetSet sunMoon;
    sunMoon.set(1).set(2);
    tPlanetSet partnerSunChartMoon;
    // In synastry, codes above 100 name partner bodies: 101 is the partner Sun and 2 the chart
    // Moon. The plain sunMoon set fails in synastry.
    partnerSunChartMoon.set(101).set(2);
    const tPlanetSet empty;
    struct {
        int a, b, sel;
        const tPlanetSet& set;
        bool syn, expected;
    } const cases[] = {
        {code::Sun, code::Moon, 0, empty, false, true},
        {code::Sun, code::Mars, 2, empty, false, false},
        {code::Mars, code::Moon, 2, empty, false, true},
        {code::Moon, code::Mars, 2, empty, false, true},
        {code::Moon, code::Mars, 2, empty, true, false},   // synastry: only the chart body
        {code::Mars, code::Moon, 2, empty, true, true},
        {code::Moon, code::Mars, 102, empty, true, true},  // partner Moon selected
        {code::Mars, code::Moon, 102, empty, true, false},
        {code::Sun, code::Moon, 200, sunMoon, false, true},
        {code::Sun, code::Mars, 200, sunMoon, false, false},
        {code::Sun, code::Moon, 200, sunMoon, true, false},
        {code::Sun, code::Moon, 200, partnerSunChartMoon, true, true},
        {code::Sun, code::Moon, 200, empty, false, false},
        // Both Lilith codes answer to the Lilith label.
        {code::InterpolatedLilith, code::Sun, 20, empty, false, true},
        {code::Sun, code::MeanLilith, 20, empty, false, true},
    };
    // A single selection outside synastry matches either body. In synastry, a chart selection
    // matches only b and a partner selection (100 plus the code) matches only a. Zero passes every
    // pair.
    for (const auto& t : cases)
        EXPECT_EQ(PassesSelection(t.a, t.b, t.sel, t.set, t.syn), t.expected)
            << t.a << " / " << t.b << " sel " << t.sel << " syn " << t.syn;
}

TEST(CheckDrawAspects, AnyItemMidpointOrSelection) {
    const tAspectSwitches none;
    tAspectSwitches nine;
    nine.harmonics[2] = true;
    tAspectSwitches square;
    square.aspects[0] = true;
    tAspectSwitches minorsOnly;
    minorsOnly.showAspectsToMinors = true;
    // Drawing is wanted when any aspect or harmonic switch is on, the second argument is set, or
    // the selection is non-zero. showAspectsToMinors alone does not count.
    EXPECT_FALSE(CheckDrawAspects(none, false, 0));
    EXPECT_FALSE(CheckDrawAspects(minorsOnly, false, 0));
    EXPECT_TRUE(CheckDrawAspects(nine, false, 0));
    EXPECT_TRUE(CheckDrawAspects(square, false, 0));
    EXPECT_TRUE(CheckDrawAspects(none, true, 0));
    EXPECT_TRUE(CheckDrawAspects(none, false, 200));
}

} // namespace
} // namespace ortolan
