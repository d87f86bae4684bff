// Profections, firdaria and zodiacal releasing against tables worked by hand.
#include "timing/Lots.h"
#include "timing/TimeLords.h"

#include "core/Bodies.h"

#include <gtest/gtest.h>

namespace ortolan::test {
namespace {

using namespace ortolan::timing;

constexpr double kBirth = 2447892.5;  // 1.1.1990 0:00 UT
constexpr double kYear = 365.2422454;
enum { Ari, Tau, Gem, Can, Leo, Vir, Lib, Sco, Sag, Cap, Aqu, Pis };

std::vector<tLordPeriod> Level(const std::vector<tLordPeriod>& all, int level) {
    std::vector<tLordPeriod> out;
    for (const tLordPeriod& p : all)
        if (p.level == level)
            out.push_back(p);
    return out;
}

TEST(TimeLords, LotsFollowDayAndNight) {
    // Asc 10° Leo (130), Sun 20° Capricorn (290), Moon 5° Taurus (35).
    // Day: Fortune 130 + 35 - 290 = -125 = 235 (25° Scorpio); Spirit 130 + 290 - 35 = 385 = 25 (25° Aries).
    // Night: the two change places.
    EXPECT_DOUBLE_EQ(LotOfFortune(130, 290, 35, false), 235.0);
    EXPECT_DOUBLE_EQ(LotOfSpirit(130, 290, 35, false), 25.0);
    EXPECT_DOUBLE_EQ(LotOfFortune(130, 290, 35, true), 25.0);
    EXPECT_DOUBLE_EQ(LotOfSpirit(130, 290, 35, true), 235.0);
}

TEST(TimeLords, ProfectionsWholeSignAndQuadrant) {
    tProfectionOptions o;
    o.startSign = Leo;
    const auto all = Profections(kBirth, o, 0, 13);
    const auto years = Level(all, 1);
    ASSERT_EQ(years.size(), 14u);
    const struct {
        int year, sign, ruler;
    } table[] = {{0, Leo, code::Sun},      {1, Vir, code::Mercury}, {2, Lib, code::Venus},
                 {3, Sco, code::Mars},     {4, Sag, code::Jupiter}, {5, Cap, code::Saturn},
                 {6, Aqu, code::Saturn},   {7, Pis, code::Jupiter}, {8, Ari, code::Mars},
                 {11, Can, code::Moon},    {12, Leo, code::Sun},    {13, Vir, code::Mercury}};
    for (const auto& row : table) {
        EXPECT_EQ(years[row.year].sign, row.sign) << row.year;
        EXPECT_EQ(years[row.year].ruler, row.ruler) << row.year;
        EXPECT_NEAR(years[row.year].startJd, kBirth + row.year * kYear, 1e-9);
        EXPECT_NEAR(years[row.year].endJd, kBirth + (row.year + 1) * kYear, 1e-9);
    }
    // Year 1 (Virgo), its fourth month: Sagittarius, ruled by Jupiter, from 1 + 3/12 years.
    const auto months = Level(all, 2);
    ASSERT_EQ(months.size(), 14u * 12u);
    EXPECT_EQ(months[12 + 3].sign, Sag);
    EXPECT_EQ(months[12 + 3].ruler, code::Jupiter);
    EXPECT_NEAR(months[12 + 3].startJd, kBirth + 1.25 * kYear, 1e-9);
    EXPECT_NEAR(months[12 + 11].endJd, kBirth + 2 * kYear, 1e-9);

    // Quadrant houses: the year takes the sign of the next house's cusp,
    // which can hold a sign twice and skip one.
    o.houseSigns = {Leo, Leo, Vir, Lib, Sco, Sag, Aqu, Aqu, Pis, Ari, Tau, Gem};
    const auto quadrant = Level(Profections(kBirth, o, 0, 13), 1);
    const int expected[] = {Leo, Leo, Vir, Lib, Sco, Sag, Aqu, Aqu, Pis, Ari, Tau, Gem, Leo, Leo};
    for (int y = 0; y < 14; ++y)
        EXPECT_EQ(quadrant[size_t(y)].sign, expected[y]) << y;
}

TEST(TimeLords, FirdariaDayAndNightWithTheirParts) {
    struct tRow {
        int ruler;
        double from, to;  // years
    };
    const struct {
        const char* name;
        tFirdariaOptions options;
        std::vector<tRow> rows;
    } charts[] = {
        {"day",
         {false, false, kYear},
         {{code::Sun, 0, 10}, {code::Venus, 10, 18}, {code::Mercury, 18, 31}, {code::Moon, 31, 40},
          {code::Saturn, 40, 51}, {code::Jupiter, 51, 63}, {code::Mars, 63, 70}, {code::TrueNode, 70, 73},
          {code::SouthNode, 73, 75}, {code::Sun, 75, 85}}},
        {"night",
         {true, false, kYear},
         {{code::Moon, 0, 9}, {code::Saturn, 9, 20}, {code::Jupiter, 20, 32}, {code::Mars, 32, 39},
          {code::Sun, 39, 49}, {code::Venus, 49, 57}, {code::Mercury, 57, 70}, {code::TrueNode, 70, 73},
          {code::SouthNode, 73, 75}, {code::Moon, 75, 84}}},
        {"night, nodes after Mars",
         {true, true, kYear},
         {{code::Moon, 0, 9}, {code::Saturn, 9, 20}, {code::Jupiter, 20, 32}, {code::Mars, 32, 39},
          {code::TrueNode, 39, 42}, {code::SouthNode, 42, 44}, {code::Sun, 44, 54}, {code::Venus, 54, 62},
          {code::Mercury, 62, 75}, {code::Moon, 75, 84}}},
    };
    for (const auto& c : charts) {
        const auto all = Firdaria(kBirth, c.options, 80.0);
        const auto major = Level(all, 1);
        ASSERT_EQ(major.size(), c.rows.size()) << c.name;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(major[i].ruler, c.rows[i].ruler) << c.name << " " << i;
            EXPECT_NEAR(major[i].startJd, kBirth + c.rows[i].from * kYear, 1e-6) << c.name << " " << i;
            EXPECT_NEAR(major[i].endJd, kBirth + c.rows[i].to * kYear, 1e-6) << c.name << " " << i;
        }
    }
    // Mercury's 13 years of a day chart (18-31) in sevenths from Mercury on in
    // the Chaldean order; the nodes have no parts.
    const auto all = Firdaria(kBirth, {false, false, kYear}, 75.0);
    std::vector<tLordPeriod> mercuryParts;
    for (const tLordPeriod& p : Level(all, 2))
        if (p.startJd >= kBirth + 18 * kYear - 1e-6 && p.endJd <= kBirth + 31 * kYear + 1e-6)
            mercuryParts.push_back(p);
    const int parts[] = {code::Mercury, code::Moon, code::Saturn, code::Jupiter, code::Mars, code::Sun, code::Venus};
    ASSERT_EQ(mercuryParts.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(mercuryParts[k].ruler, parts[k]) << k;
        EXPECT_NEAR(mercuryParts[k].startJd, kBirth + (18 + 13.0 * double(k) / 7.0) * kYear, 1e-6);
    }
    EXPECT_EQ(Level(all, 2).size(), 7u * 7u);
}

struct tSpan {
    int sign;
    double from, to;  // in units of the level
    bool loosing;
};

void ExpectSpans(const std::vector<tLordPeriod>& got, const std::vector<tSpan>& want, double origin, double unit,
                 const char* name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].sign, want[i].sign) << name << " " << i;
        EXPECT_EQ(got[i].ruler, SignRuler(want[i].sign)) << name << " " << i;
        EXPECT_NEAR(got[i].startJd, origin + want[i].from * unit, 1e-6) << name << " " << i;
        EXPECT_NEAR(got[i].endJd, origin + want[i].to * unit, 1e-6) << name << " " << i;
        EXPECT_EQ(got[i].loosing, want[i].loosing) << name << " " << i;
    }
}

