/*
 * Tests the group list and the chart exchange built on it. tGroup stores members relative to its
 * root when they lie below it, and WriteGroupFile and ReadGroupFile round-trip that list.
 * ImportChartCollection splits a multi-chart file into one file per chart through tImportWriter,
 * which picks names free both on disk and in the group. Quick*Chart conversion is checked column
 * by column in both directions. ExportGroup is checked by exporting members, importing the result
 * again and comparing the chart fields read back. Each test works in its own QTemporaryDir.
 */
#include "core/ProgramVersion.h"
#include "AafTestSupport.h"

#include "core/Codepage.h"
#include "files/AafCollection.h"
#include "files/AafFile.h"
#include "files/GroupExchange.h"
#include "files/GroupFile.h"
#include "files/ImportWriter.h"
#include "files/QuickChart.h"
#include "files/TextLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace ortolan::test {
namespace {

// Writes raw bytes so a file can be placed exactly as another program would leave it, without the
// code page handling under test; a failed open returns from this helper only, so the calling test
// goes on and fails at a later check.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads through the program's own reader; an unreadable file becomes the single line
// "<unreadable>", so a comparison fails with a visible value instead of an empty list.
QStringList Lines(const QString& path) { return ortolan::ReadAafLines(path).value_or(QStringList{QStringLiteral("<unreadable>")}); }

TEST(GroupTest, EntriesBelowTheRootAreRelativeOthersFullAndNoneTwice) {
    // The root ends with a slash; entries below it are stored with the root prefix removed, as the
    // expected Entries() shows.
    tGroup group(QStringLiteral("/data/"));
    EXPECT_TRUE(group.Add(QStringLiteral("/data/clients/Doe.aaf")));
    // Add returns false for an entry already present and leaves the list unchanged.
    EXPECT_FALSE(group.Add(QStringLiteral("/data/clients/Doe.aaf")));
    EXPECT_FALSE(group.Add(QStringLiteral("/data/CLIENTS/doe.aaf")));  // same entry by the list's comparison
    EXPECT_TRUE(group.Add(QStringLiteral("/elsewhere/Smith.aaf")));
    // Insertion order is kept: the relative entry comes first, and the path outside the root stays
    // absolute.
    EXPECT_EQ(group.Entries(), (QStringList{"clients/Doe.aaf", "/elsewhere/Smith.aaf"}));
    // Remove takes entries in their stored, relative form.
    group.Remove({QStringLiteral("clients/Doe.aaf")});
    EXPECT_EQ(group.Entries(), QStringList{"/elsewhere/Smith.aaf"});

    // GroupMemberPath resolves a relative entry against the root and returns an absolute one
    // unchanged.
    EXPECT_EQ(GroupMemberPath(QStringLiteral("Doe.aaf"), QStringLiteral("/data/")), QStringLiteral("/data/Doe.aaf"));
    EXPECT_EQ(GroupMemberPath(QStringLiteral("/x/Doe.aaf"), QStringLiteral("/data/")), QStringLiteral("/x/Doe.aaf"));
}

TEST(GroupTest, GroupFileRoundTripKeepsOrderAndCodePage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.olg"));
    // The entries are out of alphabetical order and mix relative, absolute and non-ASCII names, so
    // the round trip must keep both order and characters.
    const QStringList entries{QStringLiteral("b/M\u00FCller.aaf"), QStringLiteral("a/Doe.aaf"), QStringLiteral("/abs/Z.aaf")};
    ASSERT_EQ(WriteGroupFile(path, entries), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("M\xFCller"));  // 8-bit code page, no byte-order mark
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Reading gives back the same list in the same order.
    EXPECT_EQ(ReadGroupFile(path), entries);
    // A missing group file gives an empty optional rather than an empty list.
    EXPECT_FALSE(ReadGroupFile(dir.filePath(QStringLiteral("missing.olg"))).has_value());

    // A name the code page cannot hold is kept through UTF-8 with a mark.
    const QStringList greek{QStringLiteral("\u03A3\u03C9.aaf")};
    // Writing again to the same path replaces the earlier list, as the read-back shows.
    ASSERT_EQ(WriteGroupFile(path, greek), QString());
    EXPECT_EQ(ReadGroupFile(path), greek);
}

// Each case pairs a chart line with the name SplitChartName derives: the first two comma fields
// joined by a comma, a "*" field dropped, and characters such as / ? < > : " | removed, so "Eve
// <x>: "y" |z" becomes "Eve x y z".
TEST(AafSplitTest, ChartNamesFollowTheNameRules) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"#A93:Doe,*,m,12.3.1950,14:30,Berlin,D", "Doe"},
        {"#A93:Doe, John,m,12.3.1950,14:30,Berlin,D", "Doe, John"},
        {"#A93:*,Doe,m,1.1.2000,*,X,Y", "Doe"},
        {"#A93:A/B?C,*,m,1.1.2000,*,X,Y", "ABC"},
        {"#A93:Eve <x>: \"y\" |z,*,e,1.1.2000,*,X,Y", "Eve x y z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitChartName(QString::fromUtf8(c.line)), QString::fromUtf8(c.name)) << c.line;
    // A name written as UTF-8 and read as 8-bit is repaired.
    EXPECT_EQ(SplitChartName(DecodeWindows1252("#A93:M\xC3\xBCller,*,m,1.1.2000,*,X,Y")), QStringLiteral("M\u00FCller"));
}

