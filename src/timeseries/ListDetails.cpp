#include "ListDetails.h"

#include "MotionBounds.h"
#include "SearchAspects.h"
#include "ShownTime.h"

#include "core/Bodies.h"
#include "core/DateText.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ortolan {

namespace {

constexpr double kHour = 1.0 / 24.0;
constexpr int kMaxSteps = 24 * 800;  // no body lingers longer near a point
constexpr double kLinePrecision = 0.01;  // degrees: a line's position from the body's at its moment

struct tBody {
    double lon = 0, speed = 0;
};

// The body of a list's details and the bounds of its motion. The searches
// below step by hours (the 5° search by days); where the bounds prove that
// nothing can happen within some steps, those steps are counted without
// asking the ephemeris. The steps taken and the one found stay those of
// stepping through every one: only the calls in between are saved.
class tDetailsBody {
public:
    explicit tDetailsBody(const tTransitRequest& r) : body_(r.iTransit), flags_(r.iFlag) {
        // The bounds hold for the geocentric positions the program asks for;
        // the list's fixed step asks for every step (the reference).
        if (!r.fixedStep && !(r.iFlag & ~(SEFLG_SPEED | SEFLG_SIDEREAL | SEFLG_SWIEPH | SEFLG_MOSEPH)))
            bounds_ = MotionBoundsOf(r.iTransit);
    }

    tBody At(double jd) const {
        double xx[6] = {};
        char serr[AS_MAXCH];
        swe_calc_ut(jd, body_, flags_, xx, serr);
        return {xx[0], xx[3]};
    }

    // Whole steps of `step` days after a moment with arc `arc` (in the
    // [-180, 180) of SignedArc) and `speed` within which the arc can neither
    // reach `toward` (on the side `side`, +1 above, -1 below) nor wrap round,
    // nor, with `turns`, the speed change its sign.
    long QuietSteps(double arc, double speed, double toward, int side, double step, bool turns) const {
        if (!bounds_)
            return 0;
        const tMotionBounds& b = *bounds_;
        const double rate = step > 0 ? speed : -speed;  // of the arc, as the steps go
        const double gap = side > 0 ? toward - arc : arc - toward;
        const double wrap = side > 0 ? arc + 180.0 : 180.0 - arc;
        double safe = std::min(Reach(gap, side * rate), Reach(wrap, -side * rate));
        if (turns && b.Turns())
            safe = std::min(safe, std::abs(speed) / b.acceleration);
        // The steps strictly within the proven time (a hair less, against rounding).
        const double n = std::floor(safe / std::abs(step) * (1.0 - 1e-6));
        return n > 0 ? static_cast<long>(std::min(n, double(kMaxSteps))) : 0;
    }

    // Steps after the line's own moment, where the body stands at the line's
    // position (to the search's precision), within which it cannot come
    // `offset` degrees from there: by its fastest motion alone.
    long QuietStepsFromLine(double offset, double step) const {
        if (!bounds_)
            return 0;
        const double fastest = std::max(std::abs(bounds_->minSpeed), std::abs(bounds_->maxSpeed));
        const double safe = (std::abs(offset) - kLinePrecision) / fastest;
        const double n = std::floor(safe / std::abs(step) * (1.0 - 1e-6));
        return n > 0 ? static_cast<long>(std::min(n, double(kMaxSteps))) : 0;
    }

    // The direction of a body the bounds prove never turns; none otherwise.
    std::optional<bool> FixedRetrograde() const {
        if (!bounds_ || bounds_->Turns())
            return std::nullopt;
        return bounds_->maxSpeed < 0;
    }

    // False when the bounds prove that the body never stands still (within
    // the 0.001° a day of a station).
    bool MayStand() const { return !bounds_ || (bounds_->minSpeed <= 0.001 && bounds_->maxSpeed >= -0.001); }

private:
    // Time before which an arc `gap` away, approached at `rate` a day, cannot
    // be crossed: by the fastest motion, and by the motion now and its change.
    double Reach(double gap, double rate) const {
        const tMotionBounds& b = *bounds_;
        if (gap <= 0)
            return 0;
        const double fastest = std::max(std::abs(b.minSpeed), std::abs(b.maxSpeed));
        const double bySpeed = fastest > 0 ? gap / fastest : std::numeric_limits<double>::infinity();
        const double a = b.acceleration;
        const double byChange = a > 0 ? (-rate + std::sqrt(rate * rate + 2 * a * gap)) / a
                                      : rate > 0 ? gap / rate : std::numeric_limits<double>::infinity();
        return std::max(bySpeed, byChange);
    }

