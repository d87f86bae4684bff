// Every text field of a chart file, written and read back through the
// program's own reader: what the file cannot hold is named before writing and
// replaced by its stand-in, and nothing else changes.
#include "AafTestSupport.h"

#include "files/AafFile.h"
#include "files/AafStorable.h"
#include "files/AafWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

using test::AafContext;
using test::AafLang;

tChartInput Base() {
    tChartInput in;
    in.person = "Doe, John";
    in.kind = 0;
    in.date = "12.03.1950";
    in.time = "14:30";
    in.place = "Berlin";
    in.country = "D";
    in.lon = "13\u00B024 E";
    in.lat = "52\u00B031 N";
    in.tz = "+1";
    in.tzname = "CET";
    in.via = "birth certificate";
    in.comment = "first line\nsecond line";
    return in;
}

// Writes the chart as the save command does and reads the file back.
struct tRoundTrip {
    QStringList lines;
    tChartInput back;
    tChartCollections backCollections;
    tAafReadResult result;
};

tRoundTrip SaveAndOpen(const tChartInput& in, const tChartCollections& collections) {
    QStringList lines{AafHeaderLine()};
    WriteAAF(lines, false, {&in, nullptr, &collections, 0}, AafContext(), AafLang());
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.aaf");
    EXPECT_TRUE(WriteAafLines(path, lines).isEmpty());
    tRoundTrip r;
    r.lines = *ReadAafLines(path);
    QStringList read = r.lines;
    r.result = ReadAAF(read, r.back, r.backCollections, AafContext(), AafLang());
    return r;
}

// What comes back of "A", the character, "B" in the three kinds of field,
// worked out from the format by hand: a place or first name ends at ",";
// a country or zone name also at "." and ":" (and "{" is a quote there);
// "#" begins a record or a comment wherever it stands.
struct tCharCase {
    const char* name;
    QString typed;
    QString commaField;  // place, first name, relocation place
    QString punctField;  // country, zone name, relocation country
    QString freeField;   // source note, comment line
};

const QString kNo = QStringLiteral("\u2116");

std::vector<tCharCase> CharCases() {
    return {
        {"comma", "A,B", "A;B", "A;B", "A,B"},
        {"semicolon", "A;B", "A;B", "A;B", "A;B"},
        {"quote", "A\"B", "A\"B", "A\"B", "A\"B"},
        {"full stop", "A.B", "A.B", "AB", "A.B"},
        {"colon", "A:B", "A:B", "AB", "A:B"},
        {"bar", "A|B", "A|B", "A|B", "A|B"},
        {"backslash", "A\\B", "A\\B", "A\\B", "A\\B"},
        {"brace", "A{B", "A{B", "A(B", "A{B"},
        {"number sign", "A#B", "A" + kNo + "B", "A" + kNo + "B", "A" + kNo + "B"},
        {"number sign and colon", "A#:B", "A" + kNo + ":B", "A" + kNo + "B", "A" + kNo + ":B"},
        {"Cyrillic", "Москва", "Москва", "Москва", "Москва"},
        {"Greek and CJK", "Αθήνα 東京", "Αθήνα 東京", "Αθήνα 東京", "Αθήνα 東京"},
        {"Latin-1", "Zürich Genève", "Zürich Genève", "Zürich Genève", "Zürich Genève"},
    };
}

