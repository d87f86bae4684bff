/*
 * Checks the body tables behind Bodies and SelectionLists: how ephemeris codes map to row indices,
 * short codes, glyphs and positions in the selection lists, plus relative speed and names taken
 * from the language data. Most lookups are also checked in reverse (index to code, list position
 * to code), so a table and its inverse are held to the same numbers. The tLilith argument decides
 * which of the two Lilith codes comes back for their shared row.
 */
#include "core/Bodies.h"
#include "core/Lang.h"
#include "core/SelectionLists.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// Both Lilith codes share one row (index 20, list position 18), and the tLilith variant picks the
// code returned for that row: 12 for Mean, 21 for Interpolated.
TEST(Bodies, LilithCodesShareOneRow) {
    for (int c : {code::MeanLilith, code::InterpolatedLilith}) {
        EXPECT_EQ(BodyShortCode(c), "Ll");
        EXPECT_EQ(BodyIndexOf(c), 20);
        EXPECT_EQ(BodyGlyph(c), "`");
        EXPECT_EQ(ListPosOf(c), 18);
    }
    EXPECT_EQ(BodyCodeAt(18, tLilith::Mean), 12);
    EXPECT_EQ(BodyCodeAt(18, tLilith::Interpolated), 21);
    EXPECT_EQ(BirthListCode(18, tLilith::Interpolated), 21);
    // The midpoint list is shifted by one against the birth and transit lists, so Lilith sits at
    // 19 there; position 0 of that list gives no code (-1).
    EXPECT_EQ(MidpointListCode(19, tLilith::Interpolated), 21);
    EXPECT_EQ(TransitListCode(18, tLilith::Interpolated), 21);
}

