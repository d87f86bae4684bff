/*
 * Evaluates an atlas zone rule file at a local wall-clock moment. For the moment's year each start
 * and end rule becomes a change moment, and three kinds of saving (one hour, two hours, half an
 * hour) are tested in that order, so a later kind overrides an earlier one. Repeated and skipped
 * clock spans are flagged, and the zone period that starts last at or before the moment gives the
 * standard offset and name. Moments are seconds as LocalMoment builds them from dates and clock
 * times. Parsed date and time texts are also turned into such moments.
 */
#include "ZoneEvaluation.h"

#include "core/CalendarRule.h"
#include "core/DateText.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan {

namespace {

// A change moment that is not found counts as 30 December 1899, 0:00.
const tLocalMoment kNotFoundMoment = LocalMoment(QDate(1899, 12, 30));

// Fractional hours are rounded to whole minutes: 2.5 gives 2*3600 + 30*60 = 9000 seconds.
qint64 HourSeconds(double hour)
{
    const int h = int(hour);
    const int m = int(std::lround((hour - h) * 60.0));
    return qint64(h) * 3600 + qint64(m) * 60;
}

struct tDayRule {
    int code;
    int weekday;  // 1 Monday ... 7 Sunday
    int onOrAfter;  // 0: first of the month; -1: last of the month
};

// Each negative rDay code names a weekday and where to look. onOrAfter 0 means the first such
// weekday of the month and -1 the last; any other value means the first on or after that day, so
// code -8 is the first Sunday on or after the 8th.
const tDayRule kDayRules[] = {
    {-1, 7, 0},   {-2, 6, 0},   {-3, 1, 0},   {-4, 5, 0},
    {-5, 7, -1},  {-6, 1, -1},  {-48, 4, -1}, {-49, 5, -1}, {-50, 6, -1},
    {-7, 7, 2},   {-8, 7, 8},   {-9, 7, 9},   {-11, 7, 11}, {-15, 7, 15},  {-16, 7, 16},
    {-18, 7, 18}, {-19, 7, 19}, {-20, 7, 21}, {-22, 7, 22}, {-23, 7, 24},  {-33, 7, 23},
    {-40, 7, 4},  {-70, 7, 7},  {-77, 7, 14}, {-100, 7, 10},
    {-13, 6, 13}, {-21, 6, 21}, {-24, 6, 24}, {-25, 6, 25}, {-76, 6, 14},  {-80, 6, 8},
    {-17, 5, 15}, {-26, 5, 26}, {-32, 5, 23},
    {-10, 1, 11}, {-14, 1, 15}, {-39, 1, 3},  {-71, 1, 2},  {-90, 1, 9},   {-91, 1, 24},
};

bool MessageApplies(const tTZMessage& m, int year)
{
    // -1 leaves a bound open: StartYear 1980 with EndYear -1 applies from 1980 on.
    if (m.StartYear == -1 && m.EndYear == -1)
        return true;
    if (m.StartYear == -1)
        return m.EndYear >= year;
    if (m.EndYear == -1)
        return year >= m.StartYear;
    return year >= m.StartYear && m.EndYear >= year;
}

// Daylight saving of one kind by its start and end rules.
bool SavingHolds(const tRuleMoment& start, const tRuleMoment& end, bool southern, tLocalMoment t)
{
    const tLocalMoment s = start.found ? start.moment : kNotFoundMoment;
    const tLocalMoment e = end.found ? end.moment : kNotFoundMoment;
    // When southern equals the start's invert flag, the saving lies inside the year, between start
    // and end. Otherwise it wraps the turn of the year: a start in October and an end in March
    // hold in January through e > t.
    if (southern == start.invert)
        return start.found && s <= t && t < e;
    return (start.found && s <= t) || (end.found && e > t);
}

struct tNamePair {
    const char* standard;
    const char* summer;
};

// Summer names of the zones the atlas names by abbreviation; the German ones
// as the converter writes them.
const tNamePair kSummerNames[] = {
    {"CET", "CEST"},   {"MEZ", "MESZ"},   {"EET", "EEST"},   {"OEZ", "OESZ"},   {"WET", "WEST"},
    {"WEZ", "WESZ"},   {"GMT", "BST"},    {"MSK", "MSD"},    {"EST", "EDT"},
    {"CST", "CDT"},    {"MST", "MDT"},    {"PST", "PDT"},    {"AKST", "AKDT"},  {"HST", "HDT"},
    {"AST", "ADT"},    {"NST", "NDT"},    {"AEST", "AEDT"},  {"ACST", "ACDT"},  {"AWST", "AWDT"},
    {"NZST", "NZDT"},  {"LHST", "LHDT"},
};

// Double summer time (two hours of saving), as the IANA data and German
// usage name it.
const tNamePair kDoubleSummerNames[] = {
    {"CET", "CEMT"}, {"MEZ", "MEHSZ"}, {"GMT", "BDST"},
};

} // namespace

