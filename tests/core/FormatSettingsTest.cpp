/*
 * Checks how locale patterns become the program's format settings. The short date pattern is
 * reshaped to a four-digit year with one separator between fields, and the time pattern loses its
 * zone field. Each table case runs a pattern through the real function and reports that pattern on
 * failure.
 */
#include "core/FormatSettings.h"

#include <gtest/gtest.h>

#include <utility>

namespace ortolan {
namespace {

// One short-date case: the locale's pattern, the pattern expected after adjustment and the
// separator expected to be taken from it.
struct tPatternCase {
    const char16_t* localePattern;
    const char16_t* adjusted;
    char16_t separator;
};

TEST(FormatSettings, AdjustsTheShortDatePattern) {
    // For example "yy. M. d." loses its blanks and widens yy, giving "yyyy.M.d." with '.' as the
    // separator.
    const tPatternCase cases[] = {
        {u"dd.MM.yy", u"dd.MM.yyyy", u'.'},
        // Weekday, comma, one M and blanks go; month and year no longer touch.
        {u"dddd, d. MMMM yyyy", u"d.MMM.yyyy", u'.'},
        {u"M/d/yyyy", u"M/d/yyyy", u'/'},
        {u"yyyy-MM-dd", u"yyyy-MM-dd", u'-'},
        {u"yy. M. d.", u"yyyy.M.d.", u'.'},
        // Direction marks are no separator.
        {u"d\u200F/M\u200F/yyyy", u"d\u200F/M\u200F/yyyy", u'/'},
        // Fields left touching once the blanks are gone get the separator.
        {u"d MMM yyyy", u"d.MM.yyyy", u'.'},
        {u"dd/MM yyyy", u"dd/MM/yyyy", u'/'},
    };
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf16(c.localePattern);
        // The C locale is fixed here so the outcome rests on the pattern passed in.
        const tFormatSettings fs = AdjustedFormatSettings(QLocale::c(), pattern);
        EXPECT_EQ(fs.shortDatePattern, QString::fromUtf16(c.adjusted)) << pattern.toStdString();
        EXPECT_EQ(fs.dateSeparator, QChar(c.separator)) << pattern.toStdString();
    }
}

TEST(FormatSettings, TimePatternLosesItsZone) {
    // Each pair is a time pattern and what should remain once the zone field t, of any length, is
    // dropped together with the blanks, brackets or comma around it.
    const std::pair<const char*, const char*> cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"H:mm:ss (t)", "H:mm:ss"},
        {"APh:mm:ss [t]", "APh:mm:ss"},
        {"HH:mm:ss, t", "HH:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"h:mm:ss AP, tttt", "h:mm:ss AP"},
        {"'at' H:mm:ss t", "'at' H:mm:ss"},  // a quoted t stays
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(TimePatternWithoutZone(QString::fromLatin1(pattern)),
                  QString::fromLatin1(expected))
            << pattern;
}

TEST(FormatSettings, LocaleTimePatternCarriesNoZone) {
    // The US English locale's own patterns are used: the long time pattern comes back without its
    // zone and the short date gets a four-digit year.
    const tFormatSettings fs =
        FormatSettingsForLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(fs.longTimePattern, QStringLiteral("h:mm:ss AP"));
    EXPECT_EQ(fs.shortDatePattern, QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(fs.dateSeparator, QLatin1Char('/'));
}

} // namespace
} // namespace ortolan
