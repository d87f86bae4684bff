/*
 * Tests the date text routines with contexts built by the test helpers. ParseDateText reads day,
 * month and year in the order of the context's pattern, with an optional BC suffix and g/j
 * calendar marks, into a tDateParts whose year counts astronomically (40 BC is -39, 1 BC is 0).
 * FormatDateText, ShortDateText and DateFileText write parts back in display, short and canonical
 * form, and the tests check that the display and short forms read back unchanged.
 * IsBeforeGregorian and the Date...More/Less functions take text and parse it the same way.
 */
#include "core/ConversionError.h"
#include "core/DateText.h"

#include "TextTestContext.h"

#include <gtest/gtest.h>

#include <utility>

namespace ortolan {
namespace {

using test::GermanContext;
using test::TextContext;
using test::UsContext;

// Compares every field of two tDateParts and labels each failure with the input text; the parts
// aggregate is ordered year, month, day, Gregorian mark, Julian mark.
void ExpectParts(const tDateParts& actual, const tDateParts& expected, const char* text) {
    EXPECT_EQ(actual.year, expected.year) << text;
    EXPECT_EQ(actual.month, expected.month) << text;
    EXPECT_EQ(actual.day, expected.day) << text;
    EXPECT_EQ(actual.gregorianMark, expected.gregorianMark) << text;
    EXPECT_EQ(actual.julianMark, expected.julianMark) << text;
}

// One parse expectation: the input, whether ParseDateText must succeed, and the parts it must
// leave behind either way.
struct tParseCase {
    const char* text;
    bool ok;
    tDateParts parts;
};

// The test clock stands at 15 June 2025; failures give that date.
TEST(DateText, ReadsDayMonthYearWithMarks) {
    // Marks are read in either order and either case: "jg" sets both, "G" only the Gregorian mark.
    // BC years map as 1 minus the written year, so 40BC is -39, 1BC is 0, and today's 2025 under
    // the same rule is 1 - 2025 = -2024. 29.2.1500 fails without j because 1500 is divisible by
    // 100 but not by 400.
    const tParseCase cases[] = {
        {"5.4.1950", true, {1950, 4, 5}},
        {" 05 . 04 . 1950 ", true, {1950, 4, 5}},
        {"3.4.2001jg", true, {2001, 4, 3, true, true}},
        {"3.4.2001G", true, {2001, 4, 3, true, false}},
        {"5.4.40BC", true, {-39, 4, 5}},
        {"5.4.40 bc", true, {-39, 4, 5}},
        {"5.4.1BC", true, {0, 4, 5}},
        {"29.2.1500j", true, {1500, 2, 29, false, true}},
        {"29.2.2020", true, {2020, 2, 29}},
        // Two-digit years: at most ten years ahead of 2025, else the century before.
        {"5.4.35", true, {2035, 4, 5}},
        {"5.4.36", true, {1936, 4, 5}},
        {"5.4.00", true, {2000, 4, 5}},
        // Day and month alone: the current year.
        {"5.4", true, {2025, 4, 5}},
        {"29.2.1500", false, {2025, 6, 15}},  // not a Gregorian leap year
        {"29.2.2021", false, {2025, 6, 15}},
        {"31.4.2020", false, {2025, 6, 15}},
        {"0.4.1950", false, {2025, 6, 15}},
        {"5.13.1950", false, {2025, 6, 15}},
        {"5/4/1950", false, {2025, 6, 15}},
        {"5..1950", false, {2025, 6, 15}},
        {"5.4.1950.7", false, {2025, 6, 15}},
        {"5.4.19501", false, {2025, 6, 15}},
        {"5.4.-3", false, {2025, 6, 15}},
        {"99999999999.1.2000", false, {2025, 6, 15}},
        {"", false, {2025, 6, 15}},
        {"xyz", false, {2025, 6, 15}},
        {"5.4.0BC", false, {-2024, 6, 15}},     // the era rule applies to today as well
        {"x j", false, {2025, 6, 15, false, true}},  // marks as found
    };
    const tTextContext ctx = GermanContext();
    for (const auto& c : cases) {
        // The parts are created fresh on each pass, so no field carries over from the previous
        // case.
        tDateParts parts;
        EXPECT_EQ(ParseDateText(ctx, QString::fromUtf8(c.text), parts), c.ok) << c.text;
        ExpectParts(parts, c.parts, c.text);
    }
}

TEST(DateText, ReadsInThePatternsOrder) {
    struct tOrderCase {
        tTextContext ctx;
        const char* text;
        tDateParts parts;
    };
    // Each context carries its own pattern: the US one reads month first, so 4/5/1950 is 5 April.
    // A two-letter year field in the pattern still accepts a four-digit year.
    const tOrderCase cases[] = {
        {UsContext(), "4/5/1950", {1950, 4, 5}},
        {UsContext(), "4/5", {2025, 4, 5}},
        {TextContext(QLocale::Swedish, QLocale::Sweden, QStringLiteral("yyyy-MM-dd")),
         "1950-04-05", {1950, 4, 5}},
        // "yy. M. d." becomes "yyyy.M.d.": the trailing separator may be left out.
        {TextContext(QLocale::Korean, QLocale::SouthKorea, QStringLiteral("yy. M. d.")),
         "1950.4.5.", {1950, 4, 5}},
        {TextContext(QLocale::Korean, QLocale::SouthKorea, QStringLiteral("yy. M. d.")),
         "1950.4.5", {1950, 4, 5}},
        // Literal text of the pattern is tolerated.
        {TextContext(QLocale::Bulgarian, QLocale::Bulgaria, QStringLiteral("d.MM.yy 'г'.")),
         "5.04.1950г.", {1950, 4, 5}},
    };
    for (const auto& c : cases) {
        tDateParts parts;
        EXPECT_TRUE(ParseDateText(c.ctx, QString::fromUtf8(c.text), parts)) << c.text;
        ExpectParts(parts, c.parts, c.text);
    }
}

TEST(DateText, WritesDisplayForm) {
    struct tFormatCase {
        tTextContext ctx;
        tDateParts parts;
        bool withWeekday;
        bool padded;
        const char* expected;
    };
    // BC years are written with four digits and BC (0040BC for -39, 0001BC for 0), and the marks
    // come out as "gj" whatever order they were read in. 4 October 1582 is a Thursday in the
    // Julian calendar and a Monday when counted in the Gregorian one.
    const tFormatCase cases[] = {
        {GermanContext(), {1950, 4, 5}, false, false, "05.04.1950"},
        {GermanContext(), {1950, 4, 5}, true, false, "Mi. 05.04.1950"},
        {GermanContext(), {-39, 4, 5}, false, false, "05.04.0040BC"},
        {GermanContext(), {0, 4, 5}, false, false, "05.04.0001BC"},
        // No weekday before the era.
        {GermanContext(), {-39, 4, 5}, true, true, "    05.04.0040BC"},
        {GermanContext(), {2001, 4, 3, true, true}, false, false, "03.04.2001gj"},
        {GermanContext(), {1500, 2, 29, false, true}, false, false, "29.02.1500j"},
        {UsContext(), {2021, 1, 5}, true, true, "Tue   1/5/2021"},
        // The weekday follows the date's own calendar.
        {UsContext(), {1582, 10, 4, false, true}, true, false, "Thu 10/4/1582j"},
        {UsContext(), {1582, 10, 4}, true, false, "Mon 10/4/1582"},
        {UsContext(), {1582, 10, 15}, true, false, "Fri 10/15/1582"},
    };
    // The failure label shows the canonical form of the parts, since these cases have no source
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateText(c.ctx, c.parts, c.withWeekday, c.padded).toStdString(), c.expected)
            << DateFileText(c.parts).toStdString();
}

TEST(DateText, DisplayFormReadsBack) {
    const tDateParts dates[] = {
        {1950, 4, 5}, {-39, 4, 5}, {0, 12, 31}, {1, 1, 1},
        {1500, 2, 29, false, true}, {2001, 4, 3, true, true},
    };
    // Every date is written in display form without weekday and read back in both contexts; the
    // parts read must match exactly, marks and era included.
    for (const tTextContext& ctx : {GermanContext(), UsContext()}) {
        for (const auto& date : dates) {
            tDateParts read;
            const QString text = FormatDateText(ctx, date, false, false);
            EXPECT_TRUE(ParseDateText(ctx, text, read)) << text.toStdString();
            ExpectParts(read, date, text.toUtf8().constData());
        }
    }
}

// The example of the date error: no leading zeros, yet the same date when read back.
TEST(DateText, ShortFormReadsBack) {
    struct tShortCase {
        tTextContext ctx;
        tDateParts parts;
        const char* expected;
    };
    // The short form drops leading zeros: -39 becomes 40BC and 0 becomes 1BC. With a year-first
    // pattern the era suffix still ends the text, giving 40-4-5BC.
    const tShortCase cases[] = {
        {GermanContext(), {-39, 4, 5}, "5.4.40BC"},
        {GermanContext(), {0, 12, 31}, "31.12.1BC"},
        {GermanContext(), {1950, 3, 12}, "12.3.1950"},
        // A year of the era keeps four digits, or it would be read as 2040.
        {GermanContext(), {40, 4, 5}, "5.4.0040"},
        {GermanContext(), {1500, 2, 29, false, true}, "29.2.1500j"},
        {UsContext(), {-39, 4, 5}, "4/5/40BC"},
        {TextContext(QLocale::English, QLocale::UnitedKingdom, QStringLiteral("yyyy-MM-dd")), {-39, 4, 5},
         "40-4-5BC"},
    };
    // Each short text must also parse back to the same parts in the same context.
    for (const auto& c : cases) {
        const QString text = ShortDateText(c.ctx, c.parts);
        EXPECT_EQ(text.toStdString(), c.expected);
        tDateParts read;
        EXPECT_TRUE(ParseDateText(c.ctx, text, read)) << c.expected;
        ExpectParts(read, c.parts, c.expected);
    }
}

TEST(DateText, CanonicalForm) {
    // The canonical form is day.month.year without padding, with the signed astronomical year (-39
    // for 40 BC) and the marks as a suffix.
    EXPECT_EQ(DateFileText({1950, 4, 5, false, true}), QStringLiteral("5.4.1950j"));
    EXPECT_EQ(DateFileText({-39, 4, 5}), QStringLiteral("5.4.-39"));

    const tTextContext ctx = UsContext();
    // Normalizing reads in the context's order and writes the canonical form: the US text 4/3/2001
    // is 3 April, and text that does not parse becomes today, 15.6.2025.
    EXPECT_EQ(NormalizeDateFileText(ctx, QStringLiteral("4/3/2001jg")),
              QStringLiteral("3.4.2001gj"));
    EXPECT_EQ(NormalizeDateFileText(ctx, QStringLiteral("04/05/40BC")), QStringLiteral("5.4.-39"));
    EXPECT_EQ(NormalizeDateFileText(ctx, QStringLiteral("nonsense")), QStringLiteral("15.6.2025"));
}

TEST(DateText, TwoDigits) {
    // Pads to at least two digits and never shortens a longer number.
    EXPECT_EQ(TwoDigits(0), QStringLiteral("00"));
    EXPECT_EQ(TwoDigits(5), QStringLiteral("05"));
    EXPECT_EQ(TwoDigits(123), QStringLiteral("123"));
}

TEST(DateText, CalendarReform) {
    const tTextContext ctx = GermanContext();
    // The reform is the boundary: 14.10.1582 counts as before and 15.10.1582 does not; a BC date
    // and a Julian-marked date count as before.
    const std::pair<const char*, bool> cases[] = {
        {"12.3.1500", true}, {"14.10.1582", true}, {"15.10.1582", false},
        {"29.2.1500j", true}, {"1.1.2000BC", true},
    };
    for (const auto& [text, before] : cases)
        EXPECT_EQ(IsBeforeGregorian(ctx, QString::fromUtf8(text)), before) << text;
    // Text that does not parse, including a date that is invalid in the Gregorian calendar such as
    // 29.2.1500 without j, throws tConversionError instead of falling back to today.
    EXPECT_THROW(IsBeforeGregorian(ctx, QStringLiteral("garbage")), tConversionError);
    EXPECT_THROW(IsBeforeGregorian(ctx, QStringLiteral("29.2.1500")), tConversionError);
}

TEST(DateText, Stepping) {
    using tStep = QString (*)(const tTextContext&, const QString&);
    struct tStepCase {
        tStep step;
        const char* text;
        const char* expected;
    };
    // Year and month steps clamp the day to the target month: 29.2.2020 plus a year is 28.02.2021,
    // 31.1.2021 plus a month is 28.02.2021. Stepping back from year 1 gives 1 BC, with no year
    // zero between. For 4BC, astronomical -3, 29 February still exists because the leap rule looks
    // at the written 4. Unparseable text steps from today, 15.6.2025 to 16.06.2025.
    const tStepCase cases[] = {
        {DateYearMore, "29.2.2020", "28.02.2021"},
        {DateYearLess, "29.2.2020", "28.02.2019"},
        {DateYearLess, "5.4.0001", "05.04.0001BC"},
        {DateYearMore, "5.4.1BC", "05.04.0001"},
        {DateMonthMore, "31.1.2021", "28.02.2021"},
        {DateMonthMore, "15.12.2021", "15.01.2022"},
        {DateMonthLess, "15.1.2021", "15.12.2020"},
        {DateMonthLess, "31.3.2021", "28.02.2021"},
        {DateDayMore, "31.12.2021", "01.01.2022"},
        {DateDayLess, "1.1.2022", "31.12.2021"},
        {DateDayLess, "1.3.2020", "29.02.2020"},
        {DateDayMore, "28.2.1500", "01.03.1500"},
        {DateDayMore, "28.2.1500j", "29.02.1500j"},  // Julian leap year
        {DateDayMore, "28.2.4BC", "29.02.0004BC"},   // leap rule on the written year
        {DateDayMore, "3.4.2001g", "04.04.2001g"},
        {DateDayMore, "nonsense", "16.06.2025"},     // steps from today
    };
    const tTextContext ctx = GermanContext();
    for (const auto& c : cases)
        EXPECT_EQ(c.step(ctx, QString::fromUtf8(c.text)).toStdString(), c.expected) << c.text;
}

} // namespace
} // namespace ortolan