// Saving kinds or names not in the tables get a generic suffix. "CET" with 60 gives "CEST", "XYZ"
// with 60 gives "XYZ summer time", and "CET" with 30 gives "CET summer time"; 0 returns the
// standard name.
QString SummerZoneName(const QString& standardName, int savingMinutes, bool german)
{
    if (savingMinutes == 0)
        return standardName;
    if (savingMinutes == 60)
        for (const tNamePair& p : kSummerNames)
            if (standardName == QLatin1String(p.standard))
                return QLatin1String(p.summer);
    if (savingMinutes == 120) {
        for (const tNamePair& p : kDoubleSummerNames)
            if (standardName == QLatin1String(p.standard))
                return QLatin1String(p.summer);
        if (standardName.isEmpty())
            return german ? QStringLiteral("doppelte Sommerzeit") : QStringLiteral("double summer time");
        return standardName + (german ? QStringLiteral(" doppelte Sommerzeit") : QStringLiteral(" double summer time"));
    }
    if (standardName.isEmpty())
        return german ? QStringLiteral("Sommerzeit") : QStringLiteral("summer time");
    return standardName + (german ? QStringLiteral(" Sommerzeit") : QStringLiteral(" summer time"));
}

QString NameInForce(const tTZZone& zone, int savingMinutes, bool german)
{
    const QString& summer = german ? zone.SummerName_de : zone.SummerName_en;
    // The rule file's own summer name wins only for one hour of saving; other savings are built
    // from the standard name.
    if (savingMinutes == 60 && !summer.isEmpty())
        return summer;
    return SummerZoneName(german ? zone.TZName_de : zone.TZName_en, savingMinutes, german);
}

tLocalMoment FirstWeekdayOfMonth(int year, int month, double hour, int weekday)
{
    QDate d(year, month, 1);
    // Days forward to the wanted weekday: 1 May 2024 is a Wednesday (3), so for Sunday (7)
    // (7-3+7)%7 = 4 gives 5 May.
    d = d.addDays((weekday - d.dayOfWeek() + 7) % 7);
    return LocalMoment(d) + HourSeconds(hour);
}

tLocalMoment FirstWeekdayOnOrAfter(int year, int month, int day, double hour, int weekday)
{
    QDate d(year, month, 1);
    d = d.addDays((weekday - d.dayOfWeek() + 7) % 7);
    // Steps by weeks until the day reaches the bound; the first match is already the right
    // weekday.
    while (d.day() < day)
        d = d.addDays(7);
    return LocalMoment(d) + HourSeconds(hour);
}

tLocalMoment LastWeekdayOfMonth(int year, int month, double hour, int weekday)
{
    QDate d(year, month, 1);
    // The first matching weekday plus 28 days falls on the 29th to the 35th. In March 2024 the
    // first Sunday is the 3rd, plus 28 is 31 March, still in the month, so that is the last
    // Sunday.
    d = d.addDays((weekday - d.dayOfWeek() + 7) % 7 + 28);
    if (d.month() != month)
        d = d.addDays(-7);
    return LocalMoment(d) + HourSeconds(hour);
}

