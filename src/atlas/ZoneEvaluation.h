#pragma once

#include "ZoneRuleFile.h"

#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/TimeText.h"

#include <functional>

namespace ortolan {

// Where a daylight-saving change of one rule falls in a year.
struct tRuleMoment {
    bool found = false;      // false for day code 0 or an empty list
    bool invert = false;     // the rule's "!" flag
    bool ruleError = false;  // unknown day code: day 1 of the month was used
    tLocalMoment moment = 0;
};

// The rule of `list` for `year`: the last one starting at or before it, the
// first one when all start later; its change moment in `year`.
tRuleMoment FindRuleMoment(const std::vector<tTZRule>& list, int year);

// The change moment of a rule in a year (day codes of the file format).
tRuleMoment RuleMomentInYear(const tTZRule& rule, int year);

// Weekday 1 Monday ... 7 Sunday; hour as hours + minutes / 60.
tLocalMoment FirstWeekdayOfMonth(int year, int month, double hour, int weekday);
tLocalMoment FirstWeekdayOnOrAfter(int year, int month, int day, double hour, int weekday);
tLocalMoment LastWeekdayOfMonth(int year, int month, double hour, int weekday);

// Asked for a moment in the repeated hour at the end of daylight saving:
// the keys of the message and the question; true means "yes, still saving".
using tOverlapQuestion = std::function<bool(const QString& messageKey, const QString& questionKey)>;

struct tZoneAnswer {
    QString description;     // for `alRuleDesc`
    QString dst;             // "0", "1", "2" or "0:30"
    int offset = 0;          // hours * 100 + minutes, daylight saving included; kLocalMeanTime for "L"
    QString tzText;          // padded zone text or "L"
    QString name;            // zone name, "LMT" / "LZ" before the first period
    bool ruleError = false;  // show "aMsgRuleErr"
    QStringList notes;       // message texts for the year, in file order
    QStringList askedKeys;   // the overlap message keys asked, in order
    // The clock time did not exist: the clocks were put forward across it.
    // It is read as after the change (daylight saving in force), the usual
    // convention; the key of the message that says so, empty otherwise.
    QString skippedKey;
};

// The name of a zone while daylight saving is in force: the usual summer
// name of a well-known standard name ("CEST" for "CET"), else the standard
// name followed by "summer time" ("Sommerzeit").
QString SummerZoneName(const QString& standardName, int savingMinutes, bool german);

// The name of a zone period with `savingMinutes` of daylight saving: the
// file's summer name for one hour where it gives one, else SummerZoneName.
QString NameInForce(const tTZZone& zone, int savingMinutes, bool german);

// Offset, daylight-saving state and name of the zone at the local moment t;
// the name in force (summer name while saving).
// `ask` may be empty: then every repeated-hour question is answered no.
tZoneAnswer EvaluateZone(const tZoneRuleFile& file, tLocalMoment t, bool german,
                         const tOverlapQuestion& ask = {});

// The moment the evaluation uses for the dialog's date and time texts: 1
// January of year 1, 12:00 for years of 0 or less; a Julian date at its whole
// hour turned into the Gregorian calendar; an unreadable date counts as today.
tLocalMoment ZoneMomentFromTexts(const tTextContext& ctx, const QString& dateText,
                                 const QString& timeText);

// The same moment from a date and time already read, the year taken as it
// stands (the command line's years as written, without a century window).
tLocalMoment ZoneMomentFromParts(const tDateParts& date, const tTimeParts& time);

// The year of a local moment.
int MomentYear(tLocalMoment t);

} // namespace ortolan
