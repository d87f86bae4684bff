/*
 * Tests reading, writing, normalising and stepping time-of-day text in German, US, Finnish,
 * Japanese, Korean and Canadian French contexts. Every context uses the fixed test clock at
 * 10:20:30, so a failed read and a step from unreadable text both fall back to that time. Reading
 * accepts the locale's separator and AM/PM words as well as the colon form. Writing drops zero
 * seconds, and the file form is always 24-hour with colons.
 */
#include "core/TimeText.h"

#include "TextTestContext.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

using test::GermanContext;
using test::TextContext;
using test::UsContext;

// Finnish writes a dot between hour and minute, as the cases below expect.
tTextContext FinnishContext() {
    return TextContext(QLocale::Finnish, QLocale::Finland, QStringLiteral("d.M.yyyy"));
}

// The context and text to read, whether reading should succeed, and the parts expected either way.
struct tParseCase {
    tTextContext ctx;
    const char* text;
    bool ok;
    tTimeParts parts;
};

// The test clock stands at 10:20:30; failures give that time.
TEST(TimeText, Reads) {
    // What a failed read must leave in the parts: the test clock's time.
    const tTimeParts now{10, 20, 30};
    // Empty or blank text reads as noon and a lone hour is accepted. 24:00, a minute or second of
    // 60, a fourth field, a trailing colon, a sign, a number too large or letters all fail. In US
    // text 12 AM is hour 0, and hour 0 or 13 with a marker is refused.
    const tParseCase cases[] = {
        {GermanContext(), "", true, {12, 0, 0}},
        {GermanContext(), "  ", true, {12, 0, 0}},
        {GermanContext(), "14:05", true, {14, 5, 0}},
        {GermanContext(), " 9 : 5 : 7 ", true, {9, 5, 7}},
        {GermanContext(), "14", true, {14, 0, 0}},
        {GermanContext(), "24:00", false, now},
        {GermanContext(), "14:60", false, now},
        {GermanContext(), "14:05:60", false, now},
        {GermanContext(), "1:2:3:4", false, now},
        {GermanContext(), "14:", false, now},
        {GermanContext(), "-1:00", false, now},
        {GermanContext(), "99999999999", false, now},
        {GermanContext(), "abc", false, now},
        {UsContext(), "2:05 PM", true, {14, 5, 0}},
        {UsContext(), "2:05:30 pm", true, {14, 5, 30}},
        {UsContext(), "12:30 AM", true, {0, 30, 0}},
        {UsContext(), "12:00 PM", true, {12, 0, 0}},
        {UsContext(), "14:05", true, {14, 5, 0}},
        {UsContext(), "13:00 PM", false, now},
        {UsContext(), "0:30 AM", false, now},
        {FinnishContext(), "14.05", true, {14, 5, 0}},
        {FinnishContext(), "14:05", true, {14, 5, 0}},  // the canonical colon is always read
        // Long forms that write their units as words.
        {TextContext(QLocale::Japanese, QLocale::Japan, QStringLiteral("yyyy/MM/dd")),
         "14時05分30秒", true, {14, 5, 30}},
        {TextContext(QLocale::Korean, QLocale::SouthKorea, QStringLiteral("yy. M. d.")),
         "오후 2시 5분 0초", true, {14, 5, 0}},
        {TextContext(QLocale::French, QLocale::Canada, QStringLiteral("yyyy-MM-dd")),
         "14 h 05 min 30 s", true, {14, 5, 30}},
    };
    for (const auto& c : cases) {
        // The parser must fill the parts on failure too, with the clock's time, and the checks
        // below compare them in every case.
        tTimeParts parts;
        EXPECT_EQ(ParseTimeText(c.ctx, QString::fromUtf8(c.text), parts), c.ok) << c.text;
        EXPECT_EQ(parts.hour, c.parts.hour) << c.text;
        EXPECT_EQ(parts.minute, c.parts.minute) << c.text;
        EXPECT_EQ(parts.second, c.parts.second) << c.text;
    }
}

TEST(TimeText, WritesLocaleFormWithoutZeroSeconds) {
    struct tFormatCase {
        tTextContext ctx;
        tTimeParts parts;
        const char* expected;
    };
    // Seconds show only when they are not zero. US midnight is written 12:00 AM, and German hours
    // keep two digits.
    const tFormatCase cases[] = {
        {GermanContext(), {14, 5, 0}, "14:05"},
        {GermanContext(), {14, 5, 30}, "14:05:30"},
        {GermanContext(), {0, 0, 0}, "00:00"},
        {UsContext(), {14, 5, 0}, "2:05 PM"},
        {UsContext(), {0, 0, 0}, "12:00 AM"},
        {UsContext(), {9, 0, 7}, "9:00:07 AM"},
        {FinnishContext(), {14, 5, 0}, "14.05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeText(c.ctx, c.parts).toStdString(), c.expected);
}

TEST(TimeText, CanonicalForm) {
    // The file form has no leading zero on the hour and omits zero seconds.
    EXPECT_EQ(TimeFileText({9, 5, 0}), QStringLiteral("9:05"));
    EXPECT_EQ(TimeFileText({14, 5, 30}), QStringLiteral("14:05:30"));
    // Normalising reads in the context's locale and writes the 24-hour file form; empty text
    // becomes noon.
    EXPECT_EQ(NormalizeTimeFileText(UsContext(), QStringLiteral("2:05:30 PM")),
              QStringLiteral("14:05:30"));
    EXPECT_EQ(NormalizeTimeFileText(UsContext(), QString()), QStringLiteral("12:00"));
}

TEST(TimeText, Stepping) {
    using tStep = QString (*)(const tTextContext&, const QString&, bool&);
    // Each step function returns the new text and reports through its bool whether the step
    // crossed midnight in either direction.
    struct tStepCase {
        tTextContext ctx;
        tStep step;
        const char* text;
        const char* expected;
        bool dayChange;
    };
    // 23:59 plus a minute wraps to 00:00 and 0:00 minus a minute to 23:59, both with a day change.
    // Unreadable text starts from the clock, so an hour on from 10:20:30 gives 11:20:30.
    const tStepCase cases[] = {
        {GermanContext(), TimeMinuteMore, "23:59", "00:00", true},
        {GermanContext(), TimeMinuteMore, "10:59", "11:00", false},
        {GermanContext(), TimeMinuteLess, "5:00", "04:59", false},
        {GermanContext(), TimeMinuteLess, "0:00", "23:59", true},
        {GermanContext(), TimeHourLess, "0:30", "23:30", true},
        {GermanContext(), TimeHourLess, "1:30", "00:30", false},
        {GermanContext(), TimeHourMore, "23:10:05", "00:10:05", true},
        // An unreadable text steps from the current time.
        {GermanContext(), TimeHourMore, "nonsense", "11:20:30", false},
        {UsContext(), TimeMinuteMore, "11:59 PM", "12:00 AM", true},
    };
    for (const auto& c : cases) {
        // The flag starts opposite to the expected value, so a pass shows that the step function
        // set it.
        bool dayChange = !c.dayChange;
        EXPECT_EQ(c.step(c.ctx, QString::fromUtf8(c.text), dayChange).toStdString(), c.expected)
            << c.text;
        EXPECT_EQ(dayChange, c.dayChange) << c.text;
    }
}

} // namespace
} // namespace ortolan
