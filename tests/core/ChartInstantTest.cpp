/*
 * Tests ReadInstant, which turns date, time and zone texts plus a longitude into a tInstant. The
 * result holds the UT Julian day, the calendar flag, the zone fields and an unknown-time flag.
 * Each call gets the same canonical format settings and test clock.
 */
#include "EphemerisFixture.h"
#include "TextTestContext.h"

#include "core/ChartInstant.h"
#include "core/ConversionError.h"

namespace ortolan {
namespace {

using test::EphemerisTest;

tTextContext Canonical() {
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    // A fixed test clock, so no reading depends on the current time.
    ctx.clock = &test::TextTestClock();
    return ctx;
}

// The zone is subtracted from the clock time: 13:00 at +1 and 8:30 at -3:30 both give 12:00 UT.
// "L" takes the zone from the longitude instead: 13.4° × 4 min = 53.6 min, that is 53 min 36 s.
TEST_F(EphemerisTest, InstantFromZoneTexts) {
    const double noonUt = JulianDay(2000, 1, 1, 12.0, true);
    struct { const char* time; const char* zone; double lon; double jd; } const cases[] = {
        {"12:00", "0", 0, noonUt},
        {"13:00", "+1", 0, noonUt},
        {"8:30", "-3:30", 0, noonUt},
        {"17:45", "5:45", 0, noonUt},
        {"11:30", "-0:30", 0, noonUt},
        // Local mean time at 13°24' E: UT is the clock time less 53 min 36 s.
        {"12:53:36", "L", 13.4, noonUt},
    };
    for (const auto& c : cases) {
        const tInstant in = ReadInstant(Canonical(), "1.1.2000", c.time, c.zone, c.lon);
        EXPECT_NEAR(in.jdUt, c.jd, 1e-7) << c.time << " " << c.zone;
        EXPECT_FALSE(in.timeUnknown);
    }
    const tInstant lmt = ReadInstant(Canonical(), "1.1.2000", "12:53:36", "L", 13.4);
    // Local mean time is stored as the marker values 9900 and 99.0, not as an offset.
    EXPECT_EQ(lmt.iTZ, 9900);
    EXPECT_DOUBLE_EQ(lmt.dTZ, 99.0);
}

TEST_F(EphemerisTest, EmptyTimeIsNoonAndUnknown) {
    // An empty time becomes noon, flagged as unknown. With zone +1 that noon is 11:00 UT.
    const tInstant in = ReadInstant(Canonical(), "1.1.2000", "", "+1", 0);
    EXPECT_TRUE(in.timeUnknown);
    EXPECT_EQ(in.ihour, 12);
    EXPECT_NEAR(in.jdUt, JulianDay(2000, 1, 1, 11.0, true), 1e-9);
}

TEST_F(EphemerisTest, JulianMarkSelectsTheJulianCalendar) {
    // A trailing "j" makes the date Julian; gregflag is 0 for Julian and 1 for Gregorian.
    const tInstant j = ReadInstant(Canonical(), "5.10.1582j", "12:00", "0", 0);
    const tInstant g = ReadInstant(Canonical(), "15.10.1582", "12:00", "0", 0);
    EXPECT_EQ(j.gregflag, 0);
    EXPECT_EQ(g.gregflag, 1);
    EXPECT_NEAR(j.jdUt, g.jdUt, 1e-9);  // the day after 4 October 1582 (Julian) is 15 October
}

TEST_F(EphemerisTest, UnreadableZoneThrows) {
    // A zone text that cannot be read raises tConversionError rather than returning an instant.
    EXPECT_THROW(ReadInstant(Canonical(), "1.1.2000", "12:00", "abc", 0), tConversionError);
}

} // namespace
} // namespace ortolan