// A collection as another program writes it: a header, LF line ends, its
// own records, charts of the same name.
const QByteArray kStarsCollection =
    "#: Exported by AstroOther 7.2\n"
    "#: three charts\n"
    "#A93:Einstein,Albert,m,14.3.1879,11:30,Ulm,D\n"
    "#B93:*,48n24,9e59,0he40,0\n"
    "#LPOS:so23pi30,mo14sg31,me03ar09\n"
    "#A93:Curie,Marie,w,7.11.1867,12:00,Warsaw,PL\n"
    "#B93:*,52n15,21e00,1he24,0\n"
    "#A93:Einstein,Albert,m,14.3.1879,11:30,Ulm,D\n"
    "#B93:*,48n24,9e59,0he40,0\n"
    "#ZNAM:LMT\n"
    "#A93:Bohr,*,m,7.10.1885,*,Copenhagen,DK\n"
    "#B93:*,55n41,12e34,0he50,0\n";

TEST(GroupImportTest, MultiChartFileIsSplitIntoAFolderBesideIt) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("stars.aaf"));
    WriteBytes(source, kStarsCollection);
    // The group root is the temporary folder, so entries in the new folder are stored relative, as
    // "stars/...".
    tGroup group(dir.path() + "/");
    const tImportResult result = ImportChartCollection(source, group);
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(result.charts, 4);  // four chart runs written, the later Einstein under a free name
    // The target folder is named after the source file without its extension and lies beside it.
    EXPECT_EQ(result.targetDir, dir.path() + "/stars/");
    // Entries follow the order of the charts in the source, and the second Einstein carries the
    // suffix " (2)".
    EXPECT_EQ(group.Entries(), (QStringList{"stars/Einstein,Albert.aaf", "stars/Curie,Marie.aaf",
                                            "stars/Einstein,Albert (2).aaf", "stars/Bohr.aaf"}));
    // renamed lists each chart written under a name other than its own, as "old -> new".
    EXPECT_EQ(result.renamed, QStringList{"Einstein,Albert.aaf -> Einstein,Albert (2).aaf"});
    // QDir::Hidden is included so that any hidden file left in the folder would also be counted;
    // exactly four files must be there.
    EXPECT_EQ(QDir(result.targetDir).entryList(QDir::Files | QDir::Hidden).size(), 4);
    // The header comments of the source are not copied: each file starts at its #A93 line and
    // holds the lines up to the next #A93.
    EXPECT_EQ(Lines(result.targetDir + "Einstein,Albert.aaf"),
              (QStringList{"#A93:Einstein,Albert,m,14.3.1879,11:30,Ulm,D", "#B93:*,48n24,9e59,0he40,0",
                           "#LPOS:so23pi30,mo14sg31,me03ar09"}));
    // The second Einstein keeps its own #ZNAM line, so trailing records stay with the chart they
    // follow.
    EXPECT_EQ(Lines(result.targetDir + "Einstein,Albert (2).aaf"),
              (QStringList{"#A93:Einstein,Albert,m,14.3.1879,11:30,Ulm,D", "#B93:*,48n24,9e59,0he40,0", "#ZNAM:LMT"}));
    // A chart whose second name field is "*" is named by its first field alone.
    EXPECT_EQ(Lines(result.targetDir + "Bohr.aaf").first(), QStringLiteral("#A93:Bohr,*,m,7.10.1885,*,Copenhagen,DK"));

    // No chart line: nothing written; a missing file is an error.
    WriteBytes(dir.filePath(QStringLiteral("empty.aaf")), "#: nothing here\n");
    EXPECT_EQ(ImportChartCollection(dir.filePath(QStringLiteral("empty.aaf")), group).charts, 0);
    // A source that does not exist gives a non-empty error.
    EXPECT_FALSE(ImportChartCollection(dir.filePath(QStringLiteral("none.aaf")), group).error.isEmpty());
}

