// The dates of a list line's details against moments found here from the
// ephemeris alone: when the body stands 1° and 5° from the line's position,
// and when it comes back to a station's longitude.
#include "ListFixture.h"

#include "timeseries/ListDetails.h"

#include "core/DateText.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ortolan::test {
namespace {

constexpr double kHour = 1.0 / 24.0;

struct tLonSpeed {
    double lon, speed;
};

tLonSpeed At(int body, double jd) {
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
    return {xx[0], xx[3]};
}

// Arc from `to` to `lon`, in (-180, 180].
double Arc(double lon, double to) {
    double a = std::fmod(lon - to, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

// The first moment after (direction +1) or before (-1) `from` at which the
// body's arc from `pos` passes `arc` on the side `side` (+1 above, -1
// below): scanned in six-hour steps, then halved to a second. Nothing when
// the body turns first and `stopAtTurn` is set.
std::optional<double> Reaches(int body, double from, int direction, double pos, double arc, int side,
                              bool stopAtTurn) {
    const auto beyond = [&](double t) { return side < 0 ? Arc(At(body, t).lon, pos) < arc
                                                        : Arc(At(body, t).lon, pos) > arc; };
    const bool retro0 = At(body, from).speed < 0;
    double a = from;
    for (int i = 0; i < 4 * 800; ++i) {
        const double b = a + direction * 0.25;
        if (stopAtTurn && (At(body, b).speed < 0) != retro0)
            return std::nullopt;
        if (beyond(b)) {
            double in = a, out = b;
            while (std::abs(out - in) > 1.0 / 86400.0) {
                const double mid = (in + out) / 2;
                (beyond(mid) ? out : in) = mid;
            }
            return out;
        }
        a = b;
    }
    return std::nullopt;
}

QString DateOf(const tTextContext& ctx, double jdUt, double zoneHours) {
    int y, m, d;
    double h;
    swe_revjul(jdUt + zoneHours / 24.0, SE_GREG_CAL, &y, &m, &d, &h);
    tDateParts p;
    p.year = y;
    p.month = m;
    p.day = d;
    return FormatDateText(ctx, p, false, false);
}

// The details search steps from the line's moment by whole hours (the 5°
// search by whole days) and shows the last step before the one past the
// bound: of the steps `step` days apart from `from` towards `crossing`, the
// last one short of it.
double LastStepBefore(double from, double crossing, double step) {
    return from + std::copysign(std::floor(std::abs(crossing - from) / step) * step, crossing - from);
}

enum class tRow { FirstDirectPass, RetrogradePass, LaterDirectPass, Station };

struct tDetailsCase {
    tRow row;
    double zone;  // hours east of UT of the chart, and so of the list's clock
};

// Jupiter trine the Sun of a chart of 12.3.1950, 13:30 UT, at Berlin's place:
// three passes over 1990-91 (direct, retrograde, direct) with the stations
// between them. The same list is shown on the clock of a chart at UT+1,
// far east (+10) and far west (-8) of UT.
class ListDetailsTest : public EphemerisTest, public ::testing::WithParamInterface<tDetailsCase> {
protected:
    static void SetUpTestSuite() {
        EphemerisTest::SetUpTestSuite();
        lang_ = new tLangData;
        lang_->SetLines({"MsgOrb1=Orb 1:", "MsgOrb5=Orb 5:", "to=to", "last transit=LAST",
                         "next transit=NEXT", "MsgSR=Turns R", "MsgSD=Turns D"});
    }
    static void TearDownTestSuite() {
        delete lang_;
        lang_ = nullptr;
    }
    static tSlotList ListOnClock(double zone) {
        const tListChart chart = ListChart(1950, 3, 12, 13.5, 13.4, 52.5, zone);
        tSlotList list;
        list.request = ListRequest(chart, {code::Jupiter, code::Sun, code::None, 1990, 1991});
        list.result = RunList(list.request);
        list.valid = true;
        return list;
    }
    // The rows of the first triple transit: its retrograde pass, the direct
    // passes of the same aspect around it, and a station between them.
    static int RowOf(const tSlotList& list, tRow which) {
        const auto& hits = list.result.hits;
        const auto pass = [&](int i) { return hits[size_t(i)].event == tHitEvent::Aspect && hits[size_t(i)].hit.Dir != 0; };
        int retro = -1;
        for (int i = 0; i < int(hits.size()) && retro < 0; ++i)
            if (pass(i) && hits[size_t(i)].hit.Dir == -1)
                retro = i;
        if (retro < 0)
            return -1;
        const int aspect = hits[size_t(retro)].aspect;
        const auto same = [&](int i) { return pass(i) && hits[size_t(i)].aspect == aspect; };
        switch (which) {
        case tRow::RetrogradePass:
            return retro;
        case tRow::FirstDirectPass:
            for (int i = retro - 1; i >= 0; --i)
                if (same(i))
                    return i;
            return -1;
        case tRow::LaterDirectPass:
            for (int i = retro + 1; i < int(hits.size()); ++i)
                if (same(i))
                    return i;
            return -1;
        case tRow::Station:
            for (int i = 0; i < int(hits.size()); ++i)
                if (hits[size_t(i)].event == tHitEvent::Station)
                    return i;
            return -1;
        }
        return -1;
    }
    static inline tLangData* lang_ = nullptr;
};

TEST_P(ListDetailsTest, DatesAreThoseOfTheEphemerisOnTheListsClock) {
    const double zone = GetParam().zone;
    const tSlotList list = ListOnClock(zone);
    ASSERT_EQ(list.request.dTZ, zone);
    const int row = RowOf(list, GetParam().row);
    ASSERT_GE(row, 0) << list.result.Lines().join(QLatin1Char('\n')).toStdString();
    const tTransit hit = list.result.hits[size_t(row)].hit;
    const tTextContext ctx;
    const tListDetails d = ListDetailsFor(list, row, {}, *lang_, ctx);
    const QStringList lines = d.info.split(QLatin1Char('\n'));
    const std::string shown = d.info.toStdString();
    const int body = code::Jupiter;

    if (GetParam().row == tRow::Station) {
        // The station turns one way; the date is when the body stands at
        // the station's longitude again on the far side of its loop (the
        // last hourly step from the station before it passes it).
        const bool turnsDirect = At(body, hit.When - 1.0).speed < 0;
        ASSERT_EQ(lines.size(), 1) << shown;
        ASSERT_TRUE(lines[0].startsWith(turnsDirect ? "Turns D " : "Turns R ")) << shown;
        const auto back = Reaches(body, hit.When + (turnsDirect ? -1.0 : 1.0), turnsDirect ? -1 : 1, hit.Pos,
                                  0.0, turnsDirect ? -1 : 1, false);
        ASSERT_TRUE(back.has_value());
        EXPECT_GT(std::abs(*back - hit.When), 30.0);  // the loop of a station lasts months
        EXPECT_EQ(lines[0].section(' ', 2), DateOf(ctx, LastStepBefore(hit.When, *back, kHour), zone)) << shown;
        return;
    }

    // Entry and exit of the 1° orb, in the direction of motion of the pass:
    // a search that meets a station on its way gives no date. The searches
    // step by hours from the line's moment; the dates are those of the
    // first step past the orb, moved back by an hour in the pass's
    // direction of motion.
    const int dir = hit.Dir;
    const auto before = Reaches(body, hit.When, -1, hit.Pos, dir == 1 ? -1.0 : 1.0, dir == 1 ? -1 : 1, true);
    const auto after = Reaches(body, hit.When, 1, hit.Pos, dir == 1 ? 1.0 : -1.0, dir == 1 ? 1 : -1, true);
    ASSERT_GE(lines.size(), 1) << shown;
    const QStringList one = lines[0].split(QLatin1Char(' '));
    ASSERT_EQ(one.size(), 5) << shown;  // "Orb" "1:" entry "to" exit
    const auto firstStepPast = [&](double crossing) { return LastStepBefore(hit.When, crossing, kHour) +
                                                             (crossing < hit.When ? -kHour : kHour); };
    if (before)
        EXPECT_EQ(one[2], DateOf(ctx, firstStepPast(*before) + dir * kHour, zone)) << "entry: " << shown;
    else
        EXPECT_EQ(one[2], "LAST") << shown;
    if (after)
        EXPECT_EQ(one[4], DateOf(ctx, firstStepPast(*after) - dir * kHour, zone)) << "exit: " << shown;
    else
        EXPECT_EQ(one[4], "NEXT") << shown;

    // The 5° line: the first day the body stands within 5° below the line's
    // position, over stations if need be: of the whole days back from the
    // line's moment, the last one before the body is more than 5° below.
    // Never the day after, and never a date before the body came within 5°.
    const auto five = Reaches(body, hit.When, -1, hit.Pos, -5.0, -1, false);
    ASSERT_TRUE(five.has_value());
    ASSERT_EQ(lines.size(), 2) << shown;
    ASSERT_TRUE(lines[1].startsWith("   Orb 5: ")) << shown;
    const double fiveDay = LastStepBefore(hit.When, *five, 1.0);
    ASSERT_GE(fiveDay, *five);
    ASSERT_LT(fiveDay, *five + 1.0);
    EXPECT_EQ(lines[1].section(' ', 5), DateOf(ctx, fiveDay, zone)) << shown;
}

std::string CaseName(const ::testing::TestParamInfo<tDetailsCase>& i) {
    std::string row;
    switch (i.param.row) {
    case tRow::FirstDirectPass: row = "FirstDirectPass"; break;
    case tRow::RetrogradePass: row = "RetrogradePass"; break;
    case tRow::LaterDirectPass: row = "LaterDirectPass"; break;
    case tRow::Station: row = "Station"; break;
    }
    const int zone = int(i.param.zone);
    return row + (zone < 0 ? "AtUTMinus" : "AtUTPlus") + std::to_string(std::abs(zone));
}

std::vector<tDetailsCase> Cases() {
    std::vector<tDetailsCase> cases;
    for (double zone : {1.0, 10.0, -8.0})
        for (tRow row : {tRow::FirstDirectPass, tRow::RetrogradePass, tRow::LaterDirectPass, tRow::Station})
            cases.push_back({row, zone});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(TripleTransit, ListDetailsTest, ::testing::ValuesIn(Cases()), CaseName);

// The local date and time of a moment as the details write it.
QString MomentOf(const tTextContext& ctx, double jdUt, double zoneHours) {
    int y, m, d;
    double h;
    swe_revjul(jdUt + zoneHours / 24.0, SE_GREG_CAL, &y, &m, &d, &h);
    const int hours = int(h);
    const int minutes = std::min(59, int(std::lround((h - hours) * 60.0)));
    return DateOf(ctx, jdUt, zoneHours) + QStringLiteral(" %1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

// True when `text` is the moment of one of the minutes from `from` to `to`.
bool MomentWithin(const QString& text, const tTextContext& ctx, double from, double to, double zone) {
    for (double t = from; t <= to + 1e-9; t += 1.0 / 1440.0)
        if (text == MomentOf(ctx, t, zone))
            return true;
    return false;
}

class MoonDetailsTest : public EphemerisTest {};

// The Moon passes its 1° orb in about four hours: "from 9.4.2026 to
// 9.4.2026" would say nothing, so the entry and exit carry their times.
// The search steps by hours: entry within the hour after the ephemeris's
// moment, exit within the hour before it.
TEST_F(MoonDetailsTest, ShortSpansGiveTheirTimes) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    tSlotList list;
    list.request = ListRequest(chart, {code::Moon, code::Sun, code::None, 2026, 2026});
    list.result = RunList(list.request);
    list.valid = true;
    tLangData lang;
    lang.SetLines({"MsgOrb1=Orb 1:", "MsgOrb5=Orb 5:", "to=to", "last transit=LAST", "next transit=NEXT"});
    const tTextContext ctx;
    const double zone = list.request.dTZ;
    int checked = 0;
    for (int row = 0; row < int(list.result.hits.size()) && checked < 3; ++row) {
        const tTransit hit = list.result.hits[size_t(row)].hit;
        if (list.result.hits[size_t(row)].event != tHitEvent::Aspect || hit.Dir != 1)
            continue;
        const QString info = ListDetailsFor(list, row, {}, lang, ctx).info;
        const QString first = info.section(QLatin1Char('\n'), 0, 0);
        const auto entry = Reaches(code::Moon, hit.When, -1, hit.Pos, -1.0, -1, true);
        const auto exit = Reaches(code::Moon, hit.When, 1, hit.Pos, 1.0, 1, true);
        ASSERT_TRUE(entry && exit);
        ASSERT_TRUE(first.startsWith(QStringLiteral("Orb 1: "))) << info.toStdString();
        const QStringList parts = first.mid(7).split(QStringLiteral(" to "));
        ASSERT_EQ(parts.size(), 2) << info.toStdString();
        EXPECT_TRUE(MomentWithin(parts[0], ctx, *entry, *entry + kHour + 1.0 / 1440.0, zone)) << info.toStdString();
        EXPECT_TRUE(MomentWithin(parts[1], ctx, *exit - kHour - 1.0 / 1440.0, *exit, zone)) << info.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

} // namespace
} // namespace ortolan::test
