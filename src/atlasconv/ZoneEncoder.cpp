/*
 * Turns an IANA zone, read through QTimeZone, into a zone rule file of standard-offset periods and
 * yearly start and end rules for one-hour, two-hour and half-hour saving. Transitions become
 * segments of constant offset; negative saving is turned round, and saving of other sizes is
 * folded into the offset. Consecutive saving segments of a kind form runs in local Julian-day
 * seconds, cut into calendar years, and pieces a year cannot hold are folded into the offset until
 * none remain. Zone periods follow changes of the base offset; a rule line is added only where the
 * last one stops matching the year.
 */
#include "ZoneEncoder.h"

#include "atlas/ZoneEvaluation.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ortolan {

namespace {

// Open ends of the first segment and of runs reaching past the loaded data.
constexpr qint64 kFarPast = std::numeric_limits<qint64>::min() / 4;
constexpr qint64 kFarFuture = std::numeric_limits<qint64>::max() / 4;

// The kinds the format has rule lists for; any other saving is folded into the zone's offset.
enum tKind { kNone = 0, kOneHour = 1, kTwoHours = 2, kHalfHour = 3 };

int SaveOf(int kind)
{
    return kind == kOneHour ? 60 : kind == kTwoHours ? 120 : kind == kHalfHour ? 30 : 0;
}

// One stretch of constant offset between two IANA transitions.
struct tSegment {
    qint64 startUtc = kFarPast;  // seconds since the Unix epoch
    int offset = 0;              // whole minutes east of UTC, saving included
    int save = 0;                // minutes of saving
    QString abbr;
    int kind = kNone;
};

// Seconds since the Unix epoch to a local moment (Julian-day seconds).
qint64 ToMoment(qint64 unixSeconds, int offsetMinutes)
{
    // The Julian day number of 1970-01-01 in seconds, so the result divided by 86400 is the local
    // Julian day, as MakeRule reads it.
    const qint64 jdEpoch = qint64(2440588) * 86400;
    // The offset turns UTC into wall-clock time; the sum is then rounded to the nearest minute,
    // halves upward: 89 s gives 60, 90 s gives 120, -30 s gives 0.
    const qint64 s = unixSeconds + jdEpoch + qint64(offsetMinutes) * 60;
    // Whole minutes, rounded.
    return (s >= 0 ? (s + 30) / 60 : (s - 29) / 60) * 60;
}

std::vector<tSegment> LoadSegments(const QTimeZone& tz, int lastYear)
{
    std::vector<tSegment> segs;
    // Transitions before this date are not read; the offset in force at it becomes the first
    // segment, from kFarPast.
    const QDateTime from(QDate(1700, 1, 1), QTime(0, 0), Qt::UTC);
    // One full year past lastYear is read, so a run crossing into the following year ends at its
    // real transition, not at kFarFuture.
    const QDateTime to(QDate(lastYear + 2, 1, 1), QTime(0, 0), Qt::UTC);
    auto push = [&](qint64 start, const QTimeZone::OffsetData& d) {
        tSegment s;
        s.startUtc = start;
        // Seconds are rounded to minutes, and save is the total offset minus the standard one:
        // 7200 s with a standard 3600 s gives offset 120, save 60.
        s.offset = int(std::lround(d.offsetFromUtc / 60.0));
        s.save = s.offset - int(std::lround(d.standardTimeOffset / 60.0));
        s.abbr = d.abbreviation;
        if (!segs.empty() && segs.back().offset == s.offset && segs.back().save == s.save
            && segs.back().abbr == s.abbr)
            return;
        segs.push_back(s);
    };
    push(kFarPast, tz.offsetData(from));
    // transitions() of Qt 6.4 stops where the zone file's own list ends
    // (2037), and nextTransition() sometimes answers nothing right there;
    // asked again a little later it goes on with the zone's closing rule.
    QDateTime probe = from;
    while (probe < to) {
        const QTimeZone::OffsetData d = tz.nextTransition(probe);
        // An invalid or not-later answer moves the probe on a week and asks again, so the loop
        // still ends once the probe passes to.
        if (!d.atUtc.isValid() || d.atUtc <= probe) {
            probe = probe.addDays(7);
            continue;
        }
        if (d.atUtc >= to)
            break;
        push(d.atUtc.toSecsSinceEpoch(), d);
        probe = d.atUtc;
    }
    return segs;
}

// Negative saving (winter time below the standard offset, as in Ireland or
// Morocco) is said the usual way round: the lower offset is the standard one
// and the higher one beside it is summer time.
void NormalizeNegativeSaving(std::vector<tSegment>& segs)
{
    const size_t n = segs.size();
    // Taken before the loop zeroes save, so a negative segment already handled still counts as
    // negative when its neighbour is looked at.
    std::vector<bool> negative(n, false);
    for (size_t i = 0; i < n; ++i)
        negative[i] = segs[i].save < 0;
    for (size_t i = 0; i < n; ++i) {
        if (!negative[i])
            continue;
        // high is the standard offset the data gave, low the offset in force: offset 0 with save
        // -60 gives high 60, low 0, and a neighbour on offset 60 without saving then gets save 60.
        const int high = segs[i].offset - segs[i].save;
        const int low = segs[i].offset;
        for (size_t j : {i - 1, i + 1}) {
            if (j < n && !negative[j] && segs[j].save == 0 && segs[j].offset == high)
                segs[j].save = high - low;
        }
        segs[i].save = 0;
    }
}

// A stretch of saving of one kind in local moments, from inclusive, to exclusive, with the range
// of segments it came from so they can be folded into the offset.
struct tPiece {
    qint64 from;
    qint64 to;
    size_t firstSeg;
    size_t lastSeg;
};

bool Active(const tSegment& s, int kind)
{
    // Double summer time lies inside one-hour saving: the later kind wins there.
    if (kind == kOneHour)
        return s.kind == kOneHour || s.kind == kTwoHours;
    return s.kind == kind;
}

// Each run is a maximal sequence of consecutive active segments. Its start is read on the clock
// before the change and its end on the clock after it: one-hour saving on a 60-minute base from
// 01:00 UTC to 01:00 UTC starts at local 02:00 and ends at local 02:00, the start of the repeated
// hour.
std::vector<tPiece> Runs(const std::vector<tSegment>& segs, int kind)
{
    std::vector<tPiece> runs;
    for (size_t i = 0; i < segs.size(); ++i) {
        if (!Active(segs[i], kind))
            continue;
        size_t j = i;
        while (j + 1 < segs.size() && Active(segs[j + 1], kind))
            ++j;
        tPiece p;
        p.from = i == 0 ? kFarPast : ToMoment(segs[i].startUtc, segs[i - 1].offset);
        p.to = j + 1 == segs.size() ? kFarFuture : ToMoment(segs[j + 1].startUtc, segs[j + 1].offset);
        p.firstSeg = i;
        p.lastSeg = j;
        runs.push_back(p);
        i = j;
    }
    return runs;
}

// Clips each run to the year's local moments [y0, y1); runs that only touch the year's edges give
// nothing.
std::vector<tPiece> PiecesInYear(const std::vector<tPiece>& runs, int year)
{
    const qint64 y0 = LocalMoment(QDate(year, 1, 1));
    const qint64 y1 = LocalMoment(QDate(year + 1, 1, 1));
    std::vector<tPiece> out;
    for (const tPiece& r : runs) {
        if (r.to <= y0 || r.from >= y1)
            continue;
        tPiece p = r;
        p.from = std::max(r.from, y0);
        p.to = std::min(r.to, y1);
        if (p.from < p.to)
            out.push_back(p);
    }
    return out;
}

// The pieces of one year the format cannot hold beside the others.
std::vector<tPiece> UnsayablePieces(const std::vector<tPiece>& pieces, int year)
{
    if (pieces.size() <= 1)
        return {};
    const qint64 y0 = LocalMoment(QDate(year, 1, 1));
    const qint64 y1 = LocalMoment(QDate(year + 1, 1, 1));
    const bool headAtStart = pieces.front().from == y0;
    const bool tailAtEnd = pieces.back().to == y1;
    std::vector<tPiece> drop;
    // Saving over both turns of the year keeps its first and last piece; anything between them is
    // dropped.
    if (headAtStart && tailAtEnd) {
        drop.assign(pieces.begin() + 1, pieces.end() - 1);
        return drop;
    }
    // Keep a piece that carries saving over the turn of the year, else the longest.
    size_t keep = 0;
    if (headAtStart)
        keep = 0;
    else if (tailAtEnd)
        keep = pieces.size() - 1;
    else
        for (size_t i = 1; i < pieces.size(); ++i)
            if (pieces[i].to - pieces[i].from > pieces[keep].to - pieces[keep].from)
                keep = i;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (i != keep)
            drop.push_back(pieces[i]);
    return drop;
}

// One rule moment a year wants: found false means no moment; invert goes to the rule's rInvert;
// moment is in local Julian-day seconds.
struct tWanted {
    bool found = false;
    bool invert = false;
    qint64 moment = 0;
};

// The pieces here are those left after EncodeZone's folding loop: none, one, or two that touch
// both ends of the year.
void WantedRules(const std::vector<tPiece>& pieces, int year, tWanted& start, tWanted& end)
{
    start = end = {};
    if (pieces.empty())
        return;
    const qint64 y0 = LocalMoment(QDate(year, 1, 1));
    const qint64 y1 = LocalMoment(QDate(year + 1, 1, 1));
    if (pieces.size() == 2) {  // saving over both turns of the year
        start = {true, true, pieces[1].from};
        end = {true, false, pieces[0].to};
        return;
    }
    const tPiece& p = pieces.front();
    const bool fromStart = p.from <= y0;
    const bool toEnd = p.to >= y1;
    // One piece covers the whole year, starts at its turn, ends at its turn, or lies inside it.
    // Saving from the year's start has no start moment but keeps invert; the whole year still gets
    // a start at y0.
    if (fromStart && toEnd) {
        start = {true, true, y0};
    } else if (fromStart) {
        start = {false, true, 0};
        end = {true, false, p.to};
    } else if (toEnd) {
        start = {true, true, p.from};
    } else {
        start = {true, false, p.from};
        end = {true, false, p.to};
    }
}

// Day codes tried before a plain day number, so that a rule can serve many years.
const int kCodeOrder[] = {-5, -1, -6, -48, -49, -50, -2, -3, -4, -8, -15, -22, -7, -9, -11,
                          -16, -18, -19, -20, -23, -33, -40, -70, -77, -100, -13, -21, -24,
                          -25, -76, -80, -17, -26, -32, -10, -14, -39, -71, -90, -91};

// A missing moment becomes day code 0 in January at hour 0.
tTZRule MakeRule(const tWanted& w, int year)
{
    tTZRule r;
    r.rStartYear = year;
    r.rInvert = w.invert;
    if (!w.found) {
        r.rMonth = 1;
        r.rDay = 0;
        r.rHour = 0;
        return r;
    }
    // The moment splits into a Julian day and the minutes into it: 150 minutes gives rHour 2.5.
    const qint64 day = w.moment / 86400;
    const QDate date = QDate::fromJulianDay(day);
    const int minutes = int((w.moment - day * 86400) / 60);
    r.rMonth = date.month();
    r.rHour = minutes / 60.0;
    // Each code is evaluated in this year through RuleMomentInYear, and the first that lands
    // exactly on the wanted moment is kept; otherwise the plain day of the month is used.
    for (int code : kCodeOrder) {
        r.rDay = code;
        const tRuleMoment m = RuleMomentInYear(r, year);
        if (m.found && !m.ruleError && m.moment == w.moment)
            return r;
    }
    r.rDay = date.day();
    return r;
}

// Whether a rule made for an earlier year still gives this year's wanted moment and invert flag;
// when neither wants a moment, found alone must agree.
bool SameAs(const tTZRule& rule, const tWanted& w, int year)
{
    if (rule.rInvert != w.invert)
        return false;
    const tRuleMoment m = RuleMomentInYear(rule, year);
    return m.found == w.found && (!w.found || m.moment == w.moment);
}

QString GermanName(const QString& en)
{
    if (en == QLatin1String("CET")) return QStringLiteral("MEZ");
    if (en == QLatin1String("EET")) return QStringLiteral("OEZ");
    if (en == QLatin1String("WET")) return QStringLiteral("WEZ");
    return en;
}

QString GermanSummerName(const QString& en)
{
    if (en == QLatin1String("CEST")) return QStringLiteral("MESZ");
    if (en == QLatin1String("EEST")) return QStringLiteral("OESZ");
    if (en == QLatin1String("WEST")) return QStringLiteral("WESZ");
    return en;
}

} // namespace

