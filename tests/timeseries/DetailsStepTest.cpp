// The details' searches skip the hourly steps at which the motion bounds
// prove that nothing happens: against taking every step (the list's fixed
// step), every line of lists of every kind of motion shows the same text.
#include "ListFixture.h"

#include "timeseries/ListDetails.h"

namespace ortolan::test {
namespace {

struct tDetailsCase {
    const char* name;
    tListCase list;
};

void PrintTo(const tDetailsCase& c, std::ostream* os) { *os << c.name; }

class DetailsStepTest : public EphemerisTest, public ::testing::WithParamInterface<tDetailsCase> {};

TEST_P(DetailsStepTest, SkippedStepsGiveTheDatesOfEveryStep) {
    // The chart of 12 March 1950, 13:30 UT, with the fixture's default place and zone; every kind
    // of motion below is listed against this one chart.
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    tSlotList list;
    list.request = ListRequest(chart, GetParam().list);
    list.result = RunList(list.request);
    list.valid = true;
    ASSERT_FALSE(list.result.hits.empty());
    // The copy keeps the same hits, so each row index names the same line in both lists; only the
    // request's fixed-step flag differs, and only the details search differs with it.
    tSlotList everyStep = list;
    everyStep.request.fixedStep = true;
    tLangData lang;
    // Both calls get the same label lines, so any difference in the text can come only from the
    // dates the two searches find.
    lang.SetLines({"MsgOrb1=Orb 1:", "MsgOrb5=Orb 5:", "to=to", "last transit=LAST", "next transit=NEXT",
                   "MsgSR=Turns R", "MsgSD=Turns D"});
    const tTextContext ctx;
    int withDates = 0;
    // Every row is compared, including rows whose details are empty, so a skipped step that adds
    // or loses a date on any line fails.
    for (int row = 0; row < int(list.result.hits.size()); ++row) {
        const QString fast = ListDetailsFor(list, row, {}, lang, ctx).info;
        const QString reference = ListDetailsFor(everyStep, row, {}, lang, ctx).info;
        // The failure message carries the list line's own text, so the kind of event and its date
        // can be seen without reading the row index.
        EXPECT_EQ(fast, reference) << list.result.hits[size_t(row)].line.toStdString();
        // Counts the rows that have any details text, so the check below knows the comparison
        // covered real dates and not only empty strings.
        withDates += fast.isEmpty() ? 0 : 1;
    }
    // Cycles (both bodies move) have no orb period.
    if (!GetParam().list.cycle) {
        // For every case that is not a cycle, at least one row must have shown dates; otherwise
        // two empty texts would pass as equal.
        EXPECT_GT(withDates, 0);
    }
}

// Each case's name becomes the test's name; the list case gives the moving body, the natal point,
// the midpoint partner, the first and last year, and, for the two cycles, true.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DetailsStepTest,
    ::testing::Values(
        tDetailsCase{"MoonToSun", {code::Moon, code::Sun, code::None, 1950, 1951}},
        tDetailsCase{"Lunations", {code::Moon, code::Sun, code::None, 1990, 1992, true}},
        tDetailsCase{"MercuryToSunStations", {code::Mercury, code::Sun, code::None, 1950, 1959}},
        tDetailsCase{"VenusToMidheaven", {code::Venus, code::Midheaven, code::None, 1950, 1965}},
        tDetailsCase{"MarsToSunMidpointJupiter", {code::Mars, code::Sun, code::Jupiter, 1950, 1959}},
        tDetailsCase{"JupiterTripleTransits", {code::Jupiter, code::Sun, code::None, 1985, 1995}},
        tDetailsCase{"SaturnToAllBodies", {code::Saturn, code::AllPlanets, code::None, 1950, 1969}},
        tDetailsCase{"PlutoToSun", {code::Pluto, code::Sun, code::None, 1975, 1984}},
        tDetailsCase{"MeanNodeToAllHouses", {code::MeanNode, code::AllHouses, code::None, 1950, 1989}},
        tDetailsCase{"MeanLilithToSun", {code::MeanLilith, code::Sun, code::None, 1950, 1989}},
        tDetailsCase{"CeresToMoon", {code::Ceres, code::Moon, code::None, 1960, 1969}},
        tDetailsCase{"SunMarsCycle", {code::Sun, code::Mars, code::None, 1950, 1989, true}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ortolan::test
