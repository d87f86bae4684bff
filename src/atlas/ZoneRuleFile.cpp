/*
 * Reads and writes the text form of a zone rule file: tagged sections for the description,
 * hemisphere, zone periods, messages and six daylight-saving rule lists, each entry a line of
 * comma-separated fields. ParseZoneRuleFile strips carriage returns, then passes each section's
 * lines to a parser for its kind. An unreadable number or date, a bad month or a missing required
 * section ends the read with tZoneFileError. ZoneRuleFileLines writes the same sections in the
 * layout the parsers read, with zone periods always in the seven-field form.
 */
#include "ZoneRuleFile.h"

#include "AtlasLimits.h"

#include "core/BoundedRead.h"
#include "core/ConversionError.h"
#include "core/ZoneText.h"


#include <cmath>

namespace ortolan {

tLocalMoment LocalMoment(const QDate& date, int hour, int minute, int second)
{
    // Midnight of a date is its Julian day number times 86400; e.g. 1 January 2000 (day 2451545)
    // at 01:30 gives 2451545 * 86400 + 5400.
    return date.toJulianDay() * 86400 + hour * 3600 + minute * 60 + second;
}

namespace {

// Indexed by tRuleList, so rules[k] is read from and written under kRuleTags[k].
const char* const kRuleTags[rlCount] = {"dst1.start", "dst1.end", "dst2.start",
                                        "dst2.end",   "dsth.start", "dsth.end"};

int ReadInt(const QString& text)
{
    // Surrounding spaces are allowed; any other text, an empty field included, throws.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw tZoneFileError("not a number: " + text.toStdString());
    return v;
}

// The lines between "<tag>" and "</tag>"; throws when either tag is missing.
QStringList Section(const QStringList& lines, const QString& tag)
{
    // Tag lines must match exactly, with no spaces around them. The closing tag is searched only
    // after the opening one; when the opening tag is missing, the check below still throws.
    const qsizetype open = lines.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    const qsizetype close = lines.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), open + 1);
    if (open < 0 || close < 0)
        throw tZoneFileError("section missing: " + tag.toStdString());
    QStringList out;
    for (qsizetype i = open + 1; i < close; ++i)
        if (!lines.at(i).trimmed().isEmpty())
            out.append(lines.at(i));
    return out;
}

QString LineAfter(const QStringList& lines, const QString& tag, bool required)
{
    // Only the one line right after the tag is taken; without it a required tag throws and an
    // optional one gives an empty text.
    const qsizetype at = lines.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    if (at < 0 || at + 1 >= lines.size()) {
        if (required)
            throw tZoneFileError("section missing: " + tag.toStdString());
        return {};
    }
    return lines.at(at + 1);
}

tTZZone ParseZoneLine(const QString& line)
{
    // Fields: year, month, day, offset, English name, German name, then with seven or more fields
    // the start hour and optionally the two summer names.
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() < 6)
        throw tZoneFileError("zone period line too short: " + line.toStdString());
    const QDate date(ReadInt(f[0]), ReadInt(f[1]), ReadInt(f[2]));
    if (!date.isValid())
        throw tZoneFileError("bad zone period date: " + line.toStdString());
    tTZZone z;
    try {
        z.TZDelta = ParseZoneText(f[3].trimmed());
    } catch (const tConversionError&) {
        throw tZoneFileError("bad zone offset: " + line.toStdString());
    }
    z.TZName_en = f[4];
    int hour = 0;
    if (f.size() >= 7) {
        z.TZName_de = f[5];
        hour = ReadInt(f[6]);
        // Optional summer names, which readers of the seven fields pass over.
        if (f.size() >= 9) {
            z.SummerName_en = f[7];
            z.SummerName_de = f[8];
        }
    } else {
        // With exactly six fields this is just the sixth field, and the hour stays 0, so the
        // period starts at midnight of its date.
        z.TZName_de = f.mid(5).join(QLatin1Char(','));
    }
    // E.g. hour 2 puts the start 7200 seconds after the date's midnight.
    z.ZoneStart = LocalMoment(date) + hour * kMomentHour;
    return z;
}

tTZMessage ParseMessageLine(const QString& line)
{
    // Layout "start,end|English|German": the first comma must come before the first bar. The
    // German text runs to the line end, so it may hold further bars; the English text cannot.
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const qsizetype bar1 = line.indexOf(QLatin1Char('|'));
    const qsizetype bar2 = bar1 < 0 ? -1 : line.indexOf(QLatin1Char('|'), bar1 + 1);
    if (comma < 0 || bar1 < comma || bar2 < 0)
        throw tZoneFileError("bad message line: " + line.toStdString());
    tTZMessage m;
    m.StartYear = ReadInt(line.left(comma));
    m.EndYear = ReadInt(line.mid(comma + 1, bar1 - comma - 1));
    m.Text_en = line.mid(bar1 + 1, bar2 - bar1 - 1);
    m.Text_de = line.mid(bar2 + 1);
    return m;
}