// The writer of an import takes a name that is free in the folder and in the
// group: an entry of the group whose file is gone keeps its name, and no
// temporary file stays behind.
TEST(GroupImportTest, TheWriterChoosesANameFreeInFolderAndGroup) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/in/";
    ASSERT_TRUE(QDir().mkpath(target));
    tGroup group(dir.path() + "/");
    // The group lists Doe.aaf although no file exists; the writer still treats the name as taken.
    group.Add(target + "Doe.aaf");  // listed, but its file is not there
    // Only the extension's case differs from "Doe (2).aaf", yet the name counts as taken, so the
    // writer moves on to "Doe (3)".
    WriteBytes(target + "Doe (2).AAF", "someone else's");
    tImportWriter writer(target, group);
    // Write returns an empty string on success.
    EXPECT_EQ(writer.Write(QStringLiteral("Doe"), {QStringLiteral("#A93:Doe,*,m,1.1.2000,*,X,Y")}), QString());
    // A name made only of blanks and removed characters falls back to "Unnamed".
    EXPECT_EQ(writer.Write(QStringLiteral(" <?> "), {QStringLiteral("#A93:,*,m,1.1.2000,*,X,Y")}), QString());
    EXPECT_EQ(writer.Charts(), 2);
    // Only the Doe chart appears in Renamed; the fallback to Unnamed is not reported as a rename.
    EXPECT_EQ(writer.Renamed(), QStringList{"Doe.aaf -> Doe (3).aaf"});
    QStringList files = QDir(target).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{"Doe (2).AAF", "Doe (3).aaf", "Unnamed.aaf"}));
    // New entries follow the listed Doe.aaf in write order and are stored relative to the group
    // root.
    EXPECT_EQ(group.Entries(), (QStringList{"in/Doe.aaf", "in/Doe (3).aaf", "in/Unnamed.aaf"}));

    // A folder that cannot be written is named with its cause.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner);
    // access() tests the effective permission, so the assertions run only where the folder really
    // refuses writes.
    if (::access(QFile::encodeName(target).constData(), W_OK) != 0) {  // root may write anyway
        const QString error = writer.Write(QStringLiteral("Late"), {QStringLiteral("#A93:Late,*,m,1.1.2000,*,X,Y")});
        // The error begins with the full path of the file it tried to write, then ": " and the
        // cause.
        EXPECT_TRUE(error.startsWith(target + "Late.aaf: ")) << error.toStdString();
        // The cause must be a real one, not a text containing "Unknown".
        EXPECT_FALSE(error.contains(QStringLiteral("Unknown"))) << error.toStdString();
    }
    // Write permission is restored so that QTemporaryDir can remove the folder when the test ends.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Columns: name 1-23, month 24-26, day 28-29, year 32-35, time 36-43, AM/PM
