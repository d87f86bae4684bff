/*
 * Tests MidpointTree and MidpointTrees, which list the pairs whose midpoint a body stands on and
 * render them as HTML links. It also tests TreeClick, which decodes those link anchors into list
 * selections, and the MidpointAxes helpers. The fixture holds the language lines, angle names and
 * shown minors, so a case needs only a chart.
 */
#include "ChartFixture.h"

#include "analysis/MidpointAxes.h"
#include "analysis/MidpointTrees.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

using test::MakeChart;

class MidpointTreeTest : public ::testing::Test {
protected:
    tMidpointTree TreeOf(int bodyCode, double longitude, const tChartList& chart,
                         bool partner = false, bool timeUnknown = false) const {
        return MidpointTree(bodyCode, longitude, partner, chart, timeUnknown, shown, lang, angles);
    }
    tLangData lang = test::TestLang();
    tAngleNames angles;
    tShownMinors shown;
};

TEST_F(MidpointTreeTest, BodyOnAMidpointModulo45) {
    struct {
        double mars;
        bool listed;
    } const cases[] = {{10, true}, {145, true}, {55.9, true}, {56.5, false}, {8.5, false}};
    for (const auto& t : cases) {
        const auto chart = MakeChart({{code::Sun, 10}, {code::Moon, 100}, {code::Mars, t.mars}});
        const auto tree = TreeOf(code::Mars, t.mars, chart);
        ASSERT_EQ(tree.links.size(), t.listed ? 1u : 0u) << t.mars;
        if (!t.listed)
            continue;
        EXPECT_EQ(tree.links[0].text, "Sun / Moon");
        EXPECT_EQ(tree.links[0].target, 200);  // Sun in cBirthplanet, Moon entry 2 of cMidpointPlanet
        EXPECT_EQ(tree.links[0].midpoint, 55);
    }
}

TEST_F(MidpointTreeTest, MidpointOnTheShorterArc) {
    // The midpoint of 350 and 20 is 5, not 185, and Mars at 95 lies 90 from it, which is 0 modulo
    // 45.
    const auto chart = MakeChart({{code::Sun, 350}, {code::Moon, 20}});
    const auto tree = TreeOf(code::Mars, 95, chart);
    ASSERT_EQ(tree.links.size(), 1u);
    EXPECT_EQ(tree.links[0].midpoint, 5);
}

TEST_F(MidpointTreeTest, HtmlHasHeaderLinksAndResetLast) {
    const auto chart = MakeChart({{code::Sun, 10}, {code::Moon, 100}, {code::Mars, 10}});
    // The header comes from the onmidpoint line, and each link's anchor is its target. Reset with
    // anchor 0 closes the list even when no pair matches.
    EXPECT_EQ(TreeOf(code::Mars, 10, chart).html,
              "Mars on midpoint<br><a href=\"200\">Sun / Moon</a><br><a href=\"0\">Reset</a>");
    EXPECT_EQ(TreeOf(code::Mars, 30, chart).html, "Mars on midpoint<br><a href=\"0\">Reset</a>");
    EXPECT_EQ(TreeOf(code::Mars, 30, chart, true).header, "Mars (Syn) on midpoint");
}

TEST_F(MidpointTreeTest, OwnPairsOnlyForPartnerBodies) {
    // In its own chart the Sun's pairs are skipped. As a partner body it stands on the chart's Sun
    // / Moon midpoint.
    const auto chart = MakeChart({{code::Sun, 0}, {code::Moon, 90}});  // midpoint 45
    EXPECT_TRUE(TreeOf(code::Sun, 0, chart).links.empty());
    const auto partnerTree = TreeOf(code::Sun, 0, chart, true);
    ASSERT_EQ(partnerTree.links.size(), 1u);
    EXPECT_EQ(partnerTree.links[0].text, "Sun / Moon");
}

TEST_F(MidpointTreeTest, AnglesNeedTheTimeAndMinorsTheirSwitch) {
    const auto chart = MakeChart(
        {{code::Ascendant, 0}, {code::Midheaven, 90}, {code::Ceres, 30}, {code::Jupiter, 60}});
    // AC / MC at 45, Ceres / Jupiter at 45.
    const auto tree = TreeOf(code::Sun, 45, chart);
    // Targets are one list position plus 100 times another: Ceres / Jupiter is 5 + 700 and AC / MC
    // is 24 + 2100. Minor pairs come first.
    ASSERT_EQ(tree.links.size(), 2u);
    EXPECT_EQ(tree.links[0].text, "Ceres / Jupiter");
    EXPECT_EQ(tree.links[0].target, 5 + 100 * 7);
    EXPECT_EQ(tree.links[1].text, "AC / MC");
    EXPECT_EQ(tree.links[1].target, 24 + 100 * 21);

    // An unknown time drops AC / MC, and hiding Ceres drops the other pair.
    EXPECT_EQ(TreeOf(code::Sun, 45, chart, false, true).links.size(), 1u);
    shown.ceres = false;
    EXPECT_EQ(TreeOf(code::Sun, 45, chart).links.size(), 1u);
}