tRuleMoment RuleMomentInYear(const tTZRule& rule, int year)
{
    tRuleMoment r;
    r.invert = rule.rInvert;
    // rDay 0 means no rule: found stays false and SavingHolds treats the kind as absent.
    if (rule.rDay == 0)
        return r;
    r.found = true;
    if (rule.rDay > 0) {
        QDate d(year, rule.rMonth, 1);
        // A positive day is clamped to the month's length: day 31 in April gives 30 April.
        d = d.addDays(std::min(rule.rDay, d.daysInMonth()) - 1);
        // An hour of 24 or more keeps the moment on the rule's date, at 23:59:59.
        r.moment = rule.rHour >= 24.0 ? LocalMoment(d, 23, 59, 59) : LocalMoment(d) + HourSeconds(rule.rHour);
        return r;
    }
    for (const tDayRule& dr : kDayRules) {
        if (dr.code != rule.rDay)
            continue;
        if (dr.onOrAfter == 0)
            r.moment = FirstWeekdayOfMonth(year, rule.rMonth, rule.rHour, dr.weekday);
        else if (dr.onOrAfter < 0)
            r.moment = LastWeekdayOfMonth(year, rule.rMonth, rule.rHour, dr.weekday);
        else
            r.moment = FirstWeekdayOnOrAfter(year, rule.rMonth, dr.onOrAfter, rule.rHour, dr.weekday);
        return r;
    }
    // An unknown code sets ruleError and falls back to the first of the month at the whole hour.
    r.ruleError = true;
    r.moment = LocalMoment(QDate(year, rule.rMonth, 1)) + qint64(int(rule.rHour)) * 3600;
    return r;
}

tRuleMoment FindRuleMoment(const std::vector<tTZRule>& list, int year)
{
    if (list.empty())
        return {};
    // This picks the last rule whose start year is not after the year, or the first rule for
    // earlier years. With start years 1980 and 1996, 1990 picks 1980, 2000 picks 1996 and 1970
    // picks 1980.
    size_t index = list.size() - 1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].rStartYear > year) {
            index = i == 0 ? 0 : i - 1;
            break;
        }
    }
    return RuleMomentInYear(list[index], year);
}

int MomentYear(tLocalMoment t)
{
    // Floors toward minus infinity, so t = -1 lands on day -1, not day 0.
    const qint64 day = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    return QDate::fromJulianDay(day).year();
}

