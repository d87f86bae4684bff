/*
 * Checks the coordinate text routines against tables of expected results. ParseCoordText splits
 * degree text into degrees, minutes, seconds and a kind that names the direction or marks the text
 * as empty or invalid. FormatCoordText, FormatCoordValue and CoordFileText write parts or decimal
 * degrees back, and ParseLonLat turns two texts into signed decimal degrees. Each call takes a
 * tTextContext whose east letter decides which letter reads and writes as east; a
 * default-constructed context uses E.
 */
#include "core/CoordText.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// One parse expectation: the text, whether it is read as a longitude (E/W allowed) or a latitude
// (N/S allowed), and the parts and kind the parser must return, including parts kept before a bad
// field.
struct tParseCase {
    const char* text;
    bool isLongitude;
    tCoordParts parts;
};

TEST(CoordText, Reads) {
    // The cases show that a degree value of 91 for a latitude, or 180°59'59 for a longitude, keeps
    // its parts but is marked invalid, while 181 in the display form and 95 in the compact form
    // come back as zeros.
    const tParseCase cases[] = {
        {"13°24 E", true, {13, 24, 0, ckEast}},
        {"13°24E", true, {13, 24, 0, ckEast}},
        {" 13 ° 24  W ", true, {13, 24, 0, ckWest}},
        {"52°31'05 N", false, {52, 31, 5, ckNorth}},
        {"52°31'5 S", false, {52, 31, 5, ckSouth}},
        // No place lies beyond the poles or the date line.
        {"90°00 S", false, {90, 0, 0, ckSouth}},
        {"91°00 N", false, {91, 0, 0, ckInvalid}},
        {"180°00 W", true, {180, 0, 0, ckWest}},
        {"180°59'59 W", true, {180, 59, 59, ckInvalid}},
        // The compact chart-file form is read too.
        {"13e24", true, {13, 24, 0, ckEast}},
        {"73w59:30", true, {73, 59, 30, ckWest}},
        {"52n31", false, {52, 31, 0, ckNorth}},
        {"33S52", false, {33, 52, 0, ckSouth}},
        {"52n31", true, {0, 0, 0, ckInvalid}},
        {"95n00", false, {0, 0, 0, ckInvalid}},
        {"", true, {0, 0, 0, ckEmpty}},
        {"   ", false, {0, 0, 0, ckEmpty}},
        {"13°24 E", false, {0, 0, 0, ckInvalid}},  // east is no latitude
        {"52°31 N", true, {0, 0, 0, ckInvalid}},
        {"13°24 e", true, {0, 0, 0, ckInvalid}},   // letters are case-sensitive
        {"13°24 X", true, {0, 0, 0, ckInvalid}},
        {"13 24 E", true, {0, 0, 0, ckInvalid}},   // no degree sign
        // A bad part makes the kind invalid; the parts before it stay.
        {"181°00 E", true, {0, 0, 0, ckInvalid}},
        {"13°60 E", true, {13, 0, 0, ckInvalid}},
        {"13°24'60 E", true, {13, 24, 0, ckInvalid}},
        {"13°24' E", true, {13, 24, 0, ckInvalid}},
        {"x°24 E", true, {0, 0, 0, ckInvalid}},
        {"-13°24 E", true, {0, 0, 0, ckInvalid}},
        {"99999999999°00 E", true, {0, 0, 0, ckInvalid}},
    };
    const tTextContext ctx;
    for (const auto& c : cases) {
        const tCoordParts parts =
            ParseCoordText(ctx, QString::fromUtf8(c.text), c.isLongitude, kDegreeSign);
        EXPECT_EQ(parts.kind, c.parts.kind) << c.text;
        EXPECT_EQ(parts.degrees, c.parts.degrees) << c.text;
        EXPECT_EQ(parts.minutes, c.parts.minutes) << c.text;
        EXPECT_EQ(parts.seconds, c.parts.seconds) << c.text;
    }
}