std::vector<tLordPeriod> Within(const std::vector<tLordPeriod>& all, int level, double from, double to) {
    std::vector<tLordPeriod> out;
    for (const tLordPeriod& p : all)
        if (p.level == level && p.startJd >= from - 1e-6 && p.endJd <= to + 1e-6)
            out.push_back(p);
    return out;
}

TEST(TimeLords, ReleasingFromCapricornLoosesTheBond) {
    tReleasingOptions o;
    o.lotSign = Cap;
    o.levels = 4;
    const auto all = Releasing(kBirth, o, 90.0);
    // Level 1 in years of 360 days, until the period that holds age 90 (91.3 such years).
    ExpectSpans(Level(all, 1),
                {{Cap, 0, 27, false}, {Aqu, 27, 57, false}, {Pis, 57, 69, false}, {Ari, 69, 84, false},
                 {Tau, 84, 92, false}},
                kBirth, 360.0, "level 1");
    // Level 2 of Capricorn's 27 years, in months of 30 days: the twelve signs
    // take 211 months; back at Capricorn the bond is loosed and the periods go
    // on from Cancer; the last one is cut at the end of the 324 months.
    ExpectSpans(Within(all, 2, kBirth, kBirth + 27 * 360.0),
                {{Cap, 0, 27, false},    {Aqu, 27, 57, false},   {Pis, 57, 69, false},   {Ari, 69, 84, false},
                 {Tau, 84, 92, false},   {Gem, 92, 112, false},  {Can, 112, 137, false}, {Leo, 137, 156, false},
                 {Vir, 156, 176, false}, {Lib, 176, 184, false}, {Sco, 184, 199, false}, {Sag, 199, 211, false},
                 {Can, 211, 236, true},  {Leo, 236, 255, true},  {Vir, 255, 275, true},  {Lib, 275, 283, true},
                 {Sco, 283, 298, true},  {Sag, 298, 310, true},  {Cap, 310, 324, true}},
                kBirth, 30.0, "level 2 of Capricorn");
    // Aquarius (from year 27): the bond is loosed after 211 months, to Leo.
    const auto aquarius = Within(all, 2, kBirth + 27 * 360.0, kBirth + 57 * 360.0);
    ASSERT_GT(aquarius.size(), 12u);
    EXPECT_EQ(aquarius[0].sign, Aqu);
    EXPECT_EQ(aquarius[12].sign, Leo);
    EXPECT_TRUE(aquarius[12].loosing);
    EXPECT_NEAR(aquarius[12].startJd, kBirth + 27 * 360.0 + 211 * 30.0, 1e-6);
    EXPECT_EQ(aquarius.back().sign, Ari);
    EXPECT_NEAR(aquarius.back().endJd, kBirth + 57 * 360.0, 1e-6);
    // Level 3 of the first 27 months, in units of 2.5 days; loosed as well.
    ExpectSpans(Within(all, 3, kBirth, kBirth + 810.0),
                {{Cap, 0, 27, false},    {Aqu, 27, 57, false},   {Pis, 57, 69, false},   {Ari, 69, 84, false},
                 {Tau, 84, 92, false},   {Gem, 92, 112, false},  {Can, 112, 137, false}, {Leo, 137, 156, false},
                 {Vir, 156, 176, false}, {Lib, 176, 184, false}, {Sco, 184, 199, false}, {Sag, 199, 211, false},
                 {Can, 211, 236, true},  {Leo, 236, 255, true},  {Vir, 255, 275, true},  {Lib, 275, 283, true},
                 {Sco, 283, 298, true},  {Sag, 298, 310, true},  {Cap, 310, 324, true}},
                kBirth, 2.5, "level 3 of the first months");
    // Level 4: units of 5 hours; Capricorn first, 27 of them.
    const auto four = Level(all, 4);
    ASSERT_FALSE(four.empty());
    EXPECT_EQ(four[0].sign, Cap);
    EXPECT_NEAR(four[0].endJd, kBirth + 27 * 5.0 / 24.0, 1e-6);
    EXPECT_EQ(four[1].sign, Aqu);
}

