#include "ListDetails.h"

#include "SearchAspects.h"
#include "ShownTime.h"

#include "core/Bodies.h"
#include "core/DateText.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <cmath>
#include <optional>

namespace ortolan {

namespace {

constexpr double kHour = 1.0 / 24.0;
constexpr int kMaxSteps = 24 * 800;  // no body lingers longer near a point

struct tBody {
    double lon = 0, speed = 0;
};

tBody BodyAt(double jd, int body, int flags) {
    double xx[6] = {};
    char serr[AS_MAXCH];
    swe_calc_ut(jd, body, flags, xx, serr);
    return {xx[0], xx[3]};
}

QString LocalDate(const tTransitRequest& r, const tTextContext& ctx, double jdUt) {
    const tCalendarMoment m = CalendarMoment(ShownTimeOf(r, jdUt).localJd, r.gregflag == 1);
    tDateParts parts;
    parts.year = m.year;
    parts.month = m.month;
    parts.day = m.day;
    return FormatDateText(ctx, parts, false, false);
}

// Steps from `from` by `step` days until the body, unwrapped around pos,
// passes pos + offset (beyond: sign of offset); nothing when its direction
// of motion changes first and stopAtTurn is set.
std::optional<double> Bound(const tTransitRequest& r, double from, double step, double pos,
                            double offset, bool stopAtTurn = true) {
    const int body = r.iTransit;
    const bool startRetro = BodyAt(from, body, r.iFlag).speed < 0;
    double t = from;
    for (int i = 0; i < kMaxSteps; ++i) {
        t += step;
        const tBody b = BodyAt(t, body, r.iFlag);
        if (stopAtTurn && (b.speed < 0) != startRetro)
            return std::nullopt;
        const double lon = pos + SignedArc(b.lon, pos);
        if (offset < 0 ? lon < pos + offset : lon > pos + offset)
            return t;
    }
    return std::nullopt;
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

    QString line1, line2;
    if (hit.Dir != 0) {
        const auto lower = Bound(r, hit.When, -hit.Dir * kHour, hit.Pos, -1.0);
        const auto upper = Bound(r, hit.When, hit.Dir * kHour, hit.Pos, 1.0);
        std::optional<double> entry, exit;
        if (hit.Dir == 1) {
            if (lower) entry = *lower + kHour;
            if (upper) exit = *upper - kHour;
        } else {
            if (upper) entry = *upper - kHour;
            if (lower) exit = *lower + kHour;
        }
        line1 = text("MsgOrb1") + ' ' + (entry ? LocalDate(r, ctx, *entry) : text("last transit")) + ' ' +
                text("to") + ' ' + (exit ? LocalDate(r, ctx, *exit) : text("next transit"));
        // The 5° moment lies before the first pass: for the retrograde and
        // the later direct pass of a triple transit the way back crosses
        // stations, so this search does not stop at one.
        if (const auto five = Bound(r, hit.When, -std::abs(hit.Dir), hit.Pos, -5.0, false))
            line2 = QStringLiteral("   ") + text("MsgOrb5") + ' ' +
                    LocalDate(r, ctx, *five + std::abs(hit.Dir));
    } else if (std::abs(BodyAt(hit.When, r.iTransit, r.iFlag).speed) <= 0.001) {
        const bool turnsDirect = BodyAt(hit.When - 1.0, r.iTransit, r.iFlag).speed < 0;
        double t = hit.When;
        for (int i = 0; i < kMaxSteps; ++i) {
            t += turnsDirect ? -kHour : kHour;
            const double arc = SignedArc(BodyAt(t, r.iTransit, r.iFlag).lon, hit.Pos);
            if (turnsDirect ? arc < 0 : arc > 0)
                break;
        }
        t += turnsDirect ? kHour : -kHour;
        line1 = text(turnsDirect ? "MsgSD" : "MsgSR") + ' ' + LocalDate(r, ctx, t);
    }
    d.info = line2.isEmpty() ? line1 : line1 + '\n' + line2;
    return d;
}

} // namespace ortolan