// 45-46, zone name 48-50, zone 51-56, longitude 57-65, latitude 67-74,
// place 76-100.
QString QckLine(const QString& name, const char* month, const char* day, const char* year, const char* time,
                const char* ampm, const char* zoneName, const char* zone, const char* lon, const char* lat,
                const QString& place) {
    return name.leftJustified(23, QLatin1Char(' '), true) + month + " " + day + ", " + year + time + " " + ampm + " " +
           QString::fromLatin1(zoneName).leftJustified(3) + zone + lon + "\"" + lat + "\"" + place.leftJustified(25, ' ', true) +
           " ";
}

TEST(QuickChartImportTest, ColumnRules) {
    const struct {
        QString line;
        const char* chart;
        const char* location;
        const char* zoneName;
    } cases[] = {
        {QckLine("Doe, John", "MAR", "12", "1950", "02:30:00", "PM", "CET", "-01:00", "013E24:00", "52N31:00", "Berlin,D"),
         "#A93:Doe, John,e,12.3.1950,14:30,Berlin,D", "#B93:*,52n31,013e24,01e00,0", "CET"},
        {QckLine("Noon", "JAN", "01", "2000", "12:00:00", "AM", "", "+05:00", "074W00:30", "40N42:15", "New York"),
         "#A93:Noon,*,e,1.1.2000,12:00,New York,*", "#B93:*,40n42:15,074w00:30,05w00,0", ""},
        {QckLine("Late", "DEC", "31", "1999", "11:59:59", "PM", "IST", "-05:30", "077E12:00", "28N36:00", ""),
         "#A93:Late,*,e,31.12.1999,23:59:59,*,*", "#B93:*,28n36,077e12,05e30,0", "IST"},
        {QckLine("Odd month", "Mar", "05", "1900", "09:05:00", "AM", "", "-01:00", "013E24:00", "52N31:00", "X"),
         "#A93:Odd month,*,e,5.1.1900,09:05,X,*", "#B93:*,52n31,013e24,01e00,0", ""},
    };
    // Each conversion yields five lines: a comment naming the program, the #A93 chart line with
    // kind e, the #B93 location, the #ZNAM zone name (empty for a blank column) and a closing
    // empty line.
    for (const auto& c : cases) {
        const auto chart = QuickChartLineToAaf(c.line);
        ASSERT_TRUE(chart.has_value()) << c.line.toStdString();
        ASSERT_EQ(chart->lines.size(), 5);
        EXPECT_EQ(chart->lines[0], "#: Converted from Quick*Chart by " + ProgramNameAndVersion());
        // PM adds twelve hours to the time, and seconds are kept only when they are not zero.
        // "Berlin,D" splits into place and country, while an empty place column gives "*" for
        // both. An offset of -01:00 becomes 01e00 and +05:00 becomes 05w00.
        EXPECT_EQ(chart->lines[1], QString::fromLatin1(c.chart));
        // The coordinate keeps its leading zeros from the column; both forms read alike.
        EXPECT_EQ(chart->lines[2], QString::fromLatin1(c.location));
        EXPECT_EQ(chart->lines[3], "#ZNAM:" + QString::fromLatin1(c.zoneName));
        EXPECT_EQ(chart->lines[4], QString());
    }
    // The marks some writers leave in the line are removed before the columns are read.
    const QString marked = QckLine("Marked", "FEB", "02", "1960", "03:00:00", "AM", "", "-01:00", "013E24:00",
                                   "52N31:00", "Y")
                               .insert(10, QStringLiteral("=\"'"));
    // Inserting at position 10 shifts every later column three places right, so the date and time
    // read correctly only once the marks are gone.
    EXPECT_EQ(QuickChartLineToAaf(marked)->lines[1], QStringLiteral("#A93:Marked,*,e,2.2.1960,03:00,Y,*"));
    // Blank lines and lines without a readable day or year make no chart.
    EXPECT_FALSE(QuickChartLineToAaf(QString()).has_value());
    // A line too short to reach the day and year columns gives no chart.
    EXPECT_FALSE(QuickChartLineToAaf(QStringLiteral("short")).has_value());
}