    int body_;
    int flags_;
    std::optional<tMotionBounds> bounds_;
};

// The local date of a moment, with its hours and minutes when withTime is
// set (a span of the Moon lies within a day or two: its dates alone would
// say nothing).
QString LocalDate(const tTransitRequest& r, const tTextContext& ctx, double jdUt, bool withTime = false) {
    const tCalendarMoment m = CalendarMoment(ShownTimeOf(r, jdUt).localJd, r.gregflag == 1);
    tDateParts parts;
    parts.year = m.year;
    parts.month = m.month;
    parts.day = m.day;
    QString text = FormatDateText(ctx, parts, false, false);
    if (withTime) {
        const int hours = static_cast<int>(m.hour);
        const int minutes = std::min(59, static_cast<int>(std::lround((m.hour - hours) * 60.0)));
        text += QStringLiteral(" %1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
    }
    return text;
}

constexpr double kDatesOnlySpan = 2.0;  // days: a shorter span is given with its times

// Steps from `from` (where the body is `start`) by `step` days until the
// body, unwrapped around pos, passes pos + offset (beyond: sign of offset);
// nothing when its direction of motion changes first and stopAtTurn is set.
// Without `start` (a body that never turns), `from` is the line's moment.
std::optional<double> Bound(const tDetailsBody& body, double from, const std::optional<tBody>& start, double step,
                            double pos, double offset, bool stopAtTurn = true) {
    const bool startRetro = start ? start->speed < 0 : body.FixedRetrograde().value_or(false);
    const int side = offset < 0 ? -1 : 1;
    const auto quiet = [&](const tBody& b) {
        return body.QuietSteps(SignedArc(b.lon, pos), b.speed, offset, side, step, stopAtTurn);
    };
    double t = from;
    long skip = start ? quiet(*start) : body.QuietStepsFromLine(offset, step);
    for (int i = 0; i < kMaxSteps; ++i) {
        t += step;
        if (skip > 0) {
            --skip;
            continue;
        }
        const tBody b = body.At(t);
        if (stopAtTurn && (b.speed < 0) != startRetro)
            return std::nullopt;
        const double lon = pos + SignedArc(b.lon, pos);
        if (offset < 0 ? lon < pos + offset : lon > pos + offset)
            return t;
        skip = quiet(b);
    }
    return std::nullopt;
}

// The moment a station's body stands at the station's longitude again on
// the far side of its loop: hourly steps away from the station.
double BackAtStation(const tDetailsBody& body, double when, const tBody& start, double pos, bool turnsDirect) {
    const double step = turnsDirect ? -kHour : kHour;
    const int side = turnsDirect ? -1 : 1;
    const auto quiet = [&](const tBody& b) {
        return body.QuietSteps(SignedArc(b.lon, pos), b.speed, 0.0, side, step, false);
    };
    double t = when;
    long skip = quiet(start);
    for (int i = 0; i < kMaxSteps; ++i) {
        t += step;
        if (skip > 0) {
            --skip;
            continue;
        }
        const tBody b = body.At(t);
        const double arc = SignedArc(b.lon, pos);
        if (turnsDirect ? arc < 0 : arc > 0)
            break;
        skip = quiet(b);
    }
    return t - step;
}

} // namespace

tListDetails ListDetailsFor(const tSlotList& list, int row, const QStringList& sabians,
                            const tLangData& lang, const tTextContext& ctx) {
    tListDetails d;
    const auto& hits = list.result.hits;
    if (row < 0 || row >= static_cast<int>(hits.size()))
        return d;
    const tTransit& hit = hits[size_t(row)].hit;
    const int degree = static_cast<int>(hit.Pos);
    if (hit.Pos < 0)
        return d;
    if (degree < sabians.size())
        d.sabian = sabians[degree];
    const tTransitRequest& r = list.request;
    if (IsProgressedCode(r.iTransit) || IsDirectedCode(r.iTransit) || IsProgressedCode(r.iBirthplanet))
        return d;
    const auto text = [&](const char* key) { return LangText(lang, QLatin1String(key)); };

    const tDetailsBody body(r);
    QString line1, line2;
    if (hit.Dir != 0) {
        // A body that never turns needs no position at the line's moment.
        std::optional<tBody> start;
        if (!body.FixedRetrograde())
            start = body.At(hit.When);
        const auto lower = Bound(body, hit.When, start, -hit.Dir * kHour, hit.Pos, -1.0);
        const auto upper = Bound(body, hit.When, start, hit.Dir * kHour, hit.Pos, 1.0);
        std::optional<double> entry, exit;
        if (hit.Dir == 1) {
            if (lower) entry = *lower + kHour;
            if (upper) exit = *upper - kHour;
        } else {
            if (upper) entry = *upper - kHour;
            if (lower) exit = *lower + kHour;
        }
        const bool times = entry && exit && std::abs(*exit - *entry) < kDatesOnlySpan;
        line1 = text("MsgOrb1") + ' ' + (entry ? LocalDate(r, ctx, *entry, times) : text("last transit")) + ' ' +
                text("to") + ' ' + (exit ? LocalDate(r, ctx, *exit, times) : text("next transit"));
        // The 5° moment lies before the first pass: for the retrograde and
        // the later direct pass of a triple transit the way back crosses
        // stations, so this search does not stop at one.
        if (const auto five = Bound(body, hit.When, start, -std::abs(hit.Dir), hit.Pos, -5.0, false))
            line2 = QStringLiteral("   ") + text("MsgOrb5") + ' ' +
                    LocalDate(r, ctx, *five + std::abs(hit.Dir));
    } else if (body.MayStand()) {
        const tBody start = body.At(hit.When);
        if (std::abs(start.speed) <= 0.001) {
            // A listed station names its turn; another line at a standstill
            // (a near aspect) is asked of the motion a day before.
            const tListHit& record = hits[size_t(row)];
            const bool turnsDirect = record.event == tHitEvent::Station && !r.isMundane
                                         ? record.stationDir == 1
                                         : body.At(hit.When - 1.0).speed < 0;
            line1 = text(turnsDirect ? "MsgSD" : "MsgSR") + ' ' +
                    LocalDate(r, ctx, BackAtStation(body, hit.When, start, hit.Pos, turnsDirect));
        }
    }
    d.info = line2.isEmpty() ? line1 : line1 + '\n' + line2;
    return d;
}

} // namespace ortolan
