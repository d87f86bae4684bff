// The pieces around the search: ranges, headings, refusals, grid rows.
#include "timeseries/ListRows.h"
#include "timeseries/ListStart.h"

#include <gtest/gtest.h>

namespace ortolan::test {
namespace {

TEST(ListRangeTest, RangesAndAnchorYears) {
    // moving is the transit body code, event marks an event chart, and the last four fields are
    // the expected range.
    struct tCase { int moving; bool event; double transitDay; int first, last, anchor; };
    // Chart: JD 2433000 in 1949, end year 2399; other chart JD 2460000 in 2023; now 2024.
    const tCase cases[] = {
        {5, false, 2433000, 1949, 2399, 2024},             // natal chart: its own instant and year
        {1, false, 2460000 - 365, 2022, 2025, 2023},       // the Moon runs around the other chart
        {5, true, 2433000 - 1460, 1945, 2399, 1949},       // event charts start four years early
        {1, true, 2433000, 1949, 2399, 1949},              // ... except for the Moon
    };
    for (const tCase& c : cases) {
        const tListRange r = ListRangeFor(c.moving, c.event, 2433000, 1949, 2460000, 2023, 2399, 2024);
        // transitDay is compared for exact equality, so the offsets are whole days: 1460 is 4 ×
        // 365, not 4 × 365.25.
        EXPECT_EQ(r.transitDay, c.transitDay) << c.moving << c.event;
        EXPECT_EQ(r.firstYear, c.first);
        EXPECT_EQ(r.lastYear, c.last);
        EXPECT_EQ(r.anchorYear, c.anchor);
    }
}

TEST(ListHeadingTest, HeadingsDescriptionsAndRefusals) {
    tLangData lang;
    // Each entry maps a text key to the short label that must appear in the expected strings; keys
    // with an "over" prefix give the target's form after "over", as in "Jupiter over Moon*".
    lang.SetLines({"Sun=Sun", "Moon=Moon", "overMoon=Moon*", "Jupiter=Jupiter", "Mars=Mars", "over=over",
                   "Head01=H1", "Head04=H4", "Head05=H5", "Head06=H6", "Head07=H7", "Head08=H8",
                   "Planetary Cycle=PC", "NoComposites=NC", "NoArcs=NA", "Lunation=Lun", "Solar=Sol",
                   "BtnCycle=Cycle", "Ephemeris Only=Eph", "Arc Moon=Arc Moon", "Progr. Moon=Progr. Moon",
                   "All Planets=All", "All Houses=Houses", "overAll Planets=all",
                   "overAll Houses=houses"});
    // t, n and m are the transit, natal and midpoint codes, h12 is the flag passed last, and the
    // final three fields are the expected heading, description and refusal.
    struct tCase { tOneTwoCo slot; bool cycle; int t, n, m; bool h12; const char* heading; const char* description; bool refused; };
    // In the co slot, target 150 and transit 201 are refused with heading "NC" and an empty
    // description, while a plain Jupiter–Sun pair still gets "H7"; in slot one, 301 over 150 is
    // refused with "NA" but keeps its description.
    const tCase cases[] = {
        {tOneTwoCo::one, false, 5, 1, -1, true, "H7", "Jupiter over Moon*", false},
        {tOneTwoCo::one, false, 5, 0, 1, true, "H7", "Jupiter over Sun / Moon", false},
        {tOneTwoCo::one, false, 0, 0, -1, false, "H7", "Sol", false},
        {tOneTwoCo::one, false, 4, 180, -1, false, "H1", "Mars", false},
        {tOneTwoCo::one, true, 1, 0, -1, false, "PC", "Lun", false},
        {tOneTwoCo::one, true, 4, 5, -1, false, "PC", "Cycle Mars/Jupiter", false},
        {tOneTwoCo::one, false, 201, 0, -1, false, "H4", "Progr. Moon over Sun", false},
        {tOneTwoCo::one, false, 301, 0, -1, false, "H8", "Arc Moon over Sun", false},
        {tOneTwoCo::one, false, 5, 150, -1, true, "H5", "Jupiter over all", false},
        {tOneTwoCo::one, false, 5, 120, -1, true, "H6", "Jupiter over houses", false},
        {tOneTwoCo::one, false, 301, 150, -1, false, "NA", "Arc Moon over all", true},
        {tOneTwoCo::co, false, 5, 150, -1, true, "NC", "", true},
        {tOneTwoCo::co, false, 201, 0, -1, false, "NC", "", true},
        {tOneTwoCo::co, false, 5, 0, -1, true, "H7", "Jupiter over Sun", false},
    };
    for (const tCase& c : cases) {
        // The second argument is left empty; the result depends only on the slot, cycle flag,
        // codes and h12.
        const tListHeading h = ListHeadingFor(lang, {}, c.slot, c.cycle, c.t, c.n, c.m, c.h12);
        EXPECT_EQ(h.heading, QString::fromUtf8(c.heading)) << c.t << " " << c.n;
        EXPECT_EQ(h.description, QString::fromUtf8(c.description)) << c.t << " " << c.n;
        EXPECT_EQ(h.refused, c.refused) << c.t << " " << c.n;
    }
}

TEST(ListRowsTest, SymbolFieldBoldLinesAndAnchor) {
    struct tCase { const char* line; const char* symbol; const char* text; bool bold; };
    // The second character of the prefix decides bold (B yes, G no). What sits between the
    // two-letter prefix and the text becomes the symbol with two leading spaces, so "11" gives "
    // 11" and a space gives three spaces. "$" is the exception: it yields a single space and no
    // symbol.
    const tCase cases[] = {
        {"GBrMon 05.06.2001 10:31  21 ge 24", "  r", "Mon 05.06.2001 10:31  21 ge 24", true},
        {"CB11Tue 01.02.2000  3 le 10", "  11", "Tue 01.02.2000  3 le 10", true},
        {"CB1Tue 01.02.2000  3 le 10", "  1", "Tue 01.02.2000  3 le 10", true},
        {"CB$01.02.2000  3 le 10  Sun", " ", "01.02.2000  3 le 10  Sun", true},
        {"CG Wed 03.03.2003 12:00   4 sa 10 R S", "   ", "Wed 03.03.2003 12:00   4 sa 10 R S", false},
        {"CG-Wed 03.03.2003 12:00   0 sa 00", "  -", "Wed 03.03.2003 12:00   0 sa 00", false},
    };
    for (const tCase& c : cases) {
        const tListRow row = ListRowOf(QString::fromUtf8(c.line));
        EXPECT_EQ(row.symbol, QString::fromUtf8(c.symbol)) << c.line;
        EXPECT_EQ(row.text, QString::fromUtf8(c.text)) << c.line;
        EXPECT_EQ(row.bold, c.bold) << c.line;
    }
    QStringList lines;
    for (int y = 2000; y < 2020; ++y)
        lines << QStringLiteral("GBqMon 01.01.%1 10:00 1 ar 00").arg(y);
    EXPECT_EQ(ListTopRow(lines, "2010"), 5);
    EXPECT_EQ(ListTopRow(lines, "2002"), 0);
    EXPECT_EQ(ListTopRow(lines, "1990"), 0);  // no line of that year: the first row
}

} // namespace
} // namespace ortolan::test
