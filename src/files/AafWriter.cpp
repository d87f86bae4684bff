/*
 * Writes a chart slot as chart-file records. These are the chart line, the location line with its
 * zone part, the optional zone name, comment, source and note, and in chart form the positions,
 * relocation places and stored events. WriteAAF first passes the input through AafStorable, so the
 * person, place, country, zone name, note, comment and place texts are written in cleaned form.
 * Stored events are copied as their lines.
 */
#include "AafWriter.h"

#include "AafStorable.h"

#include "core/Bodies.h"
#include "core/CoordText.h"
#include "core/DateText.h"
#include "core/Lang.h"
#include "core/ProgramVersion.h"
#include "core/TimeText.h"
#include "core/ZodiacText.h"
#include "core/ZoneText.h"

#include <QRegularExpression>

#include <cstdlib>

namespace ortolan {

namespace {

const char* const kKindCodes[] = {"m,", "f,", "o,", "e,", "ko,"};
const char* const kHouseCodes[] = {"PL", "GO", "RE", "CA", "PO", "EA"};

QString OrStar(const QString& text) { return text.isEmpty() ? QStringLiteral("*") : text; }

QString ChartLine(bool eventForm, const tChartInput& in, const tTextContext& ctx) {
    QString line = eventForm ? QStringLiteral("#SUB1_EV:") : QStringLiteral("#A93:");
    // An empty name is written as "*": the reader skips empty fields.
    const QString person = in.person.trimmed();
    // An empty name, or one that starts with ",", gets "*" in front so the name field is not
    // empty. A name without a comma gets "*," so a first-name field is still written.
    line += (person.startsWith(QLatin1Char(',')) || person.isEmpty() ? QStringLiteral("*") : QString()) + person + ",";
    if (!person.contains(QLatin1Char(',')))
        line += QStringLiteral("*,");
    // A kind outside 0 to 4 writes no kind field; each code carries its own trailing comma.
    if (in.kind >= 0 && in.kind < 5)
        line += QLatin1String(kKindCodes[in.kind]);
    line += NormalizeDateFileText(ctx, in.date) + ",";
    line += in.time.trimmed().isEmpty() ? QStringLiteral("*") : NormalizeTimeFileText(ctx, in.time);
    line += "," + OrStar(in.place) + "," + OrStar(in.country);
    return line;
}

QString SourceKey(const char* prefix, int n) {
    // 3 gives prefix + "03", and 10 gives prefix + "10".
    return n == 10 ? QString::fromLatin1(prefix) + "10" : QString::fromLatin1(prefix) + "0" + QString::number(n);
}

void WritePositions(QStringList& lines, const tChartList& planets) {
    QString line = QStringLiteral("#LPOS:");
    const int bodies = std::min(int(planets.size()), kBodyCount);
    // The line breaks after indices 3, 7, 11 and so on, counted over skipped bodies too. The
    // following lines carry no "#LPOS:" tag.
    for (int i = 0; i < bodies; ++i) {
        const tPlanet& p = planets[size_t(i)];
        if (!p.Valid)
            continue;
        line += BodyShortCode(p.PlanetNo) + AafPosition(p.PlanetPos);
        if (i != bodies - 1)
            line += ",";
        if ((i + 1) % 4 == 0) {
            lines << line;
            line.clear();
        }
    }
    lines << line;
}

void WriteHouses(QStringList& lines, const tChartList& planets, int houseSystem) {
    // Without the full chart list no angle or house record is written.
    if (planets.size() < size_t(kChartListSize))
        return;
    const auto cusp = [&](int n) { return AafPosition(planets[size_t(kAscendantPos + n - 1)].PlanetPos); };
    lines << "#LPOS:AC" + cusp(1) + ",MC" + AafPosition(planets[kMidheavenPos].MCPos);
    // A system outside 0 to 5 is written as code 0. Only code 5 writes cusps 1 and 10; the others
    // give "*" there.
    const int system = houseSystem >= 0 && houseSystem < 6 ? houseSystem : 0;
    const bool equal = system == 5;
    lines << QStringLiteral("#HPOS:") + kHouseCodes[system] + ",";
    lines << (equal ? cusp(1) + "," : QStringLiteral("*,")) + cusp(2) + "," + cusp(3) + ",";
    lines << (equal ? cusp(10) + "," : QStringLiteral("*,")) + cusp(11) + "," + cusp(12);
}

} // namespace

void WriteAafPositions(QStringList& lines, const tChartList& planets, int houseSystem, bool withHouses) {
    WritePositions(lines, planets);
    if (withHouses)
        WriteHouses(lines, planets, houseSystem);
}
QString AafHeaderLine() { return QStringLiteral("#: Created by ") + ProgramNameAndVersion(); }

QString AafPosition(double longitude) { return ZodiacText(longitude, false, false, true, true); }

QString AafZonePart(const QString& zoneText, int dstCode) {
    if (zoneText == QLatin1String("L"))
        return QStringLiteral("*,L");
    const int zone = ParseZoneText(zoneText);
    int standard;
    QString dst;
    // Zones are in hours-and-minutes form. For zone 200 with code 3, 200 - 30 = 170 has 70
    // minutes, so another 40 is taken off. That gives 130 and "1he30,h".
    if (dstCode == 3) {
        dst = QStringLiteral("h");
        standard = zone - 30;
        if (std::abs(standard) % 100 >= 60)
            standard -= 40;
    } else {
        dst = QString::number(dstCode);
        standard = zone - 100 * dstCode;
    }
    // The sign goes into the letters: -530 gives "5hw30", and 530 gives "5he30".
    const int a = std::abs(standard);
    return QString::number(a / 100) + (standard < 0 ? "hw" : "he") + TwoDigits(a % 100) + "," + dst;
}

void WriteAAF(QStringList& lines, bool eventForm, const tAafWriteSource& source, const tTextContext& ctx,
              const tLangData& lang) {
    // Only texts the reader gives back the same are written (the callers
    // name the replaced ones first).
    const tAafStorable storable = AafStorable(*source.input, eventForm ? nullptr : source.collections);
    const tChartInput& in = storable.input;
    lines << ChartLine(eventForm, in, ctx);
    lines << "#B93:*," + NormalizeCoordFileText(ctx, in.lat, false, kDegreeSign) + "," +
                 NormalizeCoordFileText(ctx, in.lon, true, kDegreeSign) + "," + AafZonePart(in.tz.trimmed(), in.dstState);
    if (!in.tzname.isEmpty())
        lines << "#ZNAM:" + in.tzname;
    if (!in.comment.isEmpty()) {
        // Each comment line becomes its own file line; only the first one carries "#COM:".
        QStringList commentLines = in.comment.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        commentLines.first().prepend(QStringLiteral("#COM:"));
        lines << commentLines;
    }
    // Source 0 writes no record; both texts come from the language data.
    if (in.source != 0)
        lines << "#SRC:" + LangText(lang, SourceKey("SSrc", in.source)) + "," + LangText(lang, SourceKey("LSrc", in.source));
    if (!in.via.isEmpty())
        lines << "#VIA:" + in.via;
    if (eventForm)
        return;

    // Houses are written only when a time was typed.
    if (source.planets)
        WriteAafPositions(lines, *source.planets, source.houseSystem, !in.time.trimmed().isEmpty());
    if (!source.collections)
        return;
    for (const tRelocPlace& p : storable.collections.places) {
        lines << "#SUB1_OH:^,^,^,^,^," + p.place + "," + OrStar(p.country);
        lines << "#B93:^," + NormalizeCoordFileText(ctx, p.lat, false, kDegreeSign) + "," +
                     NormalizeCoordFileText(ctx, p.lon, true, kDegreeSign) + ",^,^";
    }
    // Events come from the caller's collections, not from the cleaned copy.
    for (const tStoredEvent& e : source.collections->events)
        lines << e.lines;
}

} // namespace ortolan