TEST(QuickChartExportTest, ChartFileBecomesOneFixedColumnLine) {
    const struct {
        QStringList lines;
        QString expected;
    } cases[] = {
        {{"#: Created by Ortolan 4", "#A93:Doe, John,m,12.3.1950,14:30,Berlin,D", "#B93:*,52n31,13e24,1he00,0",
          "#ZNAM:CET"},
         QckLine("Doe, John", "MAR", "12", "1950", "02:30:00", "PM", "CET", "-01:00", "013E24:00", "52N31:00", "Berlin,D")},
        // No time: noon; no zone name.
        {{"#A93:Bohr,*,m,7.10.1885,*,Copenhagen,DK", "#B93:*,55n41:05,12e34:30,5hw30,0"},
         QckLine("Bohr", "OCT", "07", "1885", "12:00:00", "PM", "", "+05:30", "012E34:30", "55N41:05", "Copenhagen,DK")},
        // Daylight saving is part of the clock's offset; the zone name is cut.
        {{"#A93:Summer,*,e,1.7.1990,00:15:07,Paris,F", "#B93:*,48n51,2e21,1he00,1", "#ZNAM:CEST"},
         QckLine("Summer", "JUL", "01", "1990", "00:15:07", "AM", "CES", "-02:00", "002E21:00", "48N51:00", "Paris,F")},
        // Local mean time: the offset of the longitude.
        {{"#A93:Mean,*,m,3.4.1850,13:00,Ulm,D", "#B93:*,48n24,9e59,*,L"},
         QckLine("Mean", "APR", "03", "1850", "01:00:00", "PM", "LMT", "-00:40", "009E59:00", "48N24:00", "Ulm,D")},
        // A name longer than its columns is cut.
        {{"#A93:Bartholomew Maximilian,Alexander,m,3.4.1850,13:00,Ulm,D", "#B93:*,48n24,9e59,0he40,0"},
         QckLine("Bartholomew Maximilian,", "APR", "03", "1850", "01:00:00", "PM", "", "-00:40", "009E59:00", "48N24:00", "Ulm,D")},
    };
    // Comment lines are skipped. The name fields are joined by a comma and cut to 23 characters,
    // and a time of "*" becomes 12:00:00 PM. An east offset gets a minus sign, and a daylight flag
    // of 1 adds one hour. Coordinates gain leading zeros and ":00" seconds. For an "L" zone the
    // offset comes from the longitude: 9e59 at four minutes per degree is about 40 minutes, hence
    // -00:40 and the name LMT.
    for (const auto& c : cases)
        EXPECT_EQ(AafToQuickChartLine(c.lines), c.expected) << c.expected.toStdString();
    // Lines without an #A93 chart give an empty optional.
    EXPECT_FALSE(AafToQuickChartLine({QStringLiteral("#: no chart")}).has_value());
}

// Pairs the parsed chart fields with the result code of ReadAAF; the code stays -1 until the
// reader has run.
struct tReadBack {
    tChartInput input;
    int code = -1;
};
// Parses a chart file with the program's reader; the collections ReadAAF fills are discarded, and
// only the input fields and the code are kept.
tReadBack ReadChartFile(const QString& path) {
    tReadBack r;
    QStringList lines = Lines(path);
    tChartCollections c;
    r.code = ReadAAF(lines, r.input, c, AafContext(), AafLang()).code;
    return r;
}