TEST(CoordText, UsesTheLanguagesEastAndWestLetters) {
    tTextContext ctx;
    ctx.eastLetter = QStringLiteral("O");
    // Once the east letter is O, E becomes an unknown letter for a longitude and reads as invalid,
    // and both formatters write O.
    EXPECT_EQ(ParseCoordText(ctx, QStringLiteral("13°24 O"), true, kDegreeSign).kind, ckEast);
    EXPECT_EQ(ParseCoordText(ctx, QStringLiteral("13°24 E"), true, kDegreeSign).kind, ckInvalid);
    EXPECT_EQ(FormatCoordText(ctx, {13, 24, 0, ckEast}, kDegreeSign), QStringLiteral("13°24 O"));
    EXPECT_EQ(FormatCoordValue(ctx, 13.4, true, kDegreeSign, false), QStringLiteral("13°24 O"));
}

TEST(CoordText, WritesParts) {
    const tTextContext ctx;
    // Minutes always take two digits; the seconds field, with a quote mark and two digits, is
    // written for 5 seconds and left out when seconds are 0.
    EXPECT_EQ(FormatCoordText(ctx, {13, 24, 0, ckEast}, kDegreeSign), QStringLiteral("13°24 E"));
    EXPECT_EQ(FormatCoordText(ctx, {52, 31, 5, ckNorth}, kDegreeSign),
              QStringLiteral("52°31'05 N"));
    // The file form puts the lower-case direction letter where the degree sign stood and a colon
    // before the seconds: 52, 31, 5 north gives 52n31:05.
    EXPECT_EQ(CoordFileText({13, 24, 0, ckEast}), QStringLiteral("13e24"));
    EXPECT_EQ(CoordFileText({52, 31, 5, ckNorth}), QStringLiteral("52n31:05"));
    // Normalizing parses the display text and rewrites it in file form: 3°05'30 W becomes 3w05:30.
    EXPECT_EQ(NormalizeCoordFileText(ctx, QStringLiteral("3°05'30 W"), true, kDegreeSign),
              QStringLiteral("3w05:30"));
}

TEST(CoordText, WritesValuesToTheNearestMinute) {
    struct tValueCase {
        double value;
        bool isLongitude;
        bool compact;
        const char* expected;
    };
    // 13.4 gives 0.4 × 60 = 24 minutes, and a negative value turns the letter to W or S. The
    // compact form pads the degrees to two places with a space and drops the space before the
    // letter, so -3.5 becomes " 3°30W".
    const tValueCase cases[] = {
        {13.4, true, false, "13°24 E"},
        {-3.5, true, true, " 3°30W"},
        {-13.5, true, true, "13°30W"},
        {14.0 - 1.0 / 3600.0, false, false, "14°00 N"},  // 59.98 minutes carry into the degree
        {-0.5, false, false, "0°30 S"},
        {0.0, false, false, "0°00 N"},
        {0.375, false, false, "0°22 N"},  // 22.5 minutes: halves go to the even neighbour
        {0.625, false, false, "0°38 N"},  // 37.5 minutes
    };
    const tTextContext ctx;
    for (const auto& c : cases)
        EXPECT_EQ(
            FormatCoordValue(ctx, c.value, c.isLongitude, kDegreeSign, c.compact).toStdString(),
            c.expected)
            << c.value;
}

TEST(CoordText, SignedLongitudeAndLatitude) {
    const tTextContext ctx;
    // 52°31'30 S is 52 + 31/60 + 30/3600 = 52.525, negated for south; 13°24 W likewise gives
    // -13.4.
    const tLonLat west =
        ParseLonLat(ctx, QStringLiteral("13°24 W"), QStringLiteral("52°31'30 S"), kDegreeSign);
    EXPECT_DOUBLE_EQ(west.lon, -13.4);
    EXPECT_DOUBLE_EQ(west.lat, -52.525);
    // An empty latitude text yields 0 rather than failing the pair.
    const tLonLat east = ParseLonLat(ctx, QStringLiteral("13°24 E"), QString(), kDegreeSign);
    EXPECT_DOUBLE_EQ(east.lon, 13.4);
    EXPECT_DOUBLE_EQ(east.lat, 0.0);
}

} // namespace
} // namespace ortolan
