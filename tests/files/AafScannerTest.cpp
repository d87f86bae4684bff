/*
 * Tests how chart-file lines are joined into one text and how tAafScanner cuts that text into
 * fields and comment lines. JoinAafLines puts commas between lines; a line holding a blank, tab,
 * comma or brace, or an empty line, is wrapped in braces, with each inner brace doubled. The
 * scanner's ScanAAFField returns the next field up to a separator of the chosen class. FieldEnd
 * tells whether that field ended at a comma, a brace or the end of the text. ReadAAFComment
 * returns one comment line per call until the next record. Once AtEnd is reached, every call
 * returns empty results.
 */
#include "files/AafScanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace ortolan {
namespace {

using Sep = tAafSeparators;

// A list of lines and the text JoinAafLines must make of them.
struct tJoinCase {
    QStringList lines;
    const char* joined;
};

TEST(AafJoin, EnclosesLinesWithBlanksCommasAndBraces) {
    const std::vector<tJoinCase> cases = {
        {{"#ZNAM:CET"}, "#ZNAM:CET"},
        {{"#A93:Doe, John,m,12.3.1950,14:30,Berlin,D"},
         "{#A93:Doe, John,m,12.3.1950,14:30,Berlin,D{"},
        {{"#A93:Doe,*,m"}, "{#A93:Doe,*,m{"},
        {{"a{b"}, "{a{{b{"},
        {{"tab\there"}, "{tab\there{"},
        {{"#ZNAM:CET", "#VIA:Mother"}, "#ZNAM:CET,#VIA:Mother"},
        {{"a", "", "b"}, "a,,b"},
        {{""}, "{{"},
        {{}, ""},
    };
    // Expected texts are written as UTF-8 literals and decoded before comparing.
    for (const tJoinCase& c : cases)
        EXPECT_EQ(JoinAafLines(c.lines), QString::fromUtf8(c.joined)) << c.joined;
}

// Calls ScanAAFField with one separator class until the scanner reports its end, and collects each
// field returned.
QStringList ScanAll(const QString& text, Sep separators) {
    tAafScanner scanner(text);
    QStringList fields;
    while (!scanner.AtEnd())
        fields << scanner.ScanAAFField(separators);
    return fields;
}

// A separator class and the fields it cuts from the shared text.
struct tClassCase {
    Sep separators;
    QStringList fields;
};

TEST(AafScanner, SeparatorClassesDecideWhereFieldsEnd) {
    // The leading "x" stands where the previous separator would stand.
    const QString text = QStringLiteral("x12:34.56h78,9{0");
    const std::vector<tClassCase> cases = {
        {Sep::Punct, {"12", "34", "56h78", "9", "0"}},
        {Sep::Comma, {"12:34.56h78", "9{0"}},
        {Sep::Brace, {"12:34.56h78,9", "0"}},
        {Sep::PunctOrH, {"12", "34", "56", "78", "9", "0"}},
    };
    for (const tClassCase& c : cases)
        EXPECT_EQ(ScanAll(text, c.separators), c.fields) << int(c.separators);
}

// The scanner skips the first character as if it were a separator, so "Doe" comes back as "oe".
TEST(AafScanner, FirstCharacterNeverBelongsToAField) {
    tAafScanner scanner(QStringLiteral("Doe,John"));
    EXPECT_EQ(scanner.ScanAAFField(Sep::Comma), "oe");
    EXPECT_EQ(scanner.ScanAAFField(Sep::Comma), "John");
    EXPECT_TRUE(scanner.AtEnd());
}

TEST(AafScanner, FieldEndFlagIsSetOnlyAtCommaBraceOrEnd) {
    // With PunctOrH, "14" ends at "h", "30" at ":" and "15" at ".", so FieldEnd is false; "2" ends
    // at ",", "7" at "{" and "8" at the end, so it is true.
    tAafScanner scanner(QStringLiteral(",14h30:15.2,7{8"));
    const std::vector<std::pair<const char*, bool>> expected = {
        {"14", false}, {"30", false}, {"15", false}, {"2", true}, {"7", true}, {"8", true}};
    for (const auto& [field, fieldEnd] : expected) {
        EXPECT_EQ(scanner.ScanAAFField(Sep::PunctOrH), field);
        EXPECT_EQ(scanner.FieldEnd(), fieldEnd) << field;
    }
    EXPECT_TRUE(scanner.AtEnd());
}

TEST(AafScanner, SkipsEmptyFieldsAndTrimsBlanksAndControls) {
    // Empty fields, enclosed or bare, are passed over. The blank, tab and carriage return around
    // "Doe" are trimmed. The trailing ",," then yields one empty field and the end.
    tAafScanner scanner(QStringLiteral("{,,{ \t Doe \r{,,"));
    EXPECT_EQ(scanner.ScanAAFField(Sep::Punct), "Doe");
    EXPECT_FALSE(scanner.AtEnd());
    EXPECT_EQ(scanner.ScanAAFField(Sep::Punct), "");
    EXPECT_TRUE(scanner.AtEnd());
}

TEST(AafScanner, ReadsTagWithHashOrAfterHeaderComment) {
    // A tag read in the middle of the text keeps its "#".
    EXPECT_EQ(ScanAll(QStringLiteral("{#A93:Doe{"), Sep::Punct).first(), "#A93");
    // After a "#:" header comment, the next tag is read without its "#".
    EXPECT_EQ(ScanAll(QStringLiteral("{#: Created by Ortolan 4{,{#A93:Doe{"), Sep::Punct).first(),
              "A93");
    // Several header comments in a row are skipped, including an empty "#:".
    EXPECT_EQ(ScanAll(QStringLiteral("{#: one{,#:,#A93:Doe"), Sep::Punct).first(), "A93");
    // The character after "#" is never a separator.
    EXPECT_EQ(ScanAll(QStringLiteral("x#,a:b"), Sep::Punct).first(), "#,a");
}

// The first character ":" is skipped, and of the two commas before the brace only one is dropped.
TEST(AafScanner, BraceClassDropsOneTrailingComma) {
    tAafScanner scanner(QStringLiteral(":Friends,,{rest"));
    EXPECT_EQ(scanner.ScanAAFField(Sep::Brace), "Friends,");
}

TEST(AafScanner, StaysAtEndOnceReached) {
    // Covers texts that end at once, right after a tag, or inside a header comment; Position may
    // pass the length by at most 2.
    for (const char* text : {"", "x", "#", "x#:", "{#: only a comment"}) {
        tAafScanner scanner(QString::fromUtf8(text));
        EXPECT_EQ(scanner.ScanAAFField(Sep::Punct), "") << text;
        EXPECT_TRUE(scanner.AtEnd()) << text;
        EXPECT_TRUE(scanner.FieldEnd()) << text;
        EXPECT_EQ(scanner.ScanAAFField(Sep::Comma), "") << text;
        EXPECT_TRUE(scanner.ReadAAFComment().ended) << text;
        EXPECT_LE(scanner.Position(), qsizetype(qstrlen(text)) + 2) << text;
    }
}

// The comment lines of the "#COM" record in the lines, which follow a
// zone name record.
QStringList CommentLines(const QStringList& lines, bool* atEnd = nullptr) {
    // The zone record comes first because the scanner skips the first character, so the "#COM" tag
    // is read in the middle of the text with its "#".
    tAafScanner scanner(JoinAafLines(QStringList{"#ZNAM:CET"} + lines));
    EXPECT_EQ(scanner.ScanAAFField(Sep::Punct), "ZNAM");
    EXPECT_EQ(scanner.ScanAAFField(Sep::Punct), "CET");
    EXPECT_EQ(scanner.ScanAAFField(Sep::Punct), "#COM");
    QStringList comment;
    // Each call yields one comment line, and the loop stops at the line flagged as the last.
    for (;;) {
        const tAafCommentLine line = scanner.ReadAAFComment();
        comment << line.text;
        if (line.ended)
            break;
    }
    // Tells whether the comment ran to the end of the text or stopped before another record.
    if (atEnd)
        *atEnd = scanner.AtEnd();
    return comment;
}

// Input lines after the zone record, the comment lines expected back, and whether the scanner ends
// up at the end of the text.
struct tCommentCase {
    QStringList lines;
    QStringList comment;
    bool atEnd;
};

TEST(AafComment, ReadsEnclosedAndBareLinesUpToTheNextRecord) {
    // A comment stops before the next record, such as "#SRC" or "#VIA". It also stops at a "#"
    // inside a line, which leaves "see " and more text after it. Empty and bare lines are kept.
    const std::vector<tCommentCase> cases = {
        {{"#COM:Born at home.", "Weight 3.5 kg, healthy", "#SRC:1,Birth certificate"},
         {"Born at home.", "Weight 3.5 kg, healthy"}, false},
        {{"#COM:short", "second", "#VIA:x"}, {"short", "second"}, false},
        {{"#COM:short", "two words", "third", "#VIA:x"}, {"short", "two words", "third"}, false},
        {{"#COM:first line", "", "third line", "#VIA:x"}, {"first line", "", "third line"}, false},
        {{"#COM:see #5 below", "more"}, {"see "}, false},
        {{"#COM:last line"}, {"last line"}, true},
        {{"#COM:bare", "end"}, {"bare", "end"}, true},
        // A "{" of the text comes back whole.
        {{"#COM:a {brace} here", "#VIA:x"}, {"a {brace} here"}, false},
        {{"#COM:{x", "{{y}", "#VIA:x"}, {"{x", "{{y}"}, false},
    };
    for (const tCommentCase& c : cases) {
        bool atEnd = false;
        EXPECT_EQ(CommentLines(c.lines, &atEnd), c.comment) << c.lines.join('|').toStdString();
        EXPECT_EQ(atEnd, c.atEnd) << c.lines.join('|').toStdString();
    }
}

} // namespace
} // namespace ortolan
