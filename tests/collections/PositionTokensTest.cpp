/*
 * Checks the text-level pieces that chart scanning relies on, each against hand-worked values. A
 * stored position such as 05le12:30 becomes a longitude, and a comma list becomes body tokens.
 * Records are joined across continuation lines, and house cusps are filled in from AC, MC and the
 * opposite cusps. A body up to two degrees before a cusp counts in the next house. Search targets
 * are matched against a chart's body and house texts.
 */
#include "PrintTo.h"

#include "collections/PositionTokens.h"
#include "collections/QuickPositions.h"
#include "collections/SearchFor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ortolan {
namespace {

// 05le12:30 is Leo, sign 4: 120 + 5 + 12/60 + 30/3600 = 125.2083333. Degrees must be two digits
// below 30, and minutes and seconds two digits below 60. The code sa reads as sg.
TEST(StoredPositionTest, ReadsTheWrittenFormsAndRefusesOthers) {
    const struct {
        const char* text;
        double longitude;  // < 0: refused
    } cases[] = {
        {"05le12:30", 125.2083333}, {"05LE12", 125.2}, {"00ar00:00", 0}, {"29pi59:59", 359.9997222},
        {"10sg00", 250}, {"10sa00", 250}, {"30le00", -1}, {"05le60", -1}, {"05le12:60", -1},
        {"05xx12", -1}, {"5le12", -1}, {"05le12:3", -1}, {"05le12-30", -1}, {"", -1}, {"\"05le12\"", -1},
    };
    for (const auto& c : cases) {
        const auto p = ParseStoredPosition(QString::fromLatin1(c.text));
        if (c.longitude < 0)
            EXPECT_FALSE(p.has_value()) << c.text;
        else
            EXPECT_NEAR(p.value().Longitude(), c.longitude, 1e-6) << c.text;
    }
}

TEST(StoredPositionTest, BodyTokensSkipEmptyStarsUnknownCodesAndQuotes) {
    const auto tokens = ParseBodyTokens(u"So05le12:30,,*,\"Mo10ar00:00\",Xx01ar00,Ma99le00,tn03cp04,Mc01ta00");
    // Four tokens remain: So, Mo with its quotes dropped, tn as body 17, and Mc. The empty field,
    // the star, the unknown Xx and Ma at 99 degrees give none.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].body, 0);
    EXPECT_EQ(tokens[1].body, 1);
    EXPECT_EQ(tokens[2].body, 17);
    EXPECT_EQ(tokens[3].body, kMidheavenBody);
}

TEST(QuickRecordTest, JoinsContinuationRecordsAndStopsAtTheNextRecord) {
    const QStringList lines{"#: Created by Ortolan 4", "#A93:Doe, John,m,12.3.1950,14:30,Berlin,D",
                            "#LPOS:So21pi57:12,Mo06le03:09,", "Ma05le12:00", "#LPOS:AC15cn41:16,MC23pi44:29",
                            "#HPOS:PL,", "*,05le01:00,26le12:00,", "*,02ta00:00,01ge00:00", "#SUB1_OH:^,^"};
    const QString joined = JoinCommaText(lines);
    EXPECT_TRUE(joined.startsWith(QLatin1String("\"#: Created by Ortolan 4\",\"#A93:Doe, John,")));
    const QString bodies = QuickRecord(joined, u"LPOS");
    // The second LPOS record and the continuation line join the first, each seam a quoted-line
    // comma; reading stops at #HPOS.
    EXPECT_EQ(bodies, QStringLiteral("So21pi57:12,Mo06le03:09,\",Ma05le12:00,\"AC15cn41:16,MC23pi44:29\",\""));
    const QString houses = QuickRecord(joined, u"HPOS");
    EXPECT_EQ(houses, QStringLiteral("PL,\",\"*,05le01:00,26le12:00,\",\"*,02ta00:00,01ge00:00\",\""));
    EXPECT_EQ(QuickRecord(joined, u"XPOS"), QString());

    const auto tokens = ParseBodyTokens(bodies);
    // The quote marks left by the seams drop out, leaving So, Mo, Ma, AC and MC.
    ASSERT_EQ(tokens.size(), 5u);
    const auto cusps = ReadCusps(houses, tokens);
    // The six HPOS values after PL stand for cusps 1, 2, 3, 10, 11 and 12; the stars at 1 and 10
    // are filled from AC and MC.
    ASSERT_TRUE(cusps.has_value());
    EXPECT_NEAR((*cusps)[1], 105 + 41 / 60.0 + 16 / 3600.0, 1e-9);  // from AC
    EXPECT_NEAR((*cusps)[10], 353 + 44 / 60.0 + 29 / 3600.0, 1e-9);  // from MC
    EXPECT_NEAR((*cusps)[4], 173 + 44 / 60.0 + 29 / 3600.0, 1e-9);  // opposite of 10
    EXPECT_NEAR((*cusps)[8], 305 + 1 / 60.0, 1e-9);                  // opposite of 2
    // Three positions, or four without AC and MC: no houses.
    EXPECT_FALSE(ReadCusps(u"PL,01ar00,02ta00,03ge00", tokens).has_value());
    EXPECT_FALSE(ReadCusps(u"PL,01ar00,02ta00,03ge00,04cn00", {}).has_value());
}

TEST(HouseRuleTest, TwoDegreesBeforeACuspCountInTheNextHouse) {
    // Cusps 30 degrees apart from 0 Aries: house h starts at (h - 1) * 30.
    tCusps even{};
    for (int h = 1; h <= 12; ++h)
        even[size_t(h)] = (h - 1) * 30.0;
    // Ascendant at 20 Pisces: the houses wrap through 0 degrees.
    tCusps wrap{};
    // Cusp 1 at 350 and cusp 2 at 20: 17.5 is 2.5 degrees before cusp 2 and stays in house 1,
    // while 18.5 is within two and moves to house 2.
    for (int h = 1; h <= 12; ++h)
        wrap[size_t(h)] = std::fmod(350 + (h - 1) * 30.0, 360);
    // Mars 28°30' Leo with cusp 5 at 0 Virgo.
    tCusps leo{};
    // Cusp h at h * 30, so cusp 5 is at 150: 148.5 is 1.5 degrees short and goes to house 5, while
    // 147.5 stays in 4.
    for (int h = 1; h <= 12; ++h)
        leo[size_t(h)] = std::fmod(h * 30.0, 360);
    const struct {
        const tCusps* cusps;
        double lon;
        int house;
    } cases[] = {
        {&even, 15, 1}, {&even, 27.9, 1}, {&even, 28.1, 2}, {&even, 359, 1}, {&even, 357.9, 12}, {&even, 200, 7},
        {&wrap, 355, 1}, {&wrap, 5, 1}, {&wrap, 17.5, 1}, {&wrap, 18.5, 2}, {&wrap, 340, 12}, {&wrap, 349, 1},
        {&leo, 148.5, 5}, {&leo, 147.5, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HouseOfLongitude(c.lon, *c.cusps), c.house) << c.lon;
    EXPECT_EQ(HouseOfLongitude(100, std::nullopt), 0);
}

TEST(SearchForTest, MatchesSignsAndHousesAndFormatsThePosition) {
    tQuickChart chart;
    chart.status = tQuickChart::tStatus::Ok;
    chart.bodies = QStringLiteral("So01ar00:00,Ma05le12:00,Ju10sg07:59,AC00ar00:00,MC00cp00:00");
    // Cusps 1 and 10 come from AC at 0 Aries and MC at 0 Capricorn, so with the opposites every
    // cusp h sits at (h - 1) * 30.
    chart.houses = QStringLiteral("PL,*,00ta00:00,00ge00:00,*,00aq00:00,00pi00:00");
    const struct {
        const char* body;
        const char* target;
        const char* pos;  // empty: no match
    } cases[] = {
        {"Ma", "le", " 5 le 12"}, {"MA", "LE", " 5 le 12"}, {"Ma", "vi", ""}, {"Ju", "sg", "10 sa 07"},
        {"Ma", "h05", " 5 le 12"}, {"Ma", "h04", ""}, {"So", "h01", " 1 ar 00"}, {"Ve", "ar", ""},
    };
    // The position shows the degrees padded to two places, the sign in lower case with sg as sa,
    // and the minutes; 07:59 gives 07, seconds dropped.
    for (const auto& c : cases) {
        const auto target = ParseSearchTarget(QString::fromLatin1(c.body), QString::fromLatin1(c.target));
        ASSERT_TRUE(target.has_value()) << c.body << c.target;
        EXPECT_EQ(MatchSearchFor(chart, *target).value_or(QString()), QString::fromLatin1(c.pos)) << c.body << c.target;
    }
    // Without houses a house target never matches.
    chart.houses.clear();
    EXPECT_FALSE(MatchSearchFor(chart, *ParseSearchTarget(QStringLiteral("Ma"), QStringLiteral("h05"))).has_value());
    // A house target needs h and a number from 1 to 12 with nothing after it.
    for (const char* bad : {"h00", "h13", "x", "h5x", ""})
        EXPECT_FALSE(ParseSearchTarget(QStringLiteral("Ma"), QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_FALSE(ParseSearchTarget(QStringLiteral("Zz"), QStringLiteral("le")).has_value());
}

} // namespace
} // namespace ortolan
