/*
 * Feeds the chart reader damaged, random and very large inputs, and checks that each read returns
 * with a result code from 0 to 2. The inputs are every prefix of a sample chart file, random edits
 * built from the format's own characters, random bytes decoded as Windows-1252, and huge texts
 * shaped to expose quadratic work. Most reads go through the test support's ReadAafLines, which
 * runs ReadAAF with the German context and test language texts. Passing PreviousInput makes the
 * reader start from input left over from an earlier chart.
 */
#include "AafTestSupport.h"

#include "core/Codepage.h"

#include <gtest/gtest.h>

#include <random>

namespace ortolan {
namespace {

using test::ReadAafLines;

// If the sample cannot be read, the expectation fails but an empty text is returned, so the caller
// still gets a QString.
QString DoeText() {
    const auto text = ReadTextFile(QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"));
    EXPECT_TRUE(text.has_value());
    return text.value_or(QString());
}

// Only checks that the read returns and that its code lies in 0..2, not what was read; the label
// tags each failure message.
void ExpectReadEnds(const QString& text, const char* what) {
    const auto read = ReadAafLines(SplitLines(text), test::PreviousInput());
    EXPECT_GE(read.result.code, 0) << what;
    EXPECT_LE(read.result.code, 2) << what;
}

TEST(AafRobustness, EveryTruncationOfAChartFile) {
    const QString text = DoeText();
    // Runs n up to and including the size, so both the empty text and the whole file are read.
    for (qsizetype n = 0; n <= text.size(); ++n)
        ExpectReadEnds(text.left(n), "truncated");
    // Read without previous input, the intact file gives code 0.
    const auto whole = ReadAafLines(SplitLines(text));
    EXPECT_EQ(whole.result.code, 0);
    // The text before the first "#B93" is the chart without its location record, and that read
    // gives code 2.
    const auto noLocation = ReadAafLines(SplitLines(text.left(text.indexOf("#B93"))));
    EXPECT_EQ(noLocation.result.code, 2);
}

TEST(AafRobustness, MutatedChartFiles) {
    const QString text = DoeText();
    // Holds separators, tag letters, digits, one non-ASCII Latin-1 character, line breaks and a
    // blank, so edits land where the parser makes decisions.
    const QString alphabet = QStringLiteral(",:.{#h*^-0123456789enswHEWL\u00FF\r\n ");
    // A fixed seed gives the same mutations on every run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        QString mutated = text;
        // Each round makes 1 to 8 edits.
        const int edits = 1 + int(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // The position is drawn within the current length, which shrinks after each removal.
            const qsizetype at = qsizetype(random() % quint32(mutated.size()));
            const QChar c = alphabet[qsizetype(random() % quint32(alphabet.size()))];
            // Roughly one edit in three removes 1 to 20 characters from the position, and the rest
            // overwrite one character.
            if (random() % 3 == 0)
                mutated.remove(at, 1 + qsizetype(random() % 20));
            else
                mutated[at] = c;
        }
        ExpectReadEnds(mutated, "mutated");
    }
}

TEST(AafRobustness, BinaryGarbage) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // Each round uses 1 to 4096 random bytes.
        QByteArray bytes(1 + int(random() % 4096), '\0');
        for (char& b : bytes)
            b = char(random() % 256);
        // Even rounds start with a chart tag, so the garbage begins like a chart record.
        if (round % 2 == 0)
            bytes.prepend("#A93:");
        ExpectReadEnds(DecodeWindows1252(bytes), "garbage");
    }
}

// About 50 MB as a chart file with a long comment, many places and events.
TEST(AafRobustness, LargeChartFileIsReadInOnePass) {
    constexpr int kCommentLines = 500000;
    constexpr int kPlaces = 200000;
    constexpr int kEvents = 100000;
    QStringList lines = test::AafChart(test::kDoeChart, test::kBerlinLocation);
    // Room for the comment lines, two lines per place, three per event and a little spare, so
    // appending does not reallocate.
    lines.reserve(kCommentLines + 2 * kPlaces + 3 * kEvents + 8);
    // Only the first comment line carries the "#COM" tag; the rest are bare continuation lines.
    lines << QStringLiteral("#COM:A comment line of a very long note, line 0");
    for (int i = 1; i < kCommentLines; ++i)
        lines << QStringLiteral("A comment line of a very long note, line %1").arg(i);
    for (int i = 0; i < kPlaces; ++i)
        lines << QStringLiteral("#SUB1_OH:^,^,^,^,^,Place number %1,XY").arg(i)
              << QStringLiteral("#B93:^,47n22:%1,8e32,^,^").arg(i % 60, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < kEvents; ++i)
        lines << QStringLiteral("#SUB1_EV:Event %1,*,e,5.6.1975,11:00,Hamburg,D").arg(i)
              << QStringLiteral("#B93:*,53n33,9e59,1he00,0") << QStringLiteral("#COM:Some event");

    const auto read = ReadAafLines(lines);
    EXPECT_EQ(read.result.code, 0);
    // The reader joins comment lines with "\r\n", so 500000 lines hold 499999 separators.
    EXPECT_EQ(read.input.comment.count(QLatin1String("\r\n")), kCommentLines - 1);
    ASSERT_EQ(read.collections.places.size(), size_t(kPlaces));
    EXPECT_EQ(read.collections.places.back().place, "Place number 199999");
    ASSERT_EQ(read.collections.events.size(), size_t(kEvents));
    EXPECT_EQ(read.collections.events.back().name, "Event 99999");
}

// Shapes that would take quadratic time with a scan back or a copy per field.
TEST(AafRobustness, LargeDegenerateTexts) {
    // Ten million characters per shape.
    constexpr qsizetype kSize = 10'000'000;
    const QStringList chart = test::AafChart(test::kDoeChart, test::kBerlinLocation);
    // Each shape is one line added after a valid chart; "#COM:a" has 6 characters, so kSize / 6
    // repeats make about ten million characters.
    const std::vector<std::pair<const char*, QString>> shapes = {
        {"one long field", QString(kSize, QLatin1Char('x'))},
        {"comment tags without delimiters", QStringLiteral("#COM:a").repeated(kSize / 6)},
        {"braces", QStringLiteral("#CWORD:") + QString(kSize, QLatin1Char('{'))},
        {"hashes", QString(kSize, QLatin1Char('#'))},
        {"header comments", QStringLiteral("#:#").repeated(kSize / 3)},
        {"separators", QStringLiteral(",.:").repeated(kSize / 3)},
    };
    for (const auto& [what, line] : shapes) {
        const auto read = ReadAafLines(chart + QStringList{line});
        // The extra line must not spoil the chart before it.
        EXPECT_EQ(read.result.code, 0) << what;
    }
    QStringList events = chart;
    // Each bare event tag must become its own event.
    for (int i = 0; i < 1'000'000; ++i)
        events << QStringLiteral("#SUB1_EV:x");
    EXPECT_EQ(ReadAafLines(events).collections.events.size(), 1'000'000u);
}

} // namespace
} // namespace ortolan
