/*
 * Unit tests for ReadAafLines, driven by small files that AafChart builds from a chart field
 * string, a location field string and optional extra record lines. Table-driven cases cover chart
 * fields, coordinates, zones, daylight-saving codes, source codes and broken numbers, each run
 * under SCOPED_TRACE so a failure names its row. Many tests pass PreviousInput so they can check
 * which old fields survive a rejected or partial read. Others pass old tChartCollections to check
 * that a new chart clears them. Result codes, conversion errors and messages are checked alongside
 * the parsed input and collections.
 */
#include "AafTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace ortolan {
namespace {

using test::AafChart;
using test::kBerlinLocation;
using test::kDoeChart;
using test::PreviousInput;
using test::ReadAafLines;

// Converts to std::string so QString values can be streamed into gtest failure messages.
std::string Str(const QString& text) { return text.toStdString(); }

// The zone name record follows the chart and location records. A clean read leaves both the
// message list and the conversion error empty.
TEST(AafReader, ReadsChartRecordAfterHeaderComment) {
    const auto read = ReadAafLines(AafChart(kDoeChart, kBerlinLocation, {"#ZNAM:CET"}));
    EXPECT_EQ(read.result.code, 0);
    EXPECT_TRUE(read.result.messages.isEmpty());
    EXPECT_TRUE(read.result.conversionError.isEmpty());
    EXPECT_EQ(read.input.person, "Doe, John");
    EXPECT_EQ(read.input.kind, 0);
    EXPECT_EQ(read.input.date, "12.03.1950");
    EXPECT_EQ(read.input.time, "14:30");
    EXPECT_EQ(read.input.place, "Berlin");
    EXPECT_EQ(read.input.country, "D");
    EXPECT_EQ(read.input.lat, "52\u00B031 N");
    EXPECT_EQ(read.input.lon, "13\u00B024 E");
    EXPECT_EQ(read.input.tz, "+1");
    EXPECT_EQ(read.input.dstState, 0);
    EXPECT_EQ(read.input.tzname, "CET");
}

// One row of the chart-record table: the raw field list and the normalised input fields expected
// from it.
struct tChartFieldCase {
    const char* chart;   // fields of "#A93:"
    const char* person;
    int kind;
    const char* date;
    const char* time;
    const char* place;
    const char* country;
};

TEST(AafReader, ChartRecordVariants) {
    // A star field becomes empty, and a name with a second part that is not a star becomes "last,
    // first". Day and month are zero padded, and the date parts may be separated by dots, colons
    // or commas. The time parts may be separated by h, dots or colons, and the hour is padded, so
    // 7h05 becomes 07:05. Kind letters are case-insensitive, and x gives the same kind as e.
    const std::vector<tChartFieldCase> cases = {
        {"Doe,*,m,12.3.1950,*,Berlin,D", "Doe", 0, "12.03.1950", "", "Berlin", "D"},
        {"Doe,John,F,12.3.1950,14h30,*,*", "Doe, John", 1, "12.03.1950", "14:30", "", ""},
        {"Doe,*,o,12:3:1950,14.30,Berlin,D", "Doe", 2, "12.03.1950", "14:30", "Berlin", "D"},
        {"Doe,*,L,12,3,1950,14:30:15,Berlin,D", "Doe", 2, "12.03.1950", "14:30:15", "Berlin", "D"},
        {"Doe,*,KO,12.3.1950,14.30.15,Berlin,D", "Doe", 4, "12.03.1950", "14:30:15", "Berlin", "D"},
        {"Doe,*,e,12.3.1950,7h05,Berlin,D", "Doe", 3, "12.03.1950", "07:05", "Berlin", "D"},
        {"Doe,*,x,12.3.1950,0:00,Berlin,D", "Doe", 3, "12.03.1950", "00:00", "Berlin", "D"},
        // Dates before the calendar reform get the Julian mark.
        {"Doe,*,e,12.3.1500,*,Rome,I", "Doe", 3, "12.03.1500j", "", "Rome", "I"},
        {"Doe,*,e,14.10.1582,*,Rome,I", "Doe", 3, "14.10.1582j", "", "Rome", "I"},
        {"Doe,*,e,15.10.1582,*,Rome,I", "Doe", 3, "15.10.1582", "", "Rome", "I"},
        {"Doe,*,e,12.3.1500g,*,Rome,I", "Doe", 3, "12.03.1500g", "", "Rome", "I"},
        {"Doe,*,e,5.4.1950J,*,Rome,I", "Doe", 3, "05.04.1950j", "", "Rome", "I"},
        {"Doe,*,e,1.1.-99,*,Rome,I", "Doe", 3, "01.01.0100BCj", "", "Rome", "I"},
        {"Doe,*,m,12.3.1950,14:30,New York,USA", "Doe", 0, "12.03.1950", "14:30", "New York",
         "USA"},
    };
    // Dates up to 14.10.1582 get a j, while 15.10.1582 and explicit marks do not, and J is
    // lowercased. Year -99 is written 0100BC and marked Julian.
    for (const tChartFieldCase& c : cases) {
        const auto read = ReadAafLines(AafChart(QString::fromUtf8(c.chart), kBerlinLocation));
        SCOPED_TRACE(c.chart);
        EXPECT_EQ(read.result.code, 0);
        EXPECT_EQ(read.result.conversionError, "");
        EXPECT_EQ(read.input.person, c.person);
        EXPECT_EQ(read.input.kind, c.kind);
        EXPECT_EQ(read.input.date, c.date);
        EXPECT_EQ(read.input.time, c.time);
        EXPECT_EQ(read.input.place, c.place);
        EXPECT_EQ(read.input.country, c.country);
    }
}

// One row of the location table: the raw location fields and the expected latitude, longitude,
// zone and daylight-saving state.
struct tLocationCase {
    const char* location;  // fields of "#B93:"
    const char* lat;
    const char* lon;
    const char* tz;
    int dst;
};

TEST(AafReader, CoordinatesZonesAndDaylightSaving) {
    // The zone is hours, an optional h, a direction and minutes, with west negative. The daylight
    // code then shifts it. For example, 5hw00 with w gives -5 plus one hour, so -4 with state 1.
    // And 5he45m with h gives 5:45 plus half an hour, so +6:15 with state 3. Here 1, w and W add
    // an hour, 2 adds two, and lowercase h adds half an hour. The codes 0, M, uppercase H and
    // unknown letters add nothing. A star zone, or the code l or L, gives L.
    const std::vector<tLocationCase> cases = {
        {"*,52n31:05,13e24,1he00,0", "52\u00B031'05 N", "13\u00B024 E", "+1", 0},
        {"*,52N31,13E24.30,1he00,1", "52\u00B031 N", "13\u00B024'30 E", "+2", 1},
        {"2433353.0625,33s52,151e12,10he00,0", "33\u00B052 S", "151\u00B012 E", "+10", 0},
        {"*,40n43,74w00,5hw00,w", "40\u00B043 N", "74\u00B000 W", "-4", 1},
        {"*,52hn31,13he24,1he00,0", "52\u00B031 N", "13\u00B024 E", "+1", 0},
        {"*,40N43,74W00,5HW00,M", "40\u00B043 N", "74\u00B000 W", "-5", 0},
        {"*,34N03,118W15,8W,1", "34\u00B003 N", "118\u00B015 W", "-7", 1},
        {"*,52n31,13e24,1E,W", "52\u00B031 N", "13\u00B024 E", "+2", 1},
        {"*,19n26,99w08,5hw30,0", "19\u00B026 N", "99\u00B008 W", "-5:30", 0},
        {"*,0n00,0w30,0hw30,0", "0\u00B000 N", "0\u00B030 W", "-0:30", 0},
        {"*,51n29,0e00,0h,0", "51\u00B029 N", "0\u00B000 E", "0", 0},
        {"*,51n30,0w07,*,L", "51\u00B030 N", "0\u00B007 W", "L", 0},
        {"*,51n30,0w07,*,1", "51\u00B030 N", "0\u00B007 W", "L", 1},
        {"*,52n31,13e24,1he00,l", "52\u00B031 N", "13\u00B024 E", "L", 0},
        {"*,52n31,13e24,1he30,h", "52\u00B031 N", "13\u00B024 E", "+2", 3},
        {"*,27n42,85e19,5he45m,h", "27\u00B042 N", "85\u00B019 E", "+6:15", 3},
        {"*,52n31,13e24,1he00,H", "52\u00B031 N", "13\u00B024 E", "+1", 0},
        {"*,52n31,13e24,1he00,2", "52\u00B031 N", "13\u00B024 E", "+3", 2},
        {"*,52n31,13e24,1he00:00,1", "52\u00B031 N", "13\u00B024 E", "+2", 1},
        {"*,52n31,13e24,1he00,x", "52\u00B031 N", "13\u00B024 E", "+1", 0},
    };
    for (const tLocationCase& c : cases) {
        SCOPED_TRACE(c.location);
        const auto read = ReadAafLines(AafChart(kDoeChart, QString::fromUtf8(c.location)));
        EXPECT_EQ(read.result.code, 0);
        EXPECT_EQ(read.result.conversionError, "");
        EXPECT_EQ(read.input.lat, QString::fromUtf8(c.lat));
        EXPECT_EQ(read.input.lon, QString::fromUtf8(c.lon));
        EXPECT_EQ(read.input.tz, c.tz);
        EXPECT_EQ(read.input.dstState, c.dst);
    }
}

// A star coordinate becomes zero with the N or E letter. Each star adds its own message, so two
// stars give two identical entries.
TEST(AafReader, StarCoordinatesBecomeZeroWithAMessageEach) {
    const auto read = ReadAafLines(AafChart(kDoeChart, "*,*,*,1he00,0"));
    EXPECT_EQ(read.result.code, 0);
    EXPECT_EQ(read.input.lat, "0\u00B000 N");
    EXPECT_EQ(read.input.lon, "0\u00B000 E");
    EXPECT_EQ(read.result.messages, QStringList({test::kErr04Message, test::kErr04Message}));
}

// Only the exact zone name LMT switches the zone to local mean time. LMT+1 leaves the zone from
// the location record.
TEST(AafReader, LmtZoneNameMakesLocalMeanTime) {
    const auto read = ReadAafLines(AafChart(kDoeChart, kBerlinLocation, {"#ZNAM:LMT"}));
    EXPECT_EQ(read.input.tz, "L");
    const auto other = ReadAafLines(AafChart(kDoeChart, kBerlinLocation, {"#ZNAM:LMT+1"}));
    EXPECT_EQ(other.input.tz, "+1");
}

// Each known code maps to its state, and the text after the comma is dropped, so no comment is
// produced. 1F and 1f map to the same state.
TEST(AafReader, SourceCodes) {
    const std::vector<std::pair<const char*, int>> codes = {
        {"1*", 1}, {"1F", 2}, {"1f", 2}, {"1", 3},  {"2M", 4}, {"2f", 5},
        {"2P", 6}, {"2b", 7}, {"2R", 8}, {"3", 9},  {"4", 10},
    };
    for (const auto& [code, state] : codes) {
        const QString record = QStringLiteral("#SRC:%1,Some text").arg(QLatin1String(code));
        const auto read = ReadAafLines(AafChart(kDoeChart, kBerlinLocation, {record}));
        EXPECT_EQ(read.input.source, state) << code;
        EXPECT_EQ(read.input.comment, "") << code;
    }
}

// A code outside the table, including a near miss such as 1**, sets source 0. The whole field,
// prefixed with "Source: ", becomes the comment.
TEST(AafReader, UnknownSourceCodeBecomesACommentLine) {
    for (const char* field : {"AA,Rodden rating AA", "5", "1**,x"}) {
        const auto read = ReadAafLines(AafChart(kDoeChart, kBerlinLocation,
                                                {"#SRC:" + QString::fromUtf8(field)}),
                                       PreviousInput());
        EXPECT_EQ(read.input.source, 0) << field;
        EXPECT_EQ(read.input.comment, "Source: " + QString::fromUtf8(field)) << field;
    }
}

// A comment record discards category lines read before it, while a later category is appended
// after the comment. Categories alone accumulate as "Category: " lines joined by CR LF.
TEST(AafReader, CommentReplacesEarlierCategoryLines) {
    const auto before = ReadAafLines(AafChart(
        kDoeChart, kBerlinLocation,
        {"#CWORD:Family", "#COM:Born at home.", "Weight 3.5 kg, healthy", "#CWORD:Twins"}));
    EXPECT_EQ(before.input.comment, "Born at home.\r\nWeight 3.5 kg, healthy\r\nCategory: Twins");

    const auto categories = ReadAafLines(
        AafChart(kDoeChart, kBerlinLocation, {"#CWORD:Family", "#CWORD:Twin births"}));
    EXPECT_EQ(categories.input.comment, "Category: Family\r\nCategory: Twin births");
}

// Continuation lines, empty ones included, join the comment until a # appears anywhere in a line.
// The text before that # is still kept, so "Room #12" leaves "Room ", and the record after it is
// read normally.
TEST(AafReader, CommentKeepsEmptyLinesAndEndsAtHash) {
    const auto read = ReadAafLines(AafChart(
        kDoeChart, kBerlinLocation, {"#COM:First line", "", "Room #12, ward B", "#VIA:Mother"}));
    EXPECT_EQ(read.input.comment, "First line\r\n\r\nRoom ");
    EXPECT_EQ(read.input.via, "Mother");
}

TEST(AafReader, BraceFieldsRunOverBareLines) {
    // No blank or comma: the lines are not enclosed and the category runs up
    // to the next enclosed line, swallowing the zone name record.
    const auto read = ReadAafLines(AafChart(kDoeChart, kBerlinLocation,
                                            {"#CWORD:Friends", "#ZNAM:CET", "#VIA:Mother Smith"}));
    // The swallowed line is joined with a comma, not CR LF, and never reaches the zone name.
    EXPECT_EQ(read.input.comment, "Category: Friends,#ZNAM:CET");
    EXPECT_EQ(read.input.tzname, "");
    EXPECT_EQ(read.input.via, "Mother Smith");

    // A note containing a blank and a comma counts as enclosed, so it keeps its comma and stops at
    // its own line.
    const auto note = ReadAafLines(
        AafChart(kDoeChart, kBerlinLocation, {"#VIA:Birth certificate, county records"}));
    EXPECT_EQ(note.input.via, "Birth certificate, county records");
}

// A country containing a point is cut at the point. The read then behaves like a chart without a
// location: code 2, with the previous latitude kept.
TEST(AafReader, CountryWithPointIsCutAndLosesTheLocation) {
    const auto read = ReadAafLines(
        AafChart("Doe,*,m,12.3.1950,14:30,Washington,D.C.", kBerlinLocation), PreviousInput());
    EXPECT_EQ(read.result.code, 2);
    EXPECT_EQ(read.input.country, "D");
    EXPECT_EQ(read.input.lat, PreviousInput().lat);
}

// A location record first, a bare comment, an empty line or no line at all each give code 1. In
// each case the previous person, comment and relocation flag are left untouched.
TEST(AafReader, FirstRecordMustBeAChart) {
    for (const QStringList& lines :
         {QStringList{"#B93:*,52n31,13e24,1he00,0"}, QStringList{"#: only a comment"},
          QStringList{""}, QStringList{}}) {
        const auto read = ReadAafLines(lines, PreviousInput());
        EXPECT_EQ(read.result.code, 1) << Str(lines.join('|'));
        EXPECT_EQ(read.input.person, "Old");
        EXPECT_EQ(read.input.comment, "old comment");
        EXPECT_TRUE(read.input.relocationOn);
    }
}

// With a chart record but no location record, code is 2. The chart fields are taken and the
// comment and note are cleared. Location, zone, zone name, daylight state and source all equal the
// previous ones, even though a zone name record is present.
TEST(AafReader, ChartWithoutLocationKeepsThePreviousLocation) {
    const QStringList lines{"#A93:" + kDoeChart, "#ZNAM:CET", "#COM:text"};
    const auto read = ReadAafLines(lines, PreviousInput());
    EXPECT_EQ(read.result.code, 2);
    EXPECT_EQ(read.input.person, "Doe, John");
    EXPECT_EQ(read.input.date, "12.03.1950");
    EXPECT_EQ(read.input.comment, "");
    EXPECT_EQ(read.input.via, "");
    const tChartInput old = PreviousInput();
    EXPECT_EQ(read.input.lat, old.lat);
    EXPECT_EQ(read.input.lon, old.lon);
    EXPECT_EQ(read.input.tz, old.tz);
    EXPECT_EQ(read.input.tzname, old.tzname);
    EXPECT_EQ(read.input.dstState, old.dstState);
    EXPECT_EQ(read.input.source, old.source);
}

// A successful read resets the notes, zone name, source and relocation fields and empties both
// collections, with the selections back to -1. This happens even when the new file holds none of
// these records.
TEST(AafReader, NewChartClearsNotesAndRelocation) {
    tChartCollections old;
    old.places.push_back({"Paris", "F", "2\u00B021 E", "48\u00B051 N"});
    old.selectedPlace = 0;
    old.events.push_back({"Old event", {"#SUB1_EV:Old event,*,e,1.1.2000,*,*,*"}});
    old.selectedEvent = 0;
    const auto read = ReadAafLines(AafChart(kDoeChart, kBerlinLocation), PreviousInput(), old);
    EXPECT_EQ(read.result.code, 0);
    EXPECT_EQ(read.input.via, "");
    EXPECT_EQ(read.input.comment, "");
    EXPECT_EQ(read.input.tzname, "");
    EXPECT_EQ(read.input.source, 0);
    EXPECT_FALSE(read.input.relocationOn);
    EXPECT_EQ(read.input.relocPlace, "");
    EXPECT_EQ(read.input.relocCountry, "");
    EXPECT_EQ(read.input.lonReloc, "");
    EXPECT_EQ(read.input.latReloc, "");
    EXPECT_TRUE(read.collections.places.empty());
    EXPECT_EQ(read.collections.selectedPlace, -1);
    EXPECT_TRUE(read.collections.events.empty());
    EXPECT_EQ(read.collections.selectedEvent, -1);
}

// Whatever the previous kind, the chart's ko gives kind 4, but the lock release is reported only
// when the previous kind was already 4.
TEST(AafReader, CompositeKindReleasesTheLock) {
    for (int kind = 0; kind < 5; ++kind) {
        tChartInput in;
        in.kind = kind;
        const auto read = ReadAafLines(AafChart("Doe,*,ko,12.3.1950,*,*,*", kBerlinLocation), in);
        EXPECT_EQ(read.result.releaseCompositeLock, kind == 4) << kind;
        EXPECT_EQ(read.input.kind, 4);
    }
}

// Each place record followed by a location record forms one relocation place, taking its
// coordinates from that location record. Places are kept in file order, none is selected, and a
// later zone name record is still read.
TEST(AafReader, RelocationPlacesInFileOrder) {
    const auto read = ReadAafLines(
        AafChart(kDoeChart, kBerlinLocation,
                 {"#SUB1_OH:^,^,^,^,^,Zurich,CH", "#B93:^,47n22,8e32,^,^",
                  "#SUB1_OH:^,^,^,^,^,New York,*", "#B93:^,40n43:10,74w00,^,^", "#ZNAM:CET"}));
    EXPECT_EQ(read.result.code, 0);
    ASSERT_EQ(read.collections.places.size(), 2u);
    const tRelocPlace& zurich = read.collections.places[0];
    EXPECT_EQ(zurich.place, "Zurich");
    EXPECT_EQ(zurich.country, "CH");
    EXPECT_EQ(zurich.lat, "47\u00B022 N");
    EXPECT_EQ(zurich.lon, "8\u00B032 E");
    const tRelocPlace& newYork = read.collections.places[1];
    EXPECT_EQ(newYork.place, "New York");
    EXPECT_EQ(newYork.country, "*");
    EXPECT_EQ(newYork.lat, "40\u00B043'10 N");
    EXPECT_EQ(newYork.lon, "74\u00B000 W");
    EXPECT_EQ(read.collections.selectedPlace, -1);
    EXPECT_EQ(read.input.tzname, "CET");
}

// A place record not followed by a location record gives code 1. The place and the later note are
// dropped, but the main location read before it still applies.
TEST(AafReader, RelocationPlaceWithoutLocationStopsTheReading) {
    const auto read = ReadAafLines(
        AafChart(kDoeChart, "*,52n31,13e24,1he00,1",
                 {"#SUB1_OH:^,^,^,^,^,Zurich,CH", "#ZNAM:CET", "#VIA:note"}),
        PreviousInput());
    EXPECT_EQ(read.result.code, 1);
    EXPECT_TRUE(read.collections.places.empty());
    EXPECT_EQ(read.input.via, "");
    // The zone matches the daylight-saving state read with it.
    EXPECT_EQ(read.input.dstState, 1);
    EXPECT_EQ(read.input.tz, "+2");
}

// Builds a chart with two stored event blocks, each an event record with its own location record
// and one note record. Optional lines go between the blocks.
QStringList WithEvents(const QStringList& between = {}) {
    return AafChart(kDoeChart, kBerlinLocation,
                    QStringList{"#ZNAM:CET", "#SUB1_EV:Wedding,*,e,5.6.1975,11:00,Hamburg,D",
                                "#B93:*,53n33,9e59,1he00,0", "#COM:Registry office"} +
                        between +
                        QStringList{"#SUB1_EV:Doe, Anna,f,1.9.1976,8:05,Bonn,D",
                                    "#B93:*,50n44,7e06,1he00,1", "#VIA:Hospital"});
}

// Both blocks are cut out, leaving only the chart, location and zone name lines. Their comment and
// note records therefore never reach the main input, and each event keeps its lines verbatim.
TEST(AafReader, StoredEventsAreTakenOutOfTheLines) {
    const auto read = ReadAafLines(WithEvents());
    EXPECT_EQ(read.result.code, 0);
    ASSERT_EQ(read.collections.events.size(), 2u);
    EXPECT_EQ(read.collections.events[0].name, "Wedding");
    EXPECT_EQ(read.collections.events[0].lines.size(), 3);
    EXPECT_EQ(read.collections.events[1].name, "Doe, Anna");
    EXPECT_EQ(read.collections.events[1].lines,
              QStringList({"#SUB1_EV:Doe, Anna,f,1.9.1976,8:05,Bonn,D",
                           "#B93:*,50n44,7e06,1he00,1", "#VIA:Hospital"}));
    EXPECT_EQ(read.collections.selectedEvent, -1);
    EXPECT_EQ(read.lines, AafChart(kDoeChart, kBerlinLocation, {"#ZNAM:CET"}));
    EXPECT_EQ(read.input.via, "");
    EXPECT_EQ(read.input.comment, "");
}

// A place between the blocks ends the extraction after the first event, while the place itself is
// still collected.
TEST(AafReader, PlaceBetweenEventsEndsTheExtraction) {
    const auto read = ReadAafLines(
        WithEvents({"#SUB1_OH:^,^,^,^,^,Zurich,CH", "#B93:^,47n22,8e32,^,^"}));
    EXPECT_EQ(read.result.code, 0);
    ASSERT_EQ(read.collections.events.size(), 1u);
    EXPECT_EQ(read.collections.events[0].name, "Wedding");
    EXPECT_EQ(read.collections.places.size(), 1u);
    // The second block stays in the lines and is read as unknown records,
    // but its note record still counts.
    EXPECT_TRUE(read.lines.join('|').contains("Doe, Anna"));
    EXPECT_EQ(read.input.via, "Hospital");
}

// The second event's stored lines read like a standalone chart. Kind f gives 1, daylight state 1
// lifts the +1 zone to +2, and the previous composite kind makes the read release the lock. The
// stored lines hold no further events.
TEST(AafReader, StoredEventLinesReadAsAChart) {
    const auto file = ReadAafLines(WithEvents());
    tChartInput composite;
    composite.kind = 4;
    const auto event = ReadAafLines(file.collections.events[1].lines, composite);
    EXPECT_EQ(event.result.code, 0);
    EXPECT_TRUE(event.result.releaseCompositeLock);
    EXPECT_EQ(event.input.person, "Doe, Anna");
    EXPECT_EQ(event.input.kind, 1);
    EXPECT_EQ(event.input.date, "01.09.1976");
    EXPECT_EQ(event.input.time, "08:05");
    EXPECT_EQ(event.input.tz, "+2");
    EXPECT_EQ(event.input.dstState, 1);
    EXPECT_EQ(event.input.via, "Hospital");
    EXPECT_TRUE(event.collections.events.empty());
}

// The event name is taken the way a chart name is: the first field alone, or "Doe, Anna" kept
// whole with its comma and blank. A bare name with no other fields also works. UTF-8 bytes that
// were read as separate Latin-1 characters are decoded back to the same name as the proper text.
TEST(AafReader, EventNames) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"#SUB1_EV:Wedding,*,e,5.6.1975,11:00,Hamburg,D", "Wedding"},
        {"#SUB1_EV:Doe, Anna,f,1.9.1976,8:05,Bonn,D", "Doe, Anna"},
        {"#SUB1_EV:Solo", "Solo"},
        {"#SUB1_EV:Solo,*", "Solo"},
        {"#SUB1_EV:M\u00C3\u00BCller,*,e,1.1.2000,*,*,*", "M\u00FCller"},
        {"#SUB1_EV:M\u00FCller,*,e,1.1.2000,*,*,*", "M\u00FCller"},
    };
    for (const auto& [line, name] : cases) {
        const auto read = ReadAafLines(AafChart(kDoeChart, kBerlinLocation, {line}));
        ASSERT_EQ(read.collections.events.size(), 1u) << Str(line);
        EXPECT_EQ(read.collections.events[0].name, name) << Str(line);
    }
}

