/*
 * Tests the dignity table. This covers bound and face rulers by longitude, DignityRow cells for
 * each dignity column, FinalDispositor chains, DignityRows ordering and CompositeIsNight. Each
 * glyph is coloured as the body's own dignity, a reception, or any other ruler. In system 0,
 * triplicity, bound and face are filled. System 1 leaves those cells empty and lists Neptune
 * beside Jupiter.
 */
#include "ChartFixture.h"

#include "analysis/Dignities.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

using test::MakeChart;

constexpr tArgb kOwn = kDignityOwnColour;
constexpr tArgb kReception = kDignityReceptionColour;
constexpr tArgb kOther = kDignityOtherColour;

struct tExpectedGlyph {
    int code;
    tArgb colour;
    // Horizontal glyph offset. The shown cases set it to kPairGlyphOffset for Neptune when it
    // shares a cell with Jupiter.
    int dx = 0;
};

// Compares each glyph in order by code, glyph (BodyGlyph of the code), colour and offset. The
// ASSERT on size returns before a short list is indexed.
void ExpectCell(const tDignityCell& cell, std::vector<tExpectedGlyph> expected) {
    ASSERT_EQ(cell.glyphs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(cell.glyphs[i].code, expected[i].code) << i;
        EXPECT_EQ(cell.glyphs[i].glyph, BodyGlyph(expected[i].code)) << i;
        EXPECT_EQ(cell.glyphs[i].colour, expected[i].colour) << i;
        EXPECT_EQ(cell.glyphs[i].dx, expected[i].dx) << i;
    }
}

// Bounds change at whole degrees: 5.99 still belongs to Jupiter and 6 starts Venus. Faces are
// thirds of a sign, so 10 turns from Mars to the Sun.
TEST(DignityTables, BoundsAndFacesByWholeDegree) {
    struct {
        double longitude;
        int bound, face;
    } const cases[] = {
        {0, code::Jupiter, code::Mars},     {5.99, code::Jupiter, code::Mars},
        {6, code::Venus, code::Mars},       {10, code::Venus, code::Sun},
        {29.9, code::Saturn, code::Venus},  {30, code::Venus, code::Mercury},
        {248, code::Jupiter, code::Mercury}, {330, code::Venus, code::Saturn},
        {345, code::Jupiter, code::Jupiter}, {355, code::Mars, code::Mars},
        {359.9, code::Saturn, code::Mars},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(BoundRuler(t.longitude), t.bound) << t.longitude;
        EXPECT_EQ(FaceRuler(t.longitude), t.face) << t.longitude;
    }
}

TEST(DignityRow, RulerOwnAndMutualReception) {
    // The Sun at 125 is in its own sign. Venus in Aries and Mars in Taurus each stand in the
    // other's sign, so both are marked as reception.
    const auto chart = MakeChart({{code::Sun, 125}, {code::Venus, 10}, {code::Mars, 40}});
    ExpectCell(DignityRow(0, code::Sun, 125, chart, false, 0).Cell(tDignityColumn::Ruler),
               {{code::Sun, kOwn}});
    ExpectCell(DignityRow(3, code::Venus, 10, chart, false, 0).Cell(tDignityColumn::Ruler),
               {{code::Mars, kReception}});
    ExpectCell(DignityRow(4, code::Mars, 40, chart, false, 0).Cell(tDignityColumn::Ruler),
               {{code::Venus, kReception}});
    // Venus in Aries stands in its own detriment.
    ExpectCell(DignityRow(3, code::Venus, 10, chart, false, 0).Cell(tDignityColumn::Detriment),
               {{code::Venus, kOwn}});
}