bool EncodeZone(const QByteArray& ianaId, const QString& description, int firstYear, int lastYear,
                tZoneRuleFile& out, tEncodingNotes* notes)
{
    const QTimeZone tz(ianaId);
    if (!tz.isValid())
        return false;
    std::vector<tSegment> segs = LoadSegments(tz, lastYear);
    NormalizeNegativeSaving(segs);
    for (tSegment& s : segs) {
        // Save decides the kind; any other nonzero saving, such as 90, is noted and zeroed, so the
        // segment's whole offset becomes its base.
        s.kind = s.save == 60 ? kOneHour : s.save == 120 ? kTwoHours : s.save == 30 ? kHalfHour : kNone;
        if (s.kind == kNone && s.save != 0) {
            if (notes)
                notes->savingAsZonePeriod << QStringLiteral("%1 %2: saving of %3 minutes")
                                                 .arg(QString::fromLatin1(ianaId))
                                                 .arg(s.startUtc == kFarPast ? 0 : QDateTime::fromSecsSinceEpoch(s.startUtc, Qt::UTC).date().year())
                                                 .arg(s.save);
            s.save = 0;
        }
    }
    // Saving the format cannot say in a year becomes part of the zone periods.
    for (bool changed = true; changed;) {
        changed = false;
        for (int kind : {kOneHour, kTwoHours, kHalfHour}) {
            const std::vector<tPiece> runs = Runs(segs, kind);
            for (int y = firstYear; y <= lastYear && !changed; ++y) {
                for (const tPiece& p : UnsayablePieces(PiecesInYear(runs, y), y)) {
                    // Each segment of the dropped run, also its part outside this year, loses its
                    // saving and so joins the base offset.
                    for (size_t i = p.firstSeg; i <= p.lastSeg; ++i) {
                        if (notes && segs[i].kind != kNone)
                            notes->savingAsZonePeriod << QStringLiteral("%1 %2: second saving period")
                                                             .arg(QString::fromLatin1(ianaId)).arg(y);
                        segs[i].kind = kNone;
                        segs[i].save = 0;
                    }
                    changed = true;
                }
            }
            if (changed)
                break;
        }
    }

    out = tZoneRuleFile();
    out.description = description;
    // Zone periods: the standard offset and its name.
    size_t first = 0;
    while (first < segs.size() && segs[first].abbr == QLatin1String("LMT"))
        ++first;
    int currentBase = std::numeric_limits<int>::min();
    QString currentName;
    for (size_t i = first; i < segs.size(); ++i) {
        const tSegment& s = segs[i];
        const int base = s.offset - SaveOf(s.kind);
        // Saving segments on the current base continue its period; a segment without saving
        // continues it only under the same name.
        if (base == currentBase && (s.kind != kNone || s.abbr == currentName))
            continue;
        QString name = s.abbr;
        // A saving segment opening a period takes the name of a segment without saving on its base
        // among the next five, else its own.
        for (size_t j = i; s.kind != kNone && j < std::min(segs.size(), i + 6); ++j)
            if (segs[j].kind == kNone && segs[j].offset == base) {
                name = segs[j].abbr;
                break;
            }
        tTZZone z;
        // Only when no LMT segment was skipped does the first period reach back to 1 January of
        // year 1.
        if (i == 0) {
            z.ZoneStart = LocalMoment(QDate(1, 1, 1));
        } else {
            // The change is read on the lower of the two clocks and rounded to the nearest hour:
            // 00:29 becomes 00:00, 00:30 becomes 01:00.
            const qint64 m = ToMoment(s.startUtc, std::min(segs[i - 1].offset, s.offset));
            z.ZoneStart = ((m + 1800) / 3600) * 3600;
        }
        // Minutes become hours and minutes in one number: 330 gives 530, -210 gives -330.
        z.TZDelta = (base / 60) * 100 + base % 60;
        z.TZName_en = name;
        z.TZName_de = GermanName(name);
        // The summer name: the first one hour of saving on this standard offset.
        for (size_t j = i; j < segs.size() && segs[j].offset - SaveOf(segs[j].kind) == base; ++j)
            if (segs[j].kind == kOneHour) {
                z.SummerName_en = segs[j].abbr;
                z.SummerName_de = GermanSummerName(segs[j].abbr);
                break;
            }
        if (!out.zones.empty() && out.zones.back().ZoneStart >= z.ZoneStart)
            out.zones.pop_back();  // two changes within one hour: the later one counts
        out.zones.push_back(z);
        currentBase = base;
        currentName = name;
    }

    // Daylight-saving rules year by year, a line only where the rule changes.
    const tRuleList lists[3][2] = {{rlDst1Start, rlDst1End}, {rlDst2Start, rlDst2End}, {rlDsthStart, rlDsthEnd}};
    const int kinds[3] = {kOneHour, kTwoHours, kHalfHour};
    for (int k = 0; k < 3; ++k) {
        const std::vector<tPiece> runs = Runs(segs, kinds[k]);
        auto& starts = out.rules[lists[k][0]];
        auto& ends = out.rules[lists[k][1]];
        // A year whose wanted moments the last rule still gives adds no line; the first year
        // always adds one to each list.
        for (int y = firstYear; y <= lastYear; ++y) {
            tWanted ws, we;
            WantedRules(PiecesInYear(runs, y), y, ws, we);
            if (starts.empty() || !SameAs(starts.back(), ws, y))
                starts.push_back(MakeRule(ws, y));
            if (ends.empty() || !SameAs(ends.back(), we, y))
                ends.push_back(MakeRule(we, y));
        }
    }
    return true;
}

} // namespace ortolan