TEST(AafStorable, EveryTextFieldReadsBackAsWritten) {
    for (const tCharCase& c : CharCases()) {
        SCOPED_TRACE(c.name);
        tChartInput in = Base();
        in.person = "Doe, " + c.typed;
        in.place = "Spring " + c.typed;
        in.country = c.typed;
        in.tzname = c.typed;
        in.via = "note " + c.typed;
        in.comment = "one " + c.typed + "\ntwo";
        tChartCollections collections;
        collections.places.push_back({"Reloc " + c.typed, c.typed, "2\u00B021 E", "48\u00B051 N"});
        // An event stored with the chart: the lines its store command writes.
        tChartInput eventInput = Base();
        eventInput.person = "Event, " + c.typed;
        eventInput.place = "There " + c.typed;
        eventInput.kind = tChartInput::kEventKind;
        tStoredEvent event;
        event.name = eventInput.person;
        WriteAAF(event.lines, true, {&eventInput, nullptr, nullptr, 0}, AafContext(), AafLang());
        collections.events.push_back(event);

        const tRoundTrip r = SaveAndOpen(in, collections);
        ASSERT_EQ(r.result.code, 0) << r.lines.join('\n').toStdString();
        EXPECT_TRUE(r.result.conversionError.isEmpty());
        EXPECT_EQ(r.back.person, "Doe, " + c.commaField);
        EXPECT_EQ(r.back.place, "Spring " + c.commaField);
        EXPECT_EQ(r.back.country, c.punctField);
        EXPECT_EQ(r.back.tzname, c.punctField);
        EXPECT_EQ(r.back.via, "note " + c.freeField);
        EXPECT_EQ(r.back.comment, "one " + c.freeField + "\r\ntwo");
        // The rest of the chart is untouched by what the texts hold.
        EXPECT_EQ(r.back.date, in.date);
        EXPECT_EQ(r.back.time, in.time);
        EXPECT_EQ(r.back.lon, in.lon);
        EXPECT_EQ(r.back.lat, in.lat);
        EXPECT_EQ(r.back.tz, in.tz);
        EXPECT_EQ(r.back.kind, in.kind);
        ASSERT_EQ(r.backCollections.places.size(), 1u);
        EXPECT_EQ(r.backCollections.places[0].place, "Reloc " + c.commaField);
        EXPECT_EQ(r.backCollections.places[0].country, c.punctField);
        EXPECT_EQ(r.backCollections.places[0].lon, "2\u00B021 E");
        EXPECT_EQ(r.backCollections.places[0].lat, "48\u00B051 N");
        ASSERT_EQ(r.backCollections.events.size(), 1u);
        QStringList eventLines = r.backCollections.events[0].lines;
        tChartInput eventBack;
        tChartCollections none;
        ASSERT_EQ(ReadAAF(eventLines, eventBack, none, AafContext(), AafLang()).code, 0);
        EXPECT_EQ(eventBack.person, "Event, " + c.commaField);
        EXPECT_EQ(eventBack.place, "There " + c.commaField);
        EXPECT_EQ(eventBack.date, eventInput.date);
        EXPECT_EQ(eventBack.lon, eventInput.lon);
        EXPECT_EQ(r.backCollections.events[0].name, "Event, " + c.commaField);

        // The save's own check agrees: the file reads back as the storable chart.
        const tAafStorable storable = AafStorable(in, &collections);
        EXPECT_TRUE(AafFieldsReadDifferently(r.lines, storable.input, &storable.collections, AafContext(), AafLang())
                        .isEmpty());
    }
}

TEST(AafStorable, NamesEveryReplacedFieldBeforeWriting) {
    tChartInput in = Base();
    in.person = "Doe, John, Jr.";
    in.place = "Springfield, IL";
    in.country = "U.S.";
    tChartCollections collections;
    collections.places.push_back({"Paris", "F", "2\u00B021 E", "48\u00B051 N"});
    const tAafStorable s = AafStorable(in, &collections);
    ASSERT_EQ(s.changes.size(), 3u);
    EXPECT_EQ(s.changes[0].fieldKey, "LabelPerson");
    EXPECT_EQ(s.changes[0].typed, "Doe, John, Jr.");
    EXPECT_EQ(s.changes[0].written, "Doe, John; Jr.");
    EXPECT_EQ(s.changes[1].fieldKey, "LabelPlace");
    EXPECT_EQ(s.changes[1].written, "Springfield; IL");
    EXPECT_EQ(s.changes[2].fieldKey, "LabelCountry");
    EXPECT_EQ(s.changes[2].typed, "U.S.");
    EXPECT_EQ(s.changes[2].written, "US");

    tLangData lang;
    lang.SetLines({"LabelPerson=Name", "LabelPlace=Place", "LabelCountry=Country"});
    const QString message = AafStoredTextsMessage(s.changes, lang);
    EXPECT_TRUE(message.contains(QStringLiteral("Country: U.S. \u2192 US"))) << message.toStdString();

    // Texts the file keeps as they are give no note.
    EXPECT_TRUE(AafStorable(Base(), &collections).changes.empty());
}

// Names the reader used to misread: the date, time, place and coordinates
// after a person with two commas, an empty name, a name without a first name.
TEST(AafStorable, PersonTextsKeepTheRestOfTheChart) {
    const struct {
        const char* person;
        const char* back;
    } cases[] = {
        {"Doe, John, Jr.", "Doe, John; Jr."},
        {"", ""},
        {", John", ", John"},
        {"Doe,", "Doe"},
        {"Doe", "Doe"},
        {"  Doe ,  John ", "Doe, John"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.person);
        tChartInput in = Base();
        in.person = QString::fromUtf8(c.person);
        const tRoundTrip r = SaveAndOpen(in, {});
        ASSERT_EQ(r.result.code, 0);
        EXPECT_EQ(r.back.person, QString::fromUtf8(c.back));
        EXPECT_EQ(r.back.kind, in.kind);
        EXPECT_EQ(r.back.date, in.date);
        EXPECT_EQ(r.back.time, in.time);
        EXPECT_EQ(r.back.place, in.place);
        EXPECT_EQ(r.back.lon, in.lon);
        EXPECT_EQ(r.back.lat, in.lat);
    }
}

// The check after writing refuses what would still read differently.
TEST(AafStorable, ReadBackCheckNamesTheFieldThatDiffers) {
    tChartInput in = Base();
    // A place of only "*" stands for an empty place in the format.
    in.place = "*";
    QStringList lines{AafHeaderLine()};
    WriteAAF(lines, false, {&in, nullptr, nullptr, 0}, AafContext(), AafLang());
    EXPECT_EQ(AafFieldsReadDifferently(lines, in, nullptr, AafContext(), AafLang()), QStringList{"LabelPlace"});
}

} // namespace
} // namespace ortolan