TEST(TimeLords, ReleasingOptions) {
    // Capricorn's 30 years and the 365.25-day year.
    tReleasingOptions o;
    o.lotSign = Cap;
    o.levels = 2;
    o.capricorn30 = true;
    o.yearDays = 365.25;
    const auto all = Releasing(kBirth, o, 40.0);
    ExpectSpans(Level(all, 1), {{Cap, 0, 30, false}, {Aqu, 30, 60, false}}, kBirth, 365.25, "level 1");
    const auto capricorn = Within(all, 2, kBirth, kBirth + 30 * 365.25);
    const double month = 365.25 / 12.0;
    ASSERT_EQ(capricorn.size(), 20u);
    EXPECT_NEAR(capricorn[0].endJd, kBirth + 30 * month, 1e-6);
    EXPECT_EQ(capricorn[12].sign, Can);  // 12 signs = 214 months with Capricorn's 30
    EXPECT_NEAR(capricorn[12].startJd, kBirth + 214 * month, 1e-6);
    EXPECT_EQ(capricorn[19].sign, Aqu);  // 343 months on, cut at 360
    EXPECT_NEAR(capricorn[19].startJd, kBirth + 343 * month, 1e-6);
    EXPECT_NEAR(capricorn[19].endJd, kBirth + 360 * month, 1e-6);
    EXPECT_TRUE(Level(all, 3).empty());

    // A sign whose twelve signs do not fill its period never looses the bond.
    o.lotSign = Lib;
    o.capricorn30 = false;
    o.yearDays = 360.0;
    for (const tLordPeriod& p : Releasing(kBirth, o, 10.0))
        EXPECT_FALSE(p.loosing);
}

TEST(TimeLords, PeriodsWithinAnAgeRange) {
    tFirdariaOptions o;
    o.yearDays = 365.0;
    const auto kept = PeriodsWithin(Level(Firdaria(kBirth, o, 75.0), 1), kBirth + 12 * 365.0, kBirth + 35 * 365.0);
    ASSERT_EQ(kept.size(), 3u);  // Venus 10-18, Mercury 18-31, Moon 31-40
    EXPECT_EQ(kept[0].ruler, code::Venus);
    EXPECT_EQ(kept[2].ruler, code::Moon);
}

} // namespace
} // namespace ortolan::test