tZoneAnswer EvaluateZone(const tZoneRuleFile& file, tLocalMoment t, bool german,
                         const tOverlapQuestion& ask)
{
    tZoneAnswer a;
    a.description = file.description;
    // All rules are evaluated in the moment's own year only.
    const int year = MomentYear(t);
    tRuleMoment m[rlCount];
    for (int k = 0; k < rlCount; ++k) {
        m[k] = FindRuleMoment(file.rules[k], year);
        a.ruleError = a.ruleError || m[k].ruleError;
    }
    a.dst = QStringLiteral("0");
    if (SavingHolds(m[rlDst1Start], m[rlDst1End], file.southern, t))
        a.dst = QStringLiteral("1");
    if (SavingHolds(m[rlDst2Start], m[rlDst2End], file.southern, t))
        a.dst = QStringLiteral("2");
    if (SavingHolds(m[rlDsthStart], m[rlDsthEnd], file.southern, t))
        a.dst = QStringLiteral("0:30");

    auto askRepeated = [&](const tRuleMoment& end, tLocalMoment span, const char* msg,
                           const char* question, const char* answer) {
        // Within the span after an end moment the clock reads twice. The key is always recorded,
        // and only a callback that answers true restores the saving; without one the standard
        // reading from SavingHolds stays.
        if (!end.found || t < end.moment || t >= end.moment + span)
            return;
        a.askedKeys.append(QString::fromLatin1(msg));
        if (ask && ask(QString::fromLatin1(msg), QString::fromLatin1(question)))
            a.dst = QString::fromLatin1(answer);
    };
    askRepeated(m[rlDst1End], kMomentHour, "aMsgOverlap", "aMsgOverlapQ", "1");
    askRepeated(m[rlDst2End], kMomentHour, "aMsgOverlap2", "aMsgOverlapQ2", "2");
    // Half-hour saving repeats only 30 minutes but shares the one-hour message keys.
    askRepeated(m[rlDsthEnd], kMomentHour / 2, "aMsgOverlap", "aMsgOverlapQ", "0:30");

    // Saving starts at the wall clock before the change; the span after it
    // never showed. A start at the turn of the year only carries saving over.
    const tLocalMoment newYear = LocalMoment(QDate(year, 1, 1));
    auto skipped = [&](const tRuleMoment& start, tLocalMoment span) {
        // The span just after a start moment is flagged as skipped, except a start falling exactly
        // on 1 January 0:00.
        if (start.found && start.moment != newYear && t >= start.moment && t < start.moment + span)
            a.skippedKey = QStringLiteral("aMsgSkipped");
    };
    skipped(m[rlDst1Start], kMomentHour);
    skipped(m[rlDst2Start], kMomentHour);
    skipped(m[rlDsthStart], kMomentHour / 2);

    for (const tTZMessage& msg : file.messages)
        if (MessageApplies(msg, year))
            a.notes.append(german ? msg.Text_de : msg.Text_en);

    const tTZZone* zone = nullptr;
    // Zones are read in file order; the last one starting at or before t is in force, and none
    // means local mean time.
    for (const tTZZone& z : file.zones) {
        if (z.ZoneStart > t)
            break;
        zone = &z;
    }
    if (!zone) {
        a.offset = kLocalMeanTime;
        a.tzText = QStringLiteral("L");
        a.name = german ? QStringLiteral("LZ") : QStringLiteral("LMT");
        return a;
    }
    // Added in minutes: hours * 100 + minutes is signed as a whole, so -0:25
    // plus one hour is +0:35 (35), not 75; the half hour carries into the
    // next hour the same way (+9:45 plus 0:30 is +10:15).
    const int saving = a.dst == QLatin1String("0:30") ? 30 : 60 * a.dst.toInt();
    const int minutes = (zone->TZDelta / 100) * 60 + zone->TZDelta % 100 + saving;
    // Truncating division keeps the sign for negative offsets as well: -1:30 (-130) is -90 minutes
    // and comes back as -1*100 - 30 = -130.
    a.offset = (minutes / 60) * 100 + minutes % 60;
    a.tzText = FormatZoneTextPadded(a.offset);
    a.name = NameInForce(*zone, saving, german);
    return a;
}

tLocalMoment ZoneMomentFromTexts(const tTextContext& ctx, const QString& dateText,
                                 const QString& timeText)
{
    tDateParts date;
    ParseDateText(ctx, dateText, date);
    ApplyCalendarRule(date);
    tTimeParts time;
    ParseTimeText(ctx, timeText, time);
    return ZoneMomentFromParts(date, time);
}

tLocalMoment ZoneMomentFromParts(const tDateParts& date, const tTimeParts& time)
{
    // A year of 0 or less yields noon on 1 January of year 1.
    if (date.year <= 0)
        return LocalMoment(QDate(1, 1, 1), 12);
    if (date.julianMark) {
        // For a date marked as Julian-calendar, the day number is floor(jd + 0.5), the Julian day
        // numbering that FromLocalMoment also reads back with QDate::fromJulianDay; only time.hour
        // is added to it.
        const double jd = swe_julday(date.year, date.month, date.day, time.hour, SE_JUL_CAL);
        const qint64 day = qint64(std::floor(jd + 0.5));
        return day * 86400 + time.hour * 3600;
    }
    return LocalMoment(QDate(date.year, date.month, date.day), time.hour, time.minute, time.second);
}

} // namespace ortolan
