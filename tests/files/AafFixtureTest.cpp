/*
 * Reads chart files from the fixture data directory through ReadAafLines and checks the parsed
 * fields against fixed expected values. FixtureLines loads one fixture as text and splits it into
 * lines. Each test feeds those lines to the reader, sometimes with a previous chart input, and
 * inspects the returned result, input, collections and remaining lines. A stored event block comes
 * back as its own line list, which can be read again as a chart.
 */
#include "AafTestSupport.h"

#include "core/Codepage.h"

#include <gtest/gtest.h>

#include <vector>

namespace ortolan {
namespace {

using test::ReadAafLines;

// Builds the path from the compile-time data directory plus the file name. A missing or unreadable
// file records a non-fatal failure naming the file and returns an empty list, so the test carries
// on and fails on its field checks instead of dereferencing an empty optional.
QStringList FixtureLines(const char* name) {
    const auto text = ReadTextFile(QStringLiteral(ORTOLAN_AAF_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(text.has_value()) << name;
    return text ? SplitLines(*text) : QStringList{};
}

// This fixture holds a time with seconds, a two-line comment, two relocation places and two stored
// events, and must still read with code 0 and no messages.
TEST(AafFixtures, ChartWrittenByThisProgram) {
    const auto read = ReadAafLines(FixtureLines("doe_john.aaf"));
    EXPECT_EQ(read.result.code, 0);
    EXPECT_TRUE(read.result.messages.isEmpty());
    EXPECT_EQ(read.input.person, "Doe, John");
    EXPECT_EQ(read.input.kind, 0);
    EXPECT_EQ(read.input.date, "12.03.1950");
    EXPECT_EQ(read.input.time, "14:30:15");
    EXPECT_EQ(read.input.place, "Berlin");
    EXPECT_EQ(read.input.country, "D");
    EXPECT_EQ(read.input.lat, "52\u00B031'05 N");
    EXPECT_EQ(read.input.lon, "13\u00B024 E");
    EXPECT_EQ(read.input.tz, "+1");
    EXPECT_EQ(read.input.dstState, 0);
    EXPECT_EQ(read.input.tzname, "CET");
    // The comment's lines are joined with CR LF.
    EXPECT_EQ(read.input.comment, "Born at home.\r\nWeight 3.5 kg, healthy");
    EXPECT_EQ(read.input.source, 3);
    EXPECT_EQ(read.input.via, "Mother");

    // ASSERT rather than EXPECT, so the test stops before indexing past a short vector; the places
    // keep their file order.
    ASSERT_EQ(read.collections.places.size(), 2u);
    EXPECT_EQ(read.collections.places[0].place, "Zurich");
    EXPECT_EQ(read.collections.places[0].lon, "8\u00B032 E");
    EXPECT_EQ(read.collections.places[1].place, "New York");
    EXPECT_EQ(read.collections.places[1].country, "*");
    EXPECT_EQ(read.collections.places[1].lat, "40\u00B043 N");

    ASSERT_EQ(read.collections.events.size(), 2u);
    EXPECT_EQ(read.collections.events[0].name, "Wedding");
    EXPECT_EQ(read.collections.events[1].name, "Doe, Anna");
    // Extracted event records are removed from the remaining chart lines.
    EXPECT_FALSE(read.lines.join('\n').contains("SUB1_EV"));

    // The second event's stored lines form a complete chart of their own and carry their own
    // place, zone and note.
    const auto event = ReadAafLines(read.collections.events[1].lines);
    EXPECT_EQ(event.result.code, 0);
    EXPECT_EQ(event.input.person, "Doe, Anna");
    EXPECT_EQ(event.input.place, "M\u00FCnchen");
    EXPECT_EQ(event.input.tz, "+2");
    EXPECT_EQ(event.input.via, "Hospital record");
}

// The same chart saved in an 8-bit code page and in UTF-8 without a byte order mark must give
// identical umlauts and fields. Decoding therefore cannot rely on a mark being present.
TEST(AafFixtures, EightBitAndUtf8WithoutMarkReadTheSame) {
    for (const char* name : {"mueller_cp1252.aaf", "mueller_utf8_nobom.aaf"}) {
        SCOPED_TRACE(name);
        const auto read = ReadAafLines(FixtureLines(name));
        EXPECT_EQ(read.result.code, 0);
        EXPECT_EQ(read.input.person, "M\u00FCller, J\u00FCrgen");
        EXPECT_EQ(read.input.kind, 1);
        // A trailing g already on the date is kept as written.
        EXPECT_EQ(read.input.date, "03.10.1962g");
        EXPECT_EQ(read.input.time, "07:05");
        EXPECT_EQ(read.input.place, "K\u00F6ln");
        EXPECT_EQ(read.input.lat, "50\u00B056 N");
        EXPECT_EQ(read.input.lon, "6\u00B057 E");
        EXPECT_EQ(read.input.tz, "+1");
        EXPECT_EQ(read.input.dstState, 0);
        EXPECT_EQ(read.input.tzname, "MEZ");
        EXPECT_EQ(read.input.comment, "Category: Familie");
        EXPECT_EQ(read.input.source, 4);
    }
}

TEST(AafFixtures, LocalMeanTimeWithUnknownSource) {
    const auto read = ReadAafLines(FixtureLines("smith_lmt.aaf"));
    EXPECT_EQ(read.result.code, 0);
    EXPECT_EQ(read.input.person, "Smith");
    EXPECT_EQ(read.input.kind, 2);
    EXPECT_EQ(read.input.date, "24.01.1500j");
    // An unknown birth time comes out as an empty string.
    EXPECT_EQ(read.input.time, "");
    EXPECT_EQ(read.input.lon, "0\u00B007 W");
    EXPECT_EQ(read.input.tz, "L");
    EXPECT_EQ(read.input.tzname, "LMT");
    // The category before the comment is lost; the unknown source follows it.
    EXPECT_EQ(read.input.comment, "Chart for the founding.\r\nSource: AA,Rodden rating AA");
    EXPECT_EQ(read.input.source, 0);
}

// The previous input has kind 4, which is what makes the reader report releaseCompositeLock. The
// chart's own kind also comes out as 4.
TEST(AafFixtures, WestZoneInUpperCase) {
    tChartInput composite;
    composite.kind = 4;
    const auto read = ReadAafLines(FixtureLines("brown_west.aaf"), composite);
    EXPECT_EQ(read.result.code, 0);
    EXPECT_TRUE(read.result.releaseCompositeLock);
    EXPECT_EQ(read.input.person, "Brown, Mary");
    EXPECT_EQ(read.input.kind, 4);
    EXPECT_EQ(read.input.time, "14:30");
    EXPECT_EQ(read.input.place, "Los Angeles");
    EXPECT_EQ(read.input.lat, "34\u00B003 N");
    EXPECT_EQ(read.input.lon, "118\u00B015 W");
    // The zone is expected already shifted by the daylight-saving hour, since dstState is 1.
    EXPECT_EQ(read.input.tz, "-7");
    EXPECT_EQ(read.input.dstState, 1);
    EXPECT_EQ(read.input.tzname, "PDT");
    EXPECT_EQ(read.input.via, "Birth certificate, county records");
}

} // namespace
} // namespace ortolan