// One broken file and a substring that the conversion error must contain.
struct tBrokenCase {
    QStringList lines;
    const char* field;  // shown in the conversion error
};

// An unparsable number stops the reading with a conversion error naming the bad text. Yet code
// stays 0, and the person field set before the failure stays set. Out-of-range times show the
// parsed parts, such as 24:0:0 for 24:00. Coordinates out of range or signed, and overflowing zone
// hours, show their field. A bad relocation location fails the same way.
TEST(AafReader, NumberConversionFailureStopsTheReading) {
    const std::vector<tBrokenCase> cases = {
        {AafChart("Doe,*,m,x2.3.1950,14:30,Berlin,D", kBerlinLocation), "x2"},
        {AafChart("Doe,*,m,12.3.19y0,14:30,Berlin,D", kBerlinLocation), "19y0"},
        {AafChart("Doe,*,m,12.3.1950,1x:30,Berlin,D", kBerlinLocation), "1x"},
        {AafChart("Doe,*,m,12.3.1950,14:30:z5,Berlin,D", kBerlinLocation), "z5"},
        {AafChart("Doe,*,m,12.3.1950,24:00,Berlin,D", kBerlinLocation), "24:0:0"},
        {AafChart("Doe,*,m,12.3.1950,14:60,Berlin,D", kBerlinLocation), "14:60:0"},
        {AafChart(kDoeChart, "*,52x31,13e24,1he00,0"), "52x31"},
        {AafChart(kDoeChart, "*,52n3x,13e24,1he00,0"), "3x"},
        {AafChart(kDoeChart, "*,52n31:0q,13e24,1he00,0"), "0q"},
        {AafChart(kDoeChart, "*,52n31,13e24,1x00,0"), "1x00"},
        // Coordinates that do not exist, or with a sign beside their letter.
        {AafChart(kDoeChart, "*,52n99,13e24,1he00,0"), "52n99"},
        {AafChart(kDoeChart, "*,52n31:99,13e24,1he00,0"), "52n31:99"},
        {AafChart(kDoeChart, "*,-52n31,13e24,1he00,0"), "-52n31"},
        {AafChart(kDoeChart, "*,95n31,13e24,1he00,0"), "95n31"},
        {AafChart(kDoeChart, "*,90n01,13e24,1he00,0"), "90n01"},
        {AafChart(kDoeChart, "*,52n31,200e24,1he00,0"), "200e24"},
        {AafChart(kDoeChart, "*,52n31,180w00:01,1he00,0"), "180w00:01"},
        {AafChart(kDoeChart, "*,52n31,13e24,1hex0,0"), "x0"},
        {AafChart(kDoeChart, "*,52n31,13e24,99999999999he00,0"), "99999999999"},
        {AafChart(kDoeChart, kBerlinLocation,
                  {"#SUB1_OH:^,^,^,^,^,Zurich,CH", "#B93:^,47n22,8x32,^,^"}),
         "8x32"},
    };
    for (const tBrokenCase& c : cases) {
        SCOPED_TRACE(c.field);
        const auto read = ReadAafLines(c.lines, PreviousInput());
        EXPECT_TRUE(read.result.conversionError.contains(QString::fromUtf8(c.field)))
            << Str(read.result.conversionError);
        EXPECT_EQ(read.result.code, 0);
        EXPECT_TRUE(read.input.person.startsWith("Doe")) << "set before the failure";
    }
}

// Fields are written in record order. Time and latitude, parsed before the bad longitude, keep
// their new values, while longitude and zone stay as before.
TEST(AafReader, FieldsBeforeAConversionFailureKeepTheirNewValues) {
    const auto read = ReadAafLines(AafChart(kDoeChart, "*,52n31,13x24,1he00,0"), PreviousInput());
    EXPECT_FALSE(read.result.conversionError.isEmpty());
    EXPECT_EQ(read.input.time, "14:30");
    EXPECT_EQ(read.input.lat, "52\u00B031 N");
    EXPECT_EQ(read.input.lon, PreviousInput().lon);
    EXPECT_EQ(read.input.tz, PreviousInput().tz);
}

} // namespace
} // namespace ortolan
