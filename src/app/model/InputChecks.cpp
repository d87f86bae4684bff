/*
 * Validates the text of input fields and, on refusal, shows a message and writes a valid
 * replacement back into the field. Dates fall back to today, times to the current time, time zones
 * to 0 and coordinates to 0°00 east or north. Each message names the typed text and its
 * replacement through RefusedLine. CheckChart runs all field checks of a chart in one pass.
 * MarkMoved, apart from the checks, puts a date and time mark behind a person's name, replacing an
 * earlier mark.
 */
#include "InputChecks.h"

#include "ProgramModel.h"

#include "core/Clock.h"
#include "core/CoordText.h"
#include "core/DateText.h"
#include "core/TimeText.h"

namespace ortolan {

namespace {
// The line break between the parts of every message.
const QString kBreak = QStringLiteral("\r\n");
}

// What was refused and what now stands in the field, so the user never finds
// a value replaced without a word.
QString tInputChecks::RefusedLine(const QString& typed, const QString& replacement) const {
    return model_.Text(QStringLiteral("ErrRefusedNow")).arg(typed.trimmed(), replacement);
}

bool tInputChecks::CheckIfValidDate(QString& date) {
    const tTextContext& ctx = model_.TextContext();
    tDateParts parts;
    if (ParseDateText(ctx, date, parts)) {
        // A valid date that has neither calendar mark and that IsBeforeGregorian judges to be
        // before the reform gets a trailing "j".
        if (!parts.julianMark && !parts.gregorianMark && IsBeforeGregorian(ctx, date))
            date += QStringLiteral("j");
        return true;
    }
    const QDate today = model_.Today();
    const tDateParts now{today.year(), today.month(), today.day(), false, false};
    const QString example = ShortDateText(ctx, {-39, 4, 5, false, false});
    const QString replacement = FormatDateText(ctx, now, false, false);
    // A date of the right form whose month is shorter is no unreadable form.
    const int monthLength = MissingDayMonthLength(ctx, date);
    // A positive month length is returned only for a date whose day the month lacks, and the
    // message then names that length; otherwise the general form error is shown.
    const QString why = monthLength > 0
                            ? model_.Text(QStringLiteral("ErrNoDay")).arg(date.trimmed()).arg(monthLength)
                            : model_.Text(QStringLiteral("Err06"));
    model_.Dialogs().ShowError(why + kBreak + RefusedLine(date, replacement) + kBreak + kBreak +
                               model_.Text(QStringLiteral("Err06a")) + kBreak + kBreak + replacement + kBreak + kBreak +
                               model_.Text(QStringLiteral("Err06b")) + kBreak + example);
    // The field is replaced only after the message, so the message still quotes what was typed.
    date = replacement;
    return false;
}

bool tInputChecks::CheckIfValidTime(QString& time) {
    const tTextContext& ctx = model_.TextContext();
    tTimeParts parts;
    if (ParseTimeText(ctx, time, parts))
        return true;
    const QTime now = model_.CurrentMoment().time();
    const QString current = FormatTimeText(ctx, {now.hour(), now.minute(), now.second()});
    model_.Dialogs().ShowError(model_.Text(QStringLiteral("Err07")) + kBreak + RefusedLine(time, current) + kBreak +
                               kBreak + model_.Text(QStringLiteral("Err07a")) + kBreak + kBreak + current);
    time = current;
    return false;
}

bool tInputChecks::CheckIfValidTimezone(QString& zone) {
    const QString t = zone.trimmed();
    // "L" passes as it stands; otherwise the first colon is removed and the rest must parse as an
    // integer, e.g. "-5:30" becomes "-530" and passes, while "1:2:3" fails. The value's range is
    // not checked.
    if (t == QLatin1String("L"))
        return true;
    QString digits = t;
    const int colon = digits.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        digits.remove(colon, 1);
    bool ok = false;
    digits.toInt(&ok);
    if (ok)
        return true;
    const QString replacement = QStringLiteral("0");
    model_.Dialogs().ShowError(model_.Text(QStringLiteral("Err09")) + kBreak + RefusedLine(zone, replacement));
    zone = replacement;
    return false;
}

bool tInputChecks::CheckIfValidGeo(QString& coordinate, bool isLongitude) {
    const tCoordParts parts = ParseCoordText(model_.TextContext(), coordinate, isLongitude, kDegreeSign);
    // An empty coordinate passes and stays empty.
    if (parts.kind != ckInvalid) {
        // The short file form ("13e24") is shown in the display form.
        if (parts.kind != ckEmpty && !coordinate.contains(kDegreeSign))
            coordinate = FormatCoordText(model_.TextContext(), parts, kDegreeSign);
        return true;
    }
    // Longitude uses the language's east letter, while latitude always uses a literal N.
    const QString replacement =
        isLongitude ? "0" + kDegreeSign + "00 " + model_.TextContext().eastLetter : "0" + kDegreeSign + "00 N";
    model_.Dialogs().ShowError(model_.Text(QStringLiteral("Err08")) + kBreak + RefusedLine(coordinate, replacement));
    coordinate = replacement;
    return false;
}

bool tInputChecks::CheckIfValidComment(const QString& comment) {
    // A note containing '#' gets only a notice: unlike the other checks, its text is left
    // unchanged.
    if (!comment.contains(QLatin1Char('#')))
        return true;
    model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("Err18")));
    return false;
}

bool tInputChecks::CheckChart(tOneTwoCo chart) {
    tChartInput& in = model_.Slot(chart).input;
    // Each check runs before `&& ok`, so a failure never skips the later fields, and every bad
    // field is reported and replaced in the same pass.
    bool ok = CheckIfValidDate(in.date);
    ok = CheckIfValidTime(in.time) && ok;
    ok = CheckIfValidTimezone(in.tz) && ok;
    ok = CheckIfValidGeo(in.lon, true) && ok;
    ok = CheckIfValidGeo(in.lat, false) && ok;
    if (in.relocationOn) {
        ok = CheckIfValidGeo(in.lonReloc, true) && ok;
        ok = CheckIfValidGeo(in.latReloc, false) && ok;
    }
    return ok;
}

QString MarkMoved(const QString& person, const QString& date, const QString& time) {
    QString p = person;
    const int star = p.indexOf(QLatin1Char('*'));
    if (star >= 0)
        p = p.left(std::max(0, star - 1));  // " * " and everything behind it
    return p + " * " + date + " " + time;
}

} // namespace ortolan