TEST(DignityRow, NeptuneAndJupiterShareACell) {
    const auto chart = MakeChart({{code::Moon, 100}, {code::Neptune, 40}, {code::Jupiter, 200}});
    // Neptune in Taurus receives the Moon (exalted there); Jupiter in Libra does not.
    ExpectCell(DignityRow(1, code::Moon, 100, chart, false, 1).Cell(tDignityColumn::Exaltation),
               {{code::Neptune, kReception, kPairGlyphOffset}, {code::Jupiter, kOther}});
    ExpectCell(DignityRow(1, code::Moon, 100, chart, false, 0).Cell(tDignityColumn::Exaltation),
               {{code::Jupiter, kOther}});

    // The pair as the entry of the holder's sign receives Jupiter and Neptune.
    const auto sunInCancer = MakeChart({{code::Sun, 100}, {code::Jupiter, 10}});
    // At 10 Aries the exaltation ruler is the Sun, which stands in Cancer, where Jupiter is
    // exalted. So both systems mark a reception.
    for (int system : {0, 1})
        ExpectCell(DignityRow(6, code::Jupiter, 10, sunInCancer, false, system)
                       .Cell(tDignityColumn::Exaltation),
                   {{code::Sun, kReception}});
}

TEST(DignityRow, TriplicityBoundAndFaceOnlyInTheClassicSystem) {
    const auto chart = MakeChart({{code::Sun, 125}, {code::Jupiter, 0}});
    // Passing true as the fifth argument changes the triplicity ruler at 125 from the Sun to
    // Jupiter.
    const auto day = DignityRow(0, code::Sun, 125, chart, false, 0);
    ExpectCell(day.Cell(tDignityColumn::Triplicity), {{code::Sun, kOwn}});
    ExpectCell(day.Cell(tDignityColumn::Bound), {{code::Jupiter, kOther}});
    ExpectCell(day.Cell(tDignityColumn::Face), {{code::Saturn, kOther}});
    ExpectCell(DignityRow(0, code::Sun, 125, chart, true, 0).Cell(tDignityColumn::Triplicity),
               {{code::Jupiter, kOther}});

    const auto modern = DignityRow(0, code::Sun, 125, chart, false, 1);
    for (auto c : {tDignityColumn::Triplicity, tDignityColumn::Bound, tDignityColumn::Face})
        EXPECT_TRUE(modern.Cell(c).glyphs.empty());
    ExpectCell(modern.Cell(tDignityColumn::Ruler), {{code::Sun, kOwn}});
}

TEST(DignityRow, BoundReception) {
    // Venus at 29 Aries stands in Saturn's bound, Saturn at 0 Taurus in Venus's.
    const auto chart = MakeChart({{code::Venus, 29}, {code::Saturn, 30}});
    ExpectCell(DignityRow(3, code::Venus, 29, chart, false, 0).Cell(tDignityColumn::Bound),
               {{code::Saturn, kReception}});
    ExpectCell(DignityRow(7, code::Saturn, 30, chart, false, 0).Cell(tDignityColumn::Bound),
               {{code::Venus, kReception}});
}

TEST(DignityRow, NodesHoldTheirOwnPlaces) {
    const auto chart = MakeChart({{code::TrueNode, 60}});  // south node at 240, Sagittarius
    ExpectCell(DignityRow(11, code::TrueNode, 60, chart, false, 0).Cell(tDignityColumn::Exaltation),
               {{code::TrueNode, kOwn}});
    const auto south = DignityRow(12, code::SouthNode, 240, chart, false, 0);
    ExpectCell(south.Cell(tDignityColumn::Exaltation), {{code::SouthNode, kOwn}});
    // Each node is own in its exaltation cell. The south node's fall cell names the True Node as a
    // reception.
    ExpectCell(south.Cell(tDignityColumn::Fall), {{code::TrueNode, kReception}});
}