TEST_F(MidpointTreeTest, TreesForEveryLabelledBody) {
    const auto chart = MakeChart({{code::Sun, 10}, {code::Moon, 100}, {code::TrueNode, 200},
                            {code::Ceres, 20}, {code::Ascendant, 0}, {code::Midheaven, 270}});
    const auto partner = MakeChart({{code::Sun, 55}});
    shown.ceres = false;
    const auto trees = MidpointTrees(chart, true, &partner, false, shown, lang, angles);
    struct {
        int row, bodyIndex, code;
        double longitude;
        size_t links;
    } const expected[] = {
        {0, 1, code::Sun, 10, 0},
        {0, 2, code::Moon, 100, 0},
        {0, 18, code::TrueNode, 200, 0},
        {0, 19, code::TrueNode, 20, 0},  // the south node carries the node's code
        // Sun / Moon, and AC / node and node / MC: the time flag is the
        // partner's, whose time is known.
        {1, 1, code::Sun, 55, 3},
    };
    ASSERT_EQ(trees.size(), std::size(expected));
    for (size_t i = 0; i < trees.size(); ++i) {
        EXPECT_EQ(trees[i].row, expected[i].row) << i;
        EXPECT_EQ(trees[i].bodyIndex, expected[i].bodyIndex) << i;
        EXPECT_EQ(trees[i].bodyCode, expected[i].code) << i;
        EXPECT_EQ(trees[i].longitude, expected[i].longitude) << i;
        EXPECT_EQ(trees[i].tree.links.size(), expected[i].links) << i;
    }
}

TEST(TreeClick, AnchorNumbersSelectListEntries) {
    using tAction = tTreeClick::tAction;
    struct {
        const char* anchor;
        tAction action;
        int birth, midpoint, transit;
        bool refresh;
    } const cases[] = {
        {"-1000", tAction::Nothing, -1, -1, -1, false},
        {"0", tAction::SelectMidpoint, 0, 0, -1, true},  // Reset: the Sun, no midpoint
        {"200", tAction::SelectMidpoint, 0, 2, -1, true},
        {"2124", tAction::SelectMidpoint, 24, 21, -1, true},
        {"-1", tAction::SelectBirth, 0, -1, -1, false},
        {"-99", tAction::SelectBirth, 98, -1, -1, false},
        {"-37", tAction::SelectBirth, 36, -1, -1, false},
        {"-100", tAction::SelectTransit, -1, -1, 0, false},
        {"-151", tAction::SelectTransit, -1, -1, 51, false},
        {"x", tAction::Nothing, -1, -1, -1, false},
    };
    // Positive anchors split into birth (last two digits) and midpoint entries. -1 to -99 select
    // birth entry -n-1, and -100 and -151 give transit 0 and 51. Anchors of -1000 and non-numbers
    // do nothing.
    for (const auto& t : cases) {
        const tTreeClick c = TreeClick(QString::fromLatin1(t.anchor));
        EXPECT_EQ(c.action, t.action) << t.anchor;
        EXPECT_EQ(c.birthPos, t.birth) << t.anchor;
        EXPECT_EQ(c.midpointPos, t.midpoint) << t.anchor;
        EXPECT_EQ(c.transitPos, t.transit) << t.anchor;
        EXPECT_EQ(c.refreshAll, t.refresh) << t.anchor;
    }
}

TEST(MidpointAxes, FourDiametersFromTheMidpoint) {
    const auto axes = MidpointAxes(350, 20);
    const double angles[] = {330, 15, 60, 105};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(axes[k].screenAngle, angles[k]) << k;
        EXPECT_EQ(axes[k].width, k == 0 ? tLineWidth::ThickLine : tLineWidth::ThinLine) << k;
    }
}

TEST(MidpointAxes, MarkerDegreeRoundsTiesToEven) {
    // Half-degree ties round to even. The second argument is subtracted, so 10 - 30.5 = -20.5
    // rounds to -20.
    EXPECT_EQ(MidpointMarkerDegree(10.5, 0), 10);
    EXPECT_EQ(MidpointMarkerDegree(11.5, 0), 12);
    EXPECT_EQ(MidpointMarkerDegree(10, 30.5), -20);
}

} // namespace
} // namespace ortolan
