/*
 * Tests turning an ecliptic longitude into sign-and-degree text and back. In the cases, the
 * compact flag switches to the other set of sign codes ("sg" for "sa") and drops the blanks.
 * Parsing reads the compact form without regard to case and throws tConversionError on stray
 * characters.
 */
#include "core/ConversionError.h"
#include "core/ZodiacText.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

TEST(ZodiacText, Forms) {
    // 245.5° is 5°30' into the ninth sign, since 245.5 − 240 = 5.5. A value just under 30 shows as
    // 29 59 rather than rounding up into the next sign.
    struct { double x; bool oob, wide, seconds, compact; const char* text; } const cases[] = {
        {245.5, false, false, false, false, "5 sa 30"},
        {245.5, false, true, false, false, "  5 sa 30"},
        {245.5, false, false, true, true, "05sg30:00"},
        {245.5, true, false, false, false, "5'sa'30"},
        {245.5, false, false, false, true, "5sg30"},
        {30 - 1e-5, false, false, false, false, "29 ar 59"},
        {359.5, false, false, true, false, "29 pi 30:00"},
        {0, false, false, false, false, "0 ar 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZodiacText(c.x, c.oob, c.wide, c.seconds, c.compact), c.text) << c.x;
}

TEST(ZodiacText, SignCodes) {
    EXPECT_EQ(SignCodeIndex("sg"), 8);
    EXPECT_EQ(SignCodeIndex("sa"), 11);  // only the compact code reads as Sagittarius
    EXPECT_EQ(SignCodeIndex("ar"), 0);
    EXPECT_EQ(SignCodeIndex("aq"), 10);
    // An unknown code gives 11, the same as "sa".
    EXPECT_EQ(SignCodeIndex("zz"), 11);
    EXPECT_EQ(SignGlyph(9), "v");
}

TEST(ZodiacText, ParsesCompactPositions) {
    EXPECT_DOUBLE_EQ(ParseZodiacText("05sg30:00"), 245.5);
    EXPECT_DOUBLE_EQ(ParseZodiacText("05sg30"), 245.5);
    EXPECT_NEAR(ParseZodiacText("29pi59:24"), 359.99, 1e-9);
    // The OrNone variant gives -1 for text that is no position instead of throwing; "00AR30" reads
    // as 0.5 regardless of case.
    EXPECT_DOUBLE_EQ(ParseZodiacTextOrNone("12345"), -1.0);
    EXPECT_DOUBLE_EQ(ParseZodiacTextOrNone("00AR30"), 0.5);
    EXPECT_THROW(ParseZodiacText("x5sg30"), tConversionError);
    EXPECT_THROW(ParseZodiacText("05sg3x"), tConversionError);

    const tBodyPosition p = ParseBodyPosition("Mo05SG30:00");
    EXPECT_EQ(p.currListPos, 1);
    EXPECT_DOUBLE_EQ(p.longitude, 245.5);
    // The first two letters pick the body's list position, "Mo" giving 1; an unknown pair gives
    // 255.
    EXPECT_EQ(ParseBodyPosition("Xx05sg30").currListPos, 255);
}

} // namespace
} // namespace ortolan