TEST(FinalDispositor, SelfRulerOrRingOfRulers) {
    struct {
        std::vector<std::pair<int, double>> bodies;
        double longitude;
        int system;
        std::vector<int> expected;
        int fontSize;
    } const cases[] = {
        {{{code::Sun, 125}}, 125, 0, {code::Sun}, 19},
        {{{code::Venus, 10}, {code::Mars, 40}}, 10, 0, {code::Mars, code::Venus}, 19},
        {{{code::Venus, 10}, {code::Mars, 40}}, 40, 0, {code::Venus, code::Mars}, 19},
        // Aries -> Mars in Gemini -> Mercury in its own Virgo: the tail drops off.
        {{{code::Mars, 70}, {code::Mercury, 160}}, 10, 0, {code::Mercury}, 19},
        {{{code::Mars, 40}, {code::Venus, 70}, {code::Mercury, 100}, {code::Moon, 10}}, 40, 0,
         {code::Venus, code::Mercury, code::Moon, code::Mars}, 17},
        {{{code::Mars, 40}, {code::Venus, 70}, {code::Mercury, 100}, {code::Moon, 130},
          {code::Sun, 10}},
         40, 0, {code::Venus, code::Mercury, code::Moon, code::Sun, code::Mars}, 16},
        {{{code::Pluto, 220}}, 220, 1, {code::Pluto}, 19},
        {{{code::Pluto, 220}}, 220, 0, {code::Mars}, 19},  // Mars stands at 0 Aries
    };
    // The chain follows sign rulers. A body in its own sign ends alone, a ring of rulers is listed
    // whole, and bodies leading into the ring drop off. The font is 19 for up to two glyphs, 17
    // for four and 16 for five.
    for (const auto& t : cases) {
        const auto chart = MakeChart(t.bodies);
        EXPECT_EQ(FinalDispositor(t.longitude, chart, t.system), t.expected) << t.longitude;
        const auto cell = DignityRow(0, code::Sun, t.longitude, chart, false, t.system).dispositor;
        EXPECT_EQ(cell.fontSize, t.fontSize) << t.longitude;
        EXPECT_EQ(cell.colour, kOther);
        QString text;
        for (int c : t.expected)
            text += BodyGlyph(c);
        EXPECT_EQ(cell.text, text);
    }
}

TEST(DignityRows, RowOrderWithAndWithoutBirthTime) {
    // Order 5 gets no row, so later rows number one lower. With the time unknown, the Ascendant
    // and Midheaven rows are dropped.
    auto chart = MakeChart({{code::TrueNode, 300}, {code::Ascendant, 15}, {code::Midheaven, 280}});
    // Differs from MCPos 280, so the Midheaven row shows which value it reads.
    test::Entry(chart, code::Midheaven).PlanetPos = 285;
    struct {
        int order, row, code;
    } const expected[] = {
        {0, 0, code::Sun},        {1, 1, code::Moon},         {2, 2, code::Mercury},
        {3, 3, code::Venus},      {4, 4, code::Mars},         {6, 5, code::Jupiter},
        {7, 6, code::Saturn},     {8, 7, code::Uranus},       {9, 8, code::Neptune},
        {10, 9, code::Pluto},     {11, 10, code::TrueNode},   {12, 11, code::SouthNode},
        {13, 12, code::Ascendant}, {14, 13, code::Midheaven},
    };
    const auto rows = DignityRows(chart, false, false, 0);
    ASSERT_EQ(rows.size(), 14u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].order, expected[i].order) << i;
        EXPECT_EQ(rows[i].row, expected[i].row) << i;
        EXPECT_EQ(rows[i].code, expected[i].code) << i;
        EXPECT_EQ(rows[i].glyph, BodyGlyph(expected[i].code)) << i;
    }
    EXPECT_EQ(rows[11].longitude, 120);  // node + 180, reduced
    // 120 starts Leo, and the row gives that sign's glyph as "g".
    EXPECT_EQ(rows[11].signGlyph, "g");
    EXPECT_EQ(rows[13].longitude, 280);  // the Midheaven proper

    const auto unknown = DignityRows(chart, true, false, 0);
    ASSERT_EQ(unknown.size(), 12u);
    EXPECT_EQ(unknown.back().code, code::SouthNode);
}

TEST(CompositeIsNight, SunBelowTheHorizonOnScreen) {
    // The screen angle is the longitude minus the second argument, reduced, and 0 to 180 counts as
    // night. For example, 10 - 300 gives 70 (night) and 290 - 100 gives 190 (day).
    EXPECT_TRUE(CompositeIsNight(100, 0));
    EXPECT_FALSE(CompositeIsNight(200, 0));
    EXPECT_TRUE(CompositeIsNight(10, 300));   // screen angle 70
    EXPECT_FALSE(CompositeIsNight(290, 100)); // screen angle 190
}

} // namespace
} // namespace ortolan
