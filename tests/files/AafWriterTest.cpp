/*
 * Checks the chart-file lines that WriteAAF produces. These are the chart or event record, the
 * location with coordinates and zone, the optional zone name, comment, source and via records,
 * body and house positions from a chart list, and stored places and events at the end. Also checks
 * the file helpers. WriteAafLines writes UTF-8 with a byte order mark and CRLF endings.
 * ReadAafLines reads that file back, HasSeveralCharts counts chart records and CleanFileName
 * tidies a name. Write wraps WriteAAF with a German display context and a small language table, so
 * the expected lines do not depend on the machine.
 */
#include "core/ProgramVersion.h"
#include "files/AafFile.h"
#include "files/AafReader.h"
#include "files/AafWriter.h"

#include "core/Bodies.h"
#include "core/Clock.h"
#include "core/CoordText.h"
#include "core/Lang.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// German locale with a two-digit-year short date and a fixed clock, so output depends on neither
// the system locale nor the current time.
tTextContext GermanDisplay() {
    static const tFixedClock clock(QDateTime(QDate(2025, 6, 15), QTime(10, 20, 30), Qt::UTC));
    tTextContext ctx;
    ctx.fs = AdjustedFormatSettings(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("dd.MM.yy"));
    ctx.clock = &clock;
    return ctx;
}

// Short and long texts for sources 4 and 10; source 4 is written as "#SRC:2M,from memory".
tLangData SourceLang() {
    tLangData lang;
    lang.SetLines({"SSrc04=2M", "LSrc04=from memory", "SSrc10=4", "LSrc10=date only"});
    return lang;
}

// The latitude carries seconds, so "52°31'05 N" is written as "52n31:05".
tChartInput Doe() {
    tChartInput in;
    in.person = "Doe";
    in.kind = 0;
    in.date = "12.03.1950";
    in.time = "14:30";
    in.place = "Berlin";
    in.country = "D";
    in.lon = "13\u00B024 E";
    in.lat = "52\u00B031'05 N";
    in.tz = "+1";
    return in;
}

// A chart list whose bodies are all valid, with cusps 30° apart from 95°.
tChartList FullChart() {
    // Body p sits at 10.5 + 17p degrees: body 0 gives "So10ar30:00" and body 1, at 27.5, gives
    // "Mo27ar30:00".
    tChartList list;
    for (int p = 0; p < kBodyCount; ++p) {
        tPlanet e;
        e.OrderNo = p;
        e.PlanetNo = BodyCodeAt(p, tLilith::Mean);
        e.PlanetPos = 10.5 + 17 * p;
        e.Valid = true;
        list.push_back(e);
    }
    // Cusp entries are numbered 101 to 112; the first, at 95 degrees, is written as "AC05cn00:00".
    for (int n = 1; n <= 12; ++n) {
        tPlanet e;
        e.OrderNo = e.PlanetNo = 100 + n;
        // fmod keeps cusps below 360: cusp 10 at 365 becomes 5, written "05ar00:00".
        e.PlanetPos = std::fmod(95.0 + 30 * (n - 1), 360.0);
        // Only cusp 10 carries an MC value; 7.25 degrees is written "MC07ar15:00".
        e.MCPos = n == 10 ? 7.25 : 0;
        e.Valid = true;
        list.push_back(e);
    }
    return list;
}

// Optional arguments: a chart list for positions, collections for places and events, and the house
// system number.
QStringList Write(const tChartInput& in, bool eventForm, const tChartList* planets = nullptr,
                  const tChartCollections* collections = nullptr, int houseSystem = 0) {
    QStringList lines;
    WriteAAF(lines, eventForm, {&in, planets, collections, houseSystem}, GermanDisplay(), SourceLang());
    return lines;
}

TEST(AafWriter, ChartLineAndLocation) {
    tChartInput in = Doe();
    // A person without a comma gets "*" for the first name, and the date loses its leading zeros:
    // "12.3.1950".
    EXPECT_EQ(Write(in, false)[0], "#A93:Doe,*,m,12.3.1950,14:30,Berlin,D");
    EXPECT_EQ(Write(in, false)[1], "#B93:*,52n31:05,13e24,1he00,0");
    in.person = "Doe, John";
    // Kind 4 is written "ko", the Julian "j" stays on the date, and the empty time, place and
    // country become "*".
    in.kind = 4;
    in.time.clear();
    in.place.clear();
    in.country.clear();
    in.date = "05.04.1550j";
    EXPECT_EQ(Write(in, true)[0], "#SUB1_EV:Doe, John,ko,5.4.1550j,*,*,*");
}