tTZRule ParseRuleLine(QString line)
{
    tTZRule r;
    line = line.trimmed();
    // The "!" is removed before splitting, so it is not part of the year field.
    if (line.startsWith(QLatin1Char('!'))) {
        r.rInvert = true;
        line.remove(0, 1);
    }
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() < 4)
        throw tZoneFileError("rule line too short: " + line.toStdString());
    r.rStartYear = ReadInt(f[0]);
    r.rMonth = ReadInt(f[1]);
    r.rDay = ReadInt(f[2]);
    // Only the month is range-checked; the year and day code are taken as they stand.
    if (r.rMonth < 1 || r.rMonth > 12)
        throw tZoneFileError("bad rule month: " + line.toStdString());
    // Hour as "h" or "h:mm"; "2:30" gives 2.5.
    const QStringList hm = f[3].split(QLatin1Char(':'));
    r.rHour = ReadInt(hm[0]);
    if (hm.size() > 1)
        r.rHour += ReadInt(hm[1]) / 60.0;
    return r;
}

QString RuleHourText(double hour)
{
    // Reverses the hour parse: 2.5 gives 150 minutes and "2:30", 3.0 gives "3"; rounding to whole
    // minutes keeps fractions such as 1/60 from printing wrongly.
    const int totalMinutes = int(std::lround(hour * 60));
    const int h = totalMinutes / 60;
    const int m = totalMinutes % 60;
    return m == 0 ? QString::number(h)
                  : QString::number(h) + QLatin1Char(':') + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

} // namespace

tZoneRuleFile ParseZoneRuleFile(const QStringList& rawLines)
{
    QStringList lines;
    lines.reserve(rawLines.size());
    // With carriage returns removed, files with CRLF line ends still match the tag lines.
    for (const QString& l : rawLines)
        lines.append(QString(l).remove(QLatin1Char('\r')));
    tZoneRuleFile file;
    // The description is required; the hemisphere is optional, and anything but "south" counts as
    // northern.
    file.description = LineAfter(lines, QStringLiteral("zone.desc"), true);
    file.southern = LineAfter(lines, QStringLiteral("dst.hemisphere"), false).trimmed()
                    == QLatin1String("south");
    for (const QString& l : Section(lines, QStringLiteral("zone.start")))
        file.zones.push_back(ParseZoneLine(l));
    // At least one zone period is needed; messages and rule lists may be empty, but their tags
    // must still be present.
    if (file.zones.empty())
        throw tZoneFileError("no zone period");
    for (const QString& l : Section(lines, QStringLiteral("messages")))
        file.messages.push_back(ParseMessageLine(l));
    for (int k = 0; k < rlCount; ++k)
        for (const QString& l : Section(lines, QString::fromLatin1(kRuleTags[k])))
            file.rules[k].push_back(ParseRuleLine(l));
    return file;
}

tZoneRuleFile ReadZoneRuleFile(const QString& fileName)
{
    QString reason;
    const auto bytes = ReadRegularFile(fileName, kMaxZoneFileBytes, &reason);
    if (!bytes)
        throw tZoneFileError("cannot read " + fileName.toStdString() + ": " + reason.toStdString());
    QString text = QString::fromUtf8(*bytes);
    // A leading byte order mark would stop the first tag line from matching.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ParseZoneRuleFile(text.split(QLatin1Char('\n')));
}

QStringList ZoneRuleFileLines(const tZoneRuleFile& file)
{
    QStringList out;
    out << QStringLiteral("<zone.desc>") << file.description;
    out << QStringLiteral("<dst.hemisphere>") << (file.southern ? QStringLiteral("south") : QStringLiteral("north"));
    out << QStringLiteral("<zone.start>");
    for (const tTZZone& z : file.zones) {
        // Floor division, so a moment before Julian day 0 still gives the day it falls in: -1
        // gives day -1, not 0. Only whole hours of the start are written back.
        const qint64 day = z.ZoneStart >= 0 ? z.ZoneStart / 86400 : (z.ZoneStart - 86399) / 86400;
        const QDate d = QDate::fromJulianDay(day);
        const qint64 hour = (z.ZoneStart - day * 86400) / 3600;
        QString line = QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                           .arg(d.year()).arg(d.month()).arg(d.day())
                           .arg(FormatZoneText(z.TZDelta), z.TZName_en, z.TZName_de)
                           .arg(hour);
        // The nine-field form is written only when an English summer name exists; the German one
        // goes with it even if empty.
        if (!z.SummerName_en.isEmpty())
            line += QLatin1Char(',') + z.SummerName_en + QLatin1Char(',') + z.SummerName_de;
        out << line;
    }
    out << QStringLiteral("</zone.start>") << QStringLiteral("<messages>");
    for (const tTZMessage& m : file.messages)
        out << QStringLiteral("%1,%2|%3|%4").arg(m.StartYear).arg(m.EndYear).arg(m.Text_en, m.Text_de);
    out << QStringLiteral("</messages>");
    for (int k = 0; k < rlCount; ++k) {
        out << QLatin1Char('<') + QString::fromLatin1(kRuleTags[k]) + QLatin1Char('>');
        for (const tTZRule& r : file.rules[k])
            out << QStringLiteral("%1%2,%3,%4,%5")
                       .arg(r.rInvert ? QStringLiteral("!") : QString())
                       .arg(r.rStartYear).arg(r.rMonth).arg(r.rDay)
                       .arg(RuleHourText(r.rHour));
        out << QLatin1String("</") + QString::fromLatin1(kRuleTags[k]) + QLatin1Char('>');
    }
    return out;
}

} // namespace ortolan
