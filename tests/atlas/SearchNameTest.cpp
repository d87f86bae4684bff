/*
 * Checks that SearchForm folds a name into the uppercase ASCII form stored in searchname. Accents
 * are dropped, ligatures and Þ, Ð and ß are spelled out, Cyrillic is transliterated, and spaces,
 * hyphens, apostrophes, dots and a parenthesized suffix are removed. LikePrefixPattern escapes
 * wildcards and appends "%".
 */
#include "atlas/SearchName.h"

#include <gtest/gtest.h>

using namespace ortolan;

TEST(SearchName, SearchFormFollowsTheRules)
{
    const struct { const char* input; const char* form; } cases[] = {
        {"münchen", "MUNCHEN"},
        {"München", "MUNCHEN"},
        {"Sankt-Peterburg (Russia)", "SANKTPETERBURG"},
        {"Москва", "MOSKVA"},
        {"москва", "MOSKVA"},
        {"Щёлково", "SHCHELKOVO"},
        {"Хабаровск", "KHABAROVSK"},
        {"Подъячево", "PODYACHEVO"},
        {"Київ", "KIYIV"},
        {"Ќустендил", "KJUSTENDIL"},
        {"Өскемен", "OSKEMEN"},
        {"L'Aquila", "LAQUILA"},
        {"St. Gallen", "STGALLEN"},
        {"Ciudad de México", "CIUDADDEMEXICO"},
        {"Straße", "STRASSE"},
        {"Ærøskøbing", "AEROSKOBING"},
        {"Þórshöfn", "DHORSHOFN"},
        {"Ðakovo", "DHAKOVO"},
        {"Øresund", "ORESUND"},
        {"São Paulo", "SAOPAULO"},
        {"Kraków", "KRAKOW"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchForm(QString::fromUtf8(c.input)), QString::fromUtf8(c.form)) << c.input;
}

TEST(SearchName, LikePatternEscapesWildcards)
{
    EXPECT_EQ(LikePrefixPattern(QStringLiteral("MUNCHEN")), QStringLiteral("MUNCHEN%"));
    // Each "_", "%" and backslash gets a backslash in front, and "%" is added at the end, matching
    // the ESCAPE '\' clause of the query.
    EXPECT_EQ(LikePrefixPattern(QStringLiteral("A_B%C\\")), QStringLiteral("A\\_B\\%C\\\\%"));
    EXPECT_EQ(LikePrefixPattern(QString()), QStringLiteral("%"));
}