TEST(GroupExportTest, QuickChartExportImportedAgainKeepsTheChart) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    // The four charts cover north and south, east and west, seconds in coordinates and time,
    // daylight saving, and an offset of 5h45.
    const QList<QStringList> charts{
        AafChart(QStringLiteral("Doe, John,m,12.3.1950,14:30,Berlin,D"), QStringLiteral("*,52n31,13e24,1he00,0"),
                 {QStringLiteral("#ZNAM:CET")}),
        AafChart(QStringLiteral("Night,*,w,2.11.1975,23:59:30,Lima,PE"), QStringLiteral("*,12s03:10,77w02:45,5hw00,0")),
        AafChart(QStringLiteral("Summer,*,m,1.7.1990,3:05,Paris,F"), QStringLiteral("*,48n51,2e21,1he00,1"),
                 {QStringLiteral("#ZNAM:CEST")}),
        AafChart(QStringLiteral("Kathmandu,*,o,9.9.2009,12:00,Kathmandu,NP"), QStringLiteral("*,27n42,85e19,5he45,0")),
    };
    QStringList entries;
    for (int i = 0; i < charts.size(); ++i) {
        const QString name = QStringLiteral("c%1.aaf").arg(i);
        ASSERT_EQ(WriteAafLines(data + name, charts[i]), QString());
        // Entries are relative names, which ExportGroup resolves against data.
        entries << name;
    }
    const QString qck = data + "out/all.qck";
    QDir().mkpath(data + "out");
    ASSERT_EQ(ExportGroup(entries, data, qck).error, QString());
    // Every exported line is a fixed 101 characters, the width QckLine builds.
    for (const QString& line : Lines(qck))
        EXPECT_EQ(line.size(), 101) << line.toStdString();

    tGroup imported(data);
    const tImportResult result = ImportChartCollection(qck, imported);
    // One chart is imported per exported line, each found in targetDir under its name plus ".aaf".
    ASSERT_EQ(result.charts, 4);
    const QStringList names{"Doe, John", "Night", "Summer", "Kathmandu"};
    for (int i = 0; i < 4; ++i) {
        const tReadBack before = ReadChartFile(data + entries[i]);
        const tReadBack after = ReadChartFile(result.targetDir + names[i] + ".aaf");
        ASSERT_EQ(after.code, 0) << names[i].toStdString();
        EXPECT_EQ(after.input.date, before.input.date);
        EXPECT_EQ(after.input.time, before.input.time);
        EXPECT_EQ(after.input.place, before.input.place);
        EXPECT_EQ(after.input.country, before.input.country);
        EXPECT_EQ(after.input.lon, before.input.lon);
        EXPECT_EQ(after.input.lat, before.input.lat);
        EXPECT_EQ(after.input.tz, before.input.tz) << names[i].toStdString();  // the clock's whole offset
        // The kind is not kept: every chart read back from Quick*Chart is an event, whatever its
        // kind before.
        EXPECT_EQ(after.input.kind, tChartInput::kEventKind);
        // Only the first three characters of the zone name survive, the width of its column.
        EXPECT_EQ(after.input.tzname, before.input.tzname.left(3));
    }
}

TEST(GroupExportTest, AafExportJoinsChartsAndStopsAtAnUnreadableMember) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    ASSERT_EQ(WriteAafLines(data + "a.aaf", AafChart(kDoeChart, kBerlinLocation)), QString());
    // The extra line of chart b is one empty line.
    ASSERT_EQ(WriteAafLines(data + "b.aaf", AafChart(QStringLiteral("Roe,*,w,1.2.1960,*,Rome,I"),
                                                     QStringLiteral("*,41n54,12e29,1he00,0"), {QString()})),
              QString());
    // c.aaf holds only a comment with a CRLF end, so it contains no chart.
    WriteBytes(data + "c.aaf", "#: only a comment\r\n");
    const QString out = data + "all.aaf";
    // Members mix relative and absolute paths, and the member without a chart is skipped without
    // an error.
    ASSERT_EQ(ExportGroup({"a.aaf", "c.aaf", data + "b.aaf"}, data, out).error, QString());
    // One export comment comes first, then each chart's #A93 and #B93 lines, each chart followed
    // by one empty line.
    EXPECT_EQ(Lines(out), (QStringList{"#: Exported from " + ProgramNameAndVersion(), "#A93:" + kDoeChart, "#B93:" + kBerlinLocation, "",
                                       "#A93:Roe,*,w,1.2.1960,*,Rome,I", "#B93:*,41n54,12e29,1he00,0", ""}));

    const QString other = data + "other.aaf";
    // A member that cannot be read makes the whole export fail.
    EXPECT_FALSE(ExportGroup({"a.aaf", "gone.aaf"}, data, other).error.isEmpty());
    // After the failure no partial output file remains.
    EXPECT_FALSE(QFile::exists(other));
}

} // namespace
} // namespace ortolan::test