TEST(Bodies, CodesIndicesAndGlyphs) {
    struct {
        int code, index;
        const char* shortCode;
        QString glyph;
    } const rows[] = {
        {code::Sun, 1, "So", "Q"},
        {code::Ceres, 6, "Ce", "C"},
        {code::Uranus, 9, "Ur", QString(QChar(0x201A))},
        {code::Quaoar, 12, "Qu", QString(QChar(0x00BD))},
        {code::Nessus, 16, "Ns", "Ne"},
        {code::Asbolus, 17, "As", "As"},
        {code::TrueNode, 18, "TN", QString(QChar(0x2039))},
        {code::Ascendant, 21, "AC", "Z"},
        {code::Midheaven, 22, "MC", "X"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(BodyIndexOf(r.code), r.index) << r.code;
        EXPECT_EQ(BodyShortCode(r.code), r.shortCode) << r.code;
        EXPECT_EQ(BodyGlyph(r.code), r.glyph) << r.code;
        // The reverse lookup uses Mean, which only matters for the Lilith row; none of these rows
        // is that row.
        EXPECT_EQ(BodyCodeOfIndex(r.index, tLilith::Mean), r.code);
    }
    // The South Node is checked one way only, without the reverse lookup from its index.
    EXPECT_EQ(BodyIndexOf(code::SouthNode), 19);
    EXPECT_EQ(BodyGlyph(code::SouthNode), QString(QChar(0x0152)));
    EXPECT_EQ(BodyIndexOf(code::MeanNode), 0);
    // A code with no row gives an empty short code.
    EXPECT_TRUE(BodyShortCode(150).isEmpty());
}

// ShortCodeIndex counts list positions from 0, so "so" is 0 while BodyIndexOf(Sun) is 1. "ll"
// gives 18, like ListPosOf for both Lilith codes. A miss gives 255, and so does any upper-case
// letter.
TEST(Bodies, ShortCodeIndexFollowsListOrder) {
    EXPECT_EQ(ShortCodeIndex("so"), 0);
    EXPECT_EQ(ShortCodeIndex("ce"), 5);
    EXPECT_EQ(ShortCodeIndex("ll"), 18);
    EXPECT_EQ(ShortCodeIndex("ac"), 19);
    EXPECT_EQ(ShortCodeIndex("mc"), 20);
    EXPECT_EQ(ShortCodeIndex("xx"), 255);
    EXPECT_EQ(ShortCodeIndex("So"), 255);  // lower case only
}

// Retrograde Mars gets the same ratio as direct Mars, so the sign of the speed is dropped. The
// Moon at 1.1 times 13.17716 gives 1.1, so the ratio grows in step with speed. The True Node and
// the Ascendant give -1 whatever speed is passed.
TEST(Bodies, RelativeSpeed) {
    EXPECT_DOUBLE_EQ(RelativeSpeed(code::Mars, 0.866667 / 2), 1.0);
    EXPECT_DOUBLE_EQ(RelativeSpeed(code::Mars, -0.866667 / 2), 1.0);
    EXPECT_DOUBLE_EQ(RelativeSpeed(code::Sun, 1.014601), 1.0);
    EXPECT_DOUBLE_EQ(RelativeSpeed(code::Moon, 13.17716 * 1.1), 1.1);
    EXPECT_DOUBLE_EQ(RelativeSpeed(code::TrueNode, 0.05), -1.0);
    EXPECT_DOUBLE_EQ(RelativeSpeed(code::Ascendant, 1.0), -1.0);
}

// "over"-prefixed keys give the form used when the last argument is true. Angle names come from
// tAngleNames, not from the language lines.
TEST(Bodies, NamesComeFromTheLanguage) {
    tLangData lang;
    lang.SetLines({"Moon=Mond", "overMoon=Mondes", "Progr. Venus=Progr. Venus", "overProgrVenus=progr. Venus'",
                   "iLilith=Lilith (int.)"});
    const tAngleNames angles{"MC", "IC"};
    EXPECT_EQ(BodyName(lang, angles, code::Moon), "Mond");
    EXPECT_EQ(BodyName(lang, angles, code::Moon, true), "Mondes");
    EXPECT_EQ(BodyName(lang, angles, 203, true), "progr. Venus'");
    EXPECT_EQ(BodyName(lang, angles, code::InterpolatedLilith), "Lilith (int.)");
    EXPECT_EQ(BodyName(lang, angles, code::IC), "IC");
    EXPECT_EQ(BodyName(lang, angles, code::Midheaven), "MC");
    // The Sun has no line in this language data and gets "N/A", not the ephemeris name that code
    // 14 gets below.
    EXPECT_EQ(BodyName(lang, angles, code::Sun), "N/A");
    // Codes without a key take the ephemeris's own name.
    EXPECT_EQ(BodyName(lang, angles, 14), "Earth");
}

// There is one expected position for each of the five tSelectionColumn values. 900 means the body
// is not in that column: the Ascendant is missing from column 2, and Nessus and Interpolated
// Lilith from columns 3 and 4. AllPlanets is 0 in every column.
TEST(SelectionLists, PositionsOfBodiesAndAngles) {
    using C = tSelectionColumn;
    struct {
        int code;
        int col[5];
    } const rows[] = {
        {code::Sun, {0, 1, 0, 19, 19}},
        {code::Moon, {1, 2, 1, 20, 36}},
        {code::Pholus, {14, 15, 14, 33, 49}},
        {code::Nessus, {15, 16, 15, 900, 900}},
        {code::InterpolatedLilith, {18, 19, 18, 900, 900}},
        {code::Ascendant, {24, 20, 900, 34, 50}},
        {code::Midheaven, {33, 21, 900, 35, 51}},
        {code::AllPlanets, {0, 0, 0, 0, 0}},
    };
    for (const auto& r : rows)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(SelectionPosition(r.code, C(c)), r.col[c]) << r.code << " column " << c;
}

// In the birth list the house cusps follow the bodies, 24 giving 101 and 33 giving 110. The last
// entry is at 41, so 42 is past the end and gives -1. The transit list reaches codes 301 to 321.
TEST(SelectionLists, CodesBehindPositions) {
    EXPECT_EQ(BirthListCode(19, tLilith::Mean), 200);
    EXPECT_EQ(BirthListCode(24, tLilith::Mean), 101);
    EXPECT_EQ(BirthListCode(33, tLilith::Mean), 110);
    EXPECT_EQ(BirthListCode(41, tLilith::Mean), 181);
    EXPECT_EQ(BirthListCode(42, tLilith::Mean), -1);
    EXPECT_EQ(TransitListCode(17, tLilith::Mean), 10);
    EXPECT_EQ(TransitListCode(36, tLilith::Mean), 301);
    EXPECT_EQ(TransitListCode(51, tLilith::Mean), 321);
    EXPECT_EQ(MidpointListCode(0, tLilith::Mean), -1);
    EXPECT_EQ(MidpointListCode(1, tLilith::Mean), 0);
    EXPECT_EQ(MidpointListCode(21, tLilith::Mean), 110);
}

} // namespace
} // namespace ortolan
