// The name and input texts of a return chart.
#include "timeseries/ReturnChart.h"

#include "core/ZoneText.h"

#include <gtest/gtest.h>

namespace ortolan::test {
namespace {

TEST(ReturnChart, NamesTheKindYearPassAndNatalChart) {
    tReturnTexts t;
    // bodyName knows only Mars; the Sun and Moon cases expect "Solar" and "Lunar" wording instead
    // of a body name.
    t.bodyName = [](int code) { return code == code::Mars ? QStringLiteral("Mars") : QStringLiteral("?"); };
    tReturn once;
    tReturn second;
    second.pass = 2;
    second.passes = 3;
    // An offset of 180 gives "Half" without the angle; 90 and 270 give "Quarter" plus the angle.
    // The pass note appears in the case with pass 2 of 3.
    const struct { int body; double offset; tReturn r; const char* name; } cases[] = {
        {code::Sun, 0, once, "Solar return 2027 \u2014 Doe, Jane"},
        {code::Moon, 0, once, "Lunar return 2027 \u2014 Doe, Jane"},
        {code::Sun, 180, once, "Half solar return 2027 \u2014 Doe, Jane"},
        {code::Moon, 90, once, "Quarter lunar return (+90\u00B0) 2027 \u2014 Doe, Jane"},
        {code::Sun, 270, once, "Quarter solar return (+270\u00B0) 2027 \u2014 Doe, Jane"},
        {code::Mars, 0, second, "Mars return 2027 (pass 2 of 3) \u2014 Doe, Jane"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReturnChartName(t, c.body, c.offset, 2027, c.r, QStringLiteral("Doe, Jane")), QString::fromUtf8(c.name));
    // An empty natal name drops the dash and the name.
    EXPECT_EQ(ReturnChartName(t, code::Sun, 0, 2027, once, QString()), QStringLiteral("Solar return 2027"));
    // A set solar text replaces the whole "Solar return" wording.
    t.solar = QStringLiteral("Solar");
    EXPECT_EQ(ReturnChartName(t, code::Sun, 0, 2027, once, QStringLiteral("Doe, Jane")),
              QStringLiteral("Solar 2027 \u2014 Doe, Jane"));
}

TEST(ReturnChart, TheClockTimeOfThePlaceToTheSecond) {
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    tReturnRequest rq;
    tReturn r;
    // 31 December 2026, 23:30:29.6 UT: in Berlin (+1) already 2027.
    r.jdUt = JulianDay(2026, 12, 31, 23.0 + 30.0 / 60.0 + 29.6 / 3600.0, true);
    tReturnPlace place{QStringLiteral("Berlin"), QStringLiteral("DE"), QStringLiteral("13\u00B024 E"),
                       QStringLiteral("52\u00B031 N"), 13.4, 52.5};
    tReturnClock clock{100, 0, QStringLiteral("MEZ"), true};
    const tChartInput in = ReturnChartInput(ctx, tReturnTexts{}, rq, r, place, clock, QStringLiteral("Doe, Jane"));
    EXPECT_EQ(in.person, QStringLiteral("Solar return 2027 \u2014 Doe, Jane"));
    EXPECT_EQ(in.date, QStringLiteral("1.1.2027"));
    EXPECT_EQ(in.time, QStringLiteral("0:30:30"));
    EXPECT_EQ(in.tz, FormatZoneText(100));
    EXPECT_EQ(in.tzname, QStringLiteral("MEZ"));
    EXPECT_EQ(in.kind, tChartInput::kEventKind);
    EXPECT_EQ(in.place, QStringLiteral("Berlin"));
    EXPECT_EQ(in.lon, place.lonText);

    // Local mean time: the longitude's offset; before 1582 a Julian date.
    r.jdUt = JulianDay(1500, 3, 1, 12.0, false);
    clock = {kLocalMeanTime, 0, QString(), true};
    const tChartInput lmt = ReturnChartInput(ctx, tReturnTexts{}, rq, r, place, clock, QString());
    EXPECT_EQ(lmt.date, QStringLiteral("1.3.1500j"));
    // In local mean time, 13.4° of longitude × 4 minutes per degree is 53.6 minutes, or 53:36, so
    // 12:00 UT shows as 12:53:36.
    EXPECT_EQ(lmt.time, QStringLiteral("12:53:36"));
    // Local mean time has no zone text and shows "L" instead.
    EXPECT_EQ(lmt.tz, QStringLiteral("L"));
}

} // namespace
} // namespace ortolan::test