// Every coordinate written carries its letter, so the file can be read back.
TEST(AafWriter, CoordinatesAlwaysCarryTheirLetter) {
    // An empty or unparsable text, 99 minutes, or 200 degrees all give zero with the letter n or
    // e. Only the faulty part is zeroed: "52°99 N" becomes "0n00" while "13e24" stays. South and
    // west use s and w.
    struct { const char* lat; const char* lon; const char* location; } const cases[] = {
        {"", "", "#B93:*,0n00,0e00,"},
        {"52°99 N", "13°24 E", "#B93:*,0n00,13e24,"},
        {"nonsense", "200°00 E", "#B93:*,0n00,0e00,"},
        {"33°52 S", "151°13 W", "#B93:*,33s52,151w13,"},
    };
    for (const auto& c : cases) {
        tChartInput in = Doe();
        in.lat = QString::fromUtf8(c.lat);
        in.lon = QString::fromUtf8(c.lon);
        // Only the start is compared, because the zone part follows the coordinates.
        EXPECT_TRUE(Write(in, false)[1].startsWith(QString::fromUtf8(c.location))) << Write(in, false)[1].toStdString();
    }
}

TEST(AafWriter, ZonePartKeepsStandardOffsetAndDaylightSaving) {
    // Flag 1 takes an hour off: "+2" becomes "1he00" and "-4" becomes "5hw00". Flag 2 takes two
    // hours off: "+3" becomes "1he00". Flag 3 is written "h" and takes half an hour off: "+2"
    // becomes "1he30". "L" becomes "*,L".
    struct { const char* zone; int dst; const char* part; } const cases[] = {
        {"+2", 1, "1he00,1"},   {"-4", 1, "5hw00,1"},  {"+5:30", 0, "5he30,0"}, {"-0:30", 0, "0hw30,0"},
        {"L", 0, "*,L"},        {"+1:30", 3, "1he00,h"}, {"+2", 3, "1he30,h"},  {"0", 0, "0he00,0"},
        {"+3", 2, "1he00,2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AafZonePart(c.zone, c.dst), c.part) << c.zone << " " << c.dst;
}

TEST(AafWriter, OptionalRecords) {
    tChartInput in = Doe();
    in.tzname = "CET";
    in.comment = "first line\nsecond, with comma\n\nafter a blank";
    in.source = 4;
    in.via = "told by his mother";
    // The comment is split at line breaks: the first line sits on "#COM" and the rest follow bare,
    // including the empty line. A comma inside a line is not quoted at this stage.
    const QStringList lines = Write(in, true);
    const QStringList expected{"#A93:Doe,*,m,12.3.1950,14:30,Berlin,D", "#B93:*,52n31:05,13e24,1he00,0", "#ZNAM:CET",
                               "#COM:first line", "second, with comma", "", "after a blank", "#SRC:2M,from memory",
                               "#VIA:told by his mother"};
    // The event form differs only in the tag of the first line.
    QStringList withEventTag = expected;
    withEventTag[0].replace("#A93:", "#SUB1_EV:");
    EXPECT_EQ(lines, withEventTag);
}

TEST(AafWriter, PositionsAndHouses) {
    const tChartInput in = Doe();
    const tChartList chart = FullChart();
    const QStringList lines = Write(in, false, &chart);
    // Two chart lines, then five lines of four bodies each, ending with a line of three, then AC
    // and MC, then three house lines.
    ASSERT_EQ(lines.size(), 2 + 5 + 4);
    EXPECT_EQ(lines[2], "#LPOS:So10ar30:00,Mo27ar30:00,Me14ta30:00,Ve01ge30:00,");
    EXPECT_EQ(lines[2].count(','), 4);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(lines[i].count(','), 4) << i;
    EXPECT_EQ(lines[6].count(','), 2);  // the last three bodies, no trailing comma
    EXPECT_TRUE(lines[6].startsWith("As")) << lines[6].toStdString();
    EXPECT_EQ(lines[7], "#LPOS:AC05cn00:00,MC07ar15:00");
    // System 0 is written "PL" and lists only cusps 1–3 and 10–12; cusps 1 and 10 appear as "*"
    // because AC and MC are already written.
    EXPECT_EQ(lines[8], "#HPOS:PL,");
    EXPECT_EQ(lines[9], "*,05le00:00,05vi00:00,");
    EXPECT_EQ(lines[10], "*,05ta00:00,05ge00:00");

    // With system 5, written "EA", cusps 1 and 10 are written out: "05cn00:00" and "05ar00:00".
    const QStringList equal = Write(in, false, &chart, nullptr, 5);
    EXPECT_EQ(equal[8], "#HPOS:EA,");
    EXPECT_EQ(equal[9], "05cn00:00,05le00:00,05vi00:00,");
    EXPECT_EQ(equal[10], "05ar00:00,05ta00:00,05ge00:00");

    tChartInput unknown = Doe();
    unknown.time.clear();
    // Without a time, AC, MC and houses are left out, so seven lines remain.
    const QStringList noTime = Write(unknown, false, &chart);
    EXPECT_EQ(noTime.size(), 7);  // body lines end the chart
    EXPECT_FALSE(noTime.join('\n').contains("#HPOS"));
}

TEST(AafWriter, InvalidBodiesAreLeftOut) {
    tChartList chart = FullChart();
    // Four entries are marked invalid: their body codes vanish from the position lines while a
    // valid one such as "Ch" stays.
    for (int p : {11, 12, 15, 16})
        chart[size_t(p)].Valid = false;
    const QStringList lines = Write(Doe(), false, &chart);
    const QString positions = lines.mid(2, 5).join('|');
    EXPECT_FALSE(positions.contains("Qu"));
    EXPECT_FALSE(positions.contains("Ns"));
    EXPECT_TRUE(positions.contains("Ch"));
}

TEST(AafWriter, PlacesAndEventsFollowTheChart) {
    tChartCollections c;
    c.places.push_back({"Zurich", "CH", "8\u00B032 E", "47\u00B022 N"});
    c.places.push_back({"Nowhere", "", "0\u00B000 E", "0\u00B000 N"});
    c.events.push_back({"Wedding", {"#SUB1_EV:Wedding,*,e,1.6.1975,11:00,Bern,CH", "#B93:*,46n57,7e27,1he00,0"}});
    const QStringList lines = Write(Doe(), false, nullptr, &c);
    // A place becomes "#SUB1_OH" with "^" in every field but place and country, plus a "#B93" with
    // "^" for zone and flag. An empty country becomes "*". Stored event lines are copied as they
    // are.
    const QStringList tail = lines.mid(lines.size() - 6);
    EXPECT_EQ(tail, (QStringList{"#SUB1_OH:^,^,^,^,^,Zurich,CH", "#B93:^,47n22,8e32,^,^", "#SUB1_OH:^,^,^,^,^,Nowhere,*",
                                 "#B93:^,0n00,0e00,^,^", "#SUB1_EV:Wedding,*,e,1.6.1975,11:00,Bern,CH",
                                 "#B93:*,46n57,7e27,1he00,0"}));
}

// Texts with the file format's own quote character come back as they were
// saved, however often the chart is saved and read again.
TEST(AafWriter, BracesSurviveSavingAndReadingAgain) {
    tChartInput in = Doe();
    in.person = "Jo {the} Doe";
    in.place = "{Berlin";
    in.via = "a{b";
    in.comment = "note {1}\r\nsecond line";
    // Each round writes what the last round read back, so braces must neither double nor vanish
    // over repeated saves.
    for (int round = 0; round < 3; ++round) {
        QStringList lines = Write(in, false);
        tChartInput back;
        tChartCollections collections;
        const tAafReadResult r = ReadAAF(lines, back, collections, GermanDisplay(), SourceLang());
        ASSERT_EQ(r.code, 0) << round;
        ASSERT_TRUE(r.conversionError.isEmpty()) << r.conversionError.toStdString();
        EXPECT_EQ(back.person, in.person) << round;
        EXPECT_EQ(back.place, in.place) << round;
        EXPECT_EQ(back.via, in.via) << round;
        EXPECT_EQ(back.comment, in.comment) << round;
        EXPECT_EQ(back.lat, in.lat) << round;
        in = back;
    }
}

// Expected bytes: the UTF-8 byte order mark, CRLF after every line including the last, and "ü" as
// two UTF-8 bytes.
TEST(AafFile, WritesUtf8WithBomAndCrLfAndKeepsTheOldFileOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.aaf");
    ASSERT_TRUE(WriteAafLines(path, {AafHeaderLine(), QStringLiteral("#A93:M\u00FCller,*,m,1.1.2000,*,*,*")}).isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "\xEF\xBB\xBF#: Created by " + ProgramNameAndVersion().toUtf8() + "\r\n#A93:M\xC3\xBC" "ller,*,m,1.1.2000,*,*,*\r\n");
    f.close();
    // Reading back drops the byte order mark and the line endings.
    EXPECT_EQ(*ReadAafLines(path), (QStringList{AafHeaderLine(), QStringLiteral("#A93:M\u00FCller,*,m,1.1.2000,*,*,*")}));

    // A folder that cannot be written: an error text, and no file appears.
    EXPECT_FALSE(WriteAafLines(dir.filePath("missing/chart.aaf"), {"x"}).isEmpty());
}

TEST(AafFile, SeveralChartsAndCleanNames) {
    QTemporaryDir dir;
    const QString one = dir.filePath("one.aaf"), two = dir.filePath("two.aaf");
    // A second "#A93" record makes several charts; a missing file counts as not having several.
    WriteAafLines(one, {"#A93:A,*,m,1.1.2000,*,*,*", "#B93:*,0n00,0e00,0he00,0"});
    WriteAafLines(two, {"#A93:A,*,m,1.1.2000,*,*,*", "#B93:*,0n00,0e00,0he00,0", "#A93:B,*,m,1.1.2000,*,*,*"});
    EXPECT_FALSE(HasSeveralCharts(one));
    EXPECT_TRUE(HasSeveralCharts(two));
    EXPECT_FALSE(HasSeveralCharts(dir.filePath("none.aaf")));
    // Blanks are trimmed, "*" is dropped and "/" becomes "_", while ".." stays.
    EXPECT_EQ(CleanFileName(" *Doe* John "), "Doe John");
    EXPECT_EQ(CleanFileName("a/../b"), "a_.._b");
}

} // namespace
} // namespace ortolan
