/*
 * Converts in both directions between one fixed-column Quick*Chart line and the lines of a chart
 * file. QuickChartLineToAaf cuts the line into columns and rewrites the month code, 12-hour time,
 * coordinates and zone into chart-file form. It emits a comment line, an "#A93:" chart line, a
 * "#B93:" location line, a "#ZNAM:" line and an empty line. AafToQuickChartLine reads the first
 * "#A93:" line, takes the location from the line after it and the zone name from the one after
 * that, then pads each piece back into its columns. The helpers above the two functions keep no
 * state.
 */
#include "QuickChart.h"

#include "core/Codepage.h"
#include "core/DateText.h"
#include "core/ProgramVersion.h"

#include <QRegularExpression>

#include <cmath>

namespace ortolan {

namespace {

// Indexed by month minus one. AafToQuickChartLine falls back to entry 0 for a month outside 1-12.
const char* const kMonthCodes[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Columns counted from 1, both ends included; a short line gives a short or
// empty text.
QString Columns(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1); }

// "52N31:00" with the separator at `sep` (0-based): the separator made ":",
// zero seconds dropped, lower case.
QString ImportCoordinate(QString text, int sep) {
    // A text no longer than sep keeps its characters and only changes case.
    if (text.size() > sep)
        text[sep] = QLatin1Char(':');
    // Only a text of exactly sep + 3 characters has a seconds part. Example: "013E24:00" with sep
    // 6 gets ':' at index 6, is 9 long and ends in ":00", so it becomes "013e24".
    if (text.size() == sep + 3 && text.endsWith(QLatin1String(":00")))
        text.chop(3);
    return text.toLower();
}

// Example: "-01:00" has index 3 set to 'e' because of the leading '-', then loses the sign, giving
// "01e00". "+05:00" gives "05w00". A text shorter than 4 is returned unchanged.
QString ImportZone(QString zone) {
    if (zone.size() >= 4) {
        zone[3] = zone.startsWith(QLatin1Char('-')) ? QLatin1Char('e') : QLatin1Char('w');
        zone.remove(0, 1);
    }
    return zone;
}

// The third argument truncates longer text, so no field can push the following columns out of
// place.
QString Pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

// Example: "13e24" with width 9 becomes "13e24:00", then "013e24:00", then "013E24:00". A longer
// text is not cut.
QString ExportCoordinate(QString text, int width) {
    if (!text.contains(QLatin1Char(':')))
        text += QStringLiteral(":00");
    return text.rightJustified(width, QLatin1Char('0')).toUpper();
}

// Degrees east (negative west) of "13e24:05"; nullopt when unreadable.
std::optional<double> LongitudeDegrees(const QString& text) {
    // dir <= 0 rejects both a missing direction letter and one with no degrees before it. Example:
    // "13e24:05" gives 13 + 24/60 + 5/3600 = 13.4014, and 'w' would negate it. Empty minutes count
    // as 0.
    const QString t = text.toLower();
    const qsizetype dir = t.indexOf(QRegularExpression(QStringLiteral("[ew]")));
    if (dir <= 0)
        return std::nullopt;
    bool okD = false, okM = true, okS = true;
    const double deg = t.left(dir).toInt(&okD);
    const QStringList ms = t.mid(dir + 1).split(QLatin1Char(':'));
    const double min = ms.value(0).isEmpty() ? 0 : ms.value(0).toInt(&okM);
    const double sec = ms.size() > 1 ? ms[1].toInt(&okS) : 0;
    if (!okD || !okM || !okS)
        return std::nullopt;
    const double value = deg + min / 60 + sec / 3600;
    return t[dir] == QLatin1Char('e') ? value : -value;
}

// Minutes east of Greenwich of the location line's zone and daylight-saving
// fields ("1he00", "1"), the clock's whole offset; nullopt when unreadable.
std::optional<int> ZoneMinutesEast(QString zone, const QString& dst) {
    // Example: "1he00" becomes "1e00", so 1 hour and 0 minutes east gives 60. With dst "1" that
    // adds 60, for 120. A dst of "h" adds 30.
    zone = zone.toLower().remove(QLatin1Char('h'));
    const qsizetype dir = zone.indexOf(QRegularExpression(QStringLiteral("[ew]")));
    if (dir <= 0)
        return std::nullopt;
    bool okH = false, okM = true;
    const int hours = zone.left(dir).toInt(&okH);
    const QString minText = zone.mid(dir + 1);
    const int minutes = minText.isEmpty() ? 0 : minText.toInt(&okM);
    if (!okH || !okM)
        return std::nullopt;
    int value = (hours * 60 + minutes) * (zone[dir] == QLatin1Char('e') ? 1 : -1);
    const QString d = dst.trimmed().toLower();
    if (d == QLatin1String("h"))
        value += 30;
    else
        value += d.toInt() * 60;  // "0", "1", "2"; anything else counts as none
    return value;
}

// The sign is inverted, so east is written "-", as the file format has it. Example: 120 gives "-"
// followed by 2 hours and 0 minutes. Zero gives "+".
QString ExportZone(int minutesEast) {
    const int a = std::abs(minutesEast);
    return (minutesEast > 0 ? QStringLiteral("-") : QStringLiteral("+")) + TwoDigits(a / 60) + ":" + TwoDigits(a % 60);
}

// Takes the text up to the next "," off the front.
QString TakeField(QString& rest) {
    // Without a comma the whole rest is the field and rest becomes empty, so later calls return
    // empty fields.
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    const QString field = comma >= 0 ? rest.left(comma) : rest;
    rest = comma >= 0 ? rest.mid(comma + 1) : QString();
    return field;
}

} // namespace

std::optional<tQuickChartImport> QuickChartLineToAaf(const QString& rawLine) {
    QString line = rawLine;
    if (const qsizetype at = line.indexOf(QLatin1String("=\"'")); at >= 0)
        line.remove(at, 3);
    if (const qsizetype at = line.indexOf(QLatin1String("%02d:%02d:%02d")); at >= 0)
        line.remove(at, 14);
    // A line that is blank after the two removals above gives no chart.
    if (line.trimmed().isEmpty())
        return std::nullopt;

    tDateParts date;
    // An unknown month code leaves date.month as tDateParts sets it. Only day and year are
    // checked.
    const QString monthCode = Columns(line, 24, 26);
    for (int m = 0; m < 12; ++m)
        if (monthCode == QLatin1String(kMonthCodes[m]))
            date.month = m + 1;
    bool dayOk = false, yearOk = false;
    date.day = Columns(line, 28, 29).trimmed().toInt(&dayOk);
    date.year = Columns(line, 32, 35).trimmed().toInt(&yearOk);
    if (!dayOk || !yearOk)
        return std::nullopt;

    QString time = Columns(line, 36, 43);
    // A PM hour below 12 gets 12 added, e.g. 03 PM becomes 15. The minutes and seconds come
    // unchanged from column 38 on.
    int hour = Columns(line, 36, 37).toInt();
    if (Columns(line, 45, 46) == QLatin1String("PM") && hour < 12)
        hour += 12;
    time = TwoDigits(hour) + time.mid(2);
    // Zero seconds are dropped: "15:30:00" becomes "15:30".
    if (time.size() == 8 && time.endsWith(QLatin1String(":00")))
        time.chop(3);

    tQuickChartImport chart;
    chart.name = Columns(line, 1, 23).trimmed();
    const QString place = Columns(line, 76, 100).trimmed();
    // A name without a comma is followed by "*", so the name always fills two comma-separated
    // fields. AafToQuickChartLine relies on this when it splits the name back off. The place gets
    // ",*" below for the same reason.
    QString chartLine = "#A93:" + chart.name + ",";
    if (!chart.name.contains(QLatin1Char(',')))
        chartLine += QStringLiteral("*,");
    chartLine += "e," + DateFileText(date) + "," + time + "," + (place.isEmpty() ? QStringLiteral("*") : place);
    if (!place.contains(QLatin1Char(',')))
        chartLine += QStringLiteral(",*");

    // The location line takes latitude from columns 67-74 before longitude from columns 57-65, and
    // ends with a daylight-saving field of 0.
    chart.lines << QStringLiteral("#: Converted from Quick*Chart by ") + ProgramNameAndVersion() << chartLine
                << "#B93:*," + ImportCoordinate(Columns(line, 67, 74), 5) + "," +
                       ImportCoordinate(Columns(line, 57, 65), 6) + "," + ImportZone(Columns(line, 51, 56)) + ",0"
                << "#ZNAM:" + Columns(line, 47, 50).trimmed() << QString();
    return chart;
}

std::optional<QString> AafToQuickChartLine(const QStringList& lines) {
    qsizetype k = 0;
    // The tag may stand anywhere in the line, and only the first such line is used.
    while (k < lines.size() && !lines[k].contains(QLatin1String("#A93:")))
        ++k;
    if (k == lines.size())
        return std::nullopt;
    QString rest = lines[k].mid(lines[k].indexOf(QLatin1String("#A93:")) + 5);

    QString name;
    const qsizetype first = rest.indexOf(QLatin1Char(','));
    // A "*" right after the first comma marks a one-field name, and the three characters ",*," are
    // skipped. Otherwise the name is the first two fields together with their comma. With no comma
    // at all, the whole rest is the name.
    if (first >= 0 && rest.mid(first + 1, 1) == QLatin1String("*")) {
        name = rest.left(first);
        rest = rest.mid(first + 3);
    } else {
        const qsizetype second = first >= 0 ? rest.indexOf(QLatin1Char(','), first + 1) : -1;
        name = second >= 0 ? rest.left(second) : rest;
        rest = second >= 0 ? rest.mid(second + 1) : QString();
    }
    TakeField(rest);  // kind
    // The date field is split on '.' into day, month and the remaining year parts.
    const QStringList date = TakeField(rest).split(QLatin1Char('.'));
    const QString timeField = TakeField(rest);

    const int month = date.value(1).toInt();
    const QString monthCode = QLatin1String(kMonthCodes[month >= 1 && month <= 12 ? month - 1 : 0]);
    const QString day = date.value(0).rightJustified(2, QLatin1Char('0'));
    // Calendar marks have no column; the year keeps its four columns.
    QString year = date.mid(2).join(QLatin1Char('.'));
    year.remove(QLatin1Char('g')).remove(QLatin1Char('j'));
    // Example: "850" becomes " 850".
    year = year.rightJustified(4, QLatin1Char(' '));

    // A time field without ':' is read as noon.
    const QStringList hms = (timeField.contains(QLatin1Char(':')) ? timeField : QStringLiteral("12:00")).split(QLatin1Char(':'));
    int hour = hms.value(0).toInt();
    // Example: "15:30" gives 03:30:00 PM. "00:10" gives 00:10:00 AM, since only hours above 12 are
    // reduced.
    const bool pm = hour >= 12;
    if (hour > 12)
        hour -= 12;
    const QString time = TwoDigits(hour) + ":" + hms.value(1).rightJustified(2, QLatin1Char('0')) + ":" +
                         (hms.size() > 2 ? hms[2] : QStringLiteral("00")).rightJustified(2, QLatin1Char('0'));

    const QString location = k + 1 < lines.size() ? lines[k + 1] : QString();
    const qsizetype locTag = location.indexOf(QLatin1String("#B93:"));
    // The location fields are expected as "*", latitude, longitude, zone and daylight saving,
    // matching the "#B93:" line written above.
    const QStringList loc = locTag >= 0 ? location.mid(locTag + 5).split(QLatin1Char(',')) : QStringList();
    const QString lat = loc.value(1), lon = loc.value(2);
    QString zoneName;
    if (k + 2 < lines.size()) {
        const qsizetype z = lines[k + 2].indexOf(QLatin1String("ZNAM:"));
        if (z >= 0)
            zoneName = lines[k + 2].mid(z + 5);
    }
    // Local mean time has no column of its own: the offset of the longitude.
    auto zone = ZoneMinutesEast(loc.value(3), loc.value(4));
    if (!zone) {
        zone = int(std::lround(LongitudeDegrees(lon).value_or(0.0) * 4));
        if (zoneName.isEmpty())
            zoneName = QStringLiteral("LMT");
    }

    // rest now holds the place fields and anything after them, padded or cut to 25 columns.
    return Pad(RepairUTF8(name), 23) + monthCode + " " + day + ", " + year + time + " " +
           (pm ? QStringLiteral("PM") : QStringLiteral("AM")) + " " + Pad(zoneName, 3) + ExportZone(*zone) +
           ExportCoordinate(lon, 9) + "\"" + ExportCoordinate(lat, 8) + "\"" + Pad(RepairUTF8(rest), 25) + " ";
}

} // namespace ortolan
