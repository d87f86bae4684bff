#include "points/Lots.h"

#include "core/Bodies.h"
#include "core/Sect.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace ortolan {
namespace {

// A chart list with the given longitudes for the seven planets, the
// Ascendant and the Midheaven; every other body left without data.
tChartList SyntheticChart(double sun, double moon, double mercury, double venus, double mars, double jupiter,
                          double saturn, double asc, double mc) {
    tChartList list(kChartListSize);
    for (int pos = 0; pos < kBodyCount; ++pos) {
        list[size_t(pos)].PlanetNo = BodyCodeAt(pos, tLilith::Mean);
        list[size_t(pos)].OrderNo = pos;
    }
    const std::map<int, double> lon{{code::Sun, sun},         {code::Moon, moon},       {code::Mercury, mercury},
                                    {code::Venus, venus},     {code::Mars, mars},       {code::Jupiter, jupiter},
                                    {code::Saturn, saturn}};
    for (tPlanet& p : list)
        if (const auto it = lon.find(p.PlanetNo); it != lon.end()) {
            p.PlanetPos = it->second;
            p.Valid = true;
        }
    for (int cusp = 1; cusp <= 12; ++cusp) {
        tPlanet& p = list[size_t(kBodyCount + cusp - 1)];
        p.PlanetNo = p.OrderNo = 100 + cusp;
        p.PlanetPos = std::fmod(asc + 30.0 * (cusp - 1), 360.0);
        p.Valid = true;
    }
    list[kMidheavenPos].MCPos = mc;
    return list;
}

std::map<QString, tLot> ByName(const std::vector<tLot>& lots) {
    std::map<QString, tLot> m;
    for (const tLot& l : lots)
        m[l.nameEn] = l;
    return m;
}

// The Ascendant at 10° Cancer (100°, Descendant 280°); the planets as below.
// The day chart has the Sun at 300° (20° past the Descendant, above the
// horizon), the night chart at 150° (below). Each value worked by hand from
// the formula of the default table, by day A + B - C, by night A + C - B for
// the lots that reverse.
TEST(Lots, DefaultTableMatchesHandWorkedDayAndNightCharts) {
    const double moon = 40, mercury = 310, venus = 250, mars = 10, jupiter = 200, saturn = 130, asc = 100;
    struct tRow {
        const char* name;
        double day, night;
        bool reverses;
    };
    const tRow rows[] = {
        // Fortune: day 100+40-300 = -160 -> 200;  night 100+150-40 = 210
        {"Fortune", 200, 210, true},
        // Spirit: day 100+300-40 = 360 -> 0;      night 100+40-150 = -10 -> 350
        {"Spirit", 0, 350, true},
        // Eros: day AC+Ve-Spirit 100+250-0 = 350; night AC+Spirit-Ve 100+350-250 = 200
        {"Eros", 350, 200, true},
        // Necessity: day AC+Fortune-Me 100+200-310 = -10 -> 350; night AC+Me-Fortune 100+310-210 = 200
        {"Necessity", 350, 200, true},
        // Courage: day AC+Fortune-Ma 100+200-10 = 290; night AC+Ma-Fortune 100+10-210 = -100 -> 260
        {"Courage", 290, 260, true},
        // Victory: day AC+Ju-Spirit 100+200-0 = 300; night AC+Spirit-Ju 100+350-200 = 250
        {"Victory", 300, 250, true},
        // Nemesis: day AC+Fortune-Sa 100+200-130 = 170; night AC+Sa-Fortune 100+130-210 = 20
        {"Nemesis", 170, 20, true},
        // Marriage: AC+Ve-Sa 100+250-130 = 220 by day and by night
        {"Marriage", 220, 220, false},
        // Father: day AC+Sa-So 100+130-300 = -70 -> 290; night AC+So-Sa 100+150-130 = 120
        {"Father", 290, 120, true},
        // Mother: day AC+Mo-Ve 100+40-250 = -110 -> 250; night AC+Ve-Mo 100+250-40 = 310
        {"Mother", 250, 310, true},
    };
    const tChartList dayChart = SyntheticChart(300, moon, mercury, venus, mars, jupiter, saturn, asc, 10);
    const tChartList nightChart = SyntheticChart(150, moon, mercury, venus, mars, jupiter, saturn, asc, 10);
    ASSERT_TRUE(IsDayChart(300, asc));
    ASSERT_FALSE(IsDayChart(150, asc));
    const auto day = ByName(ComputeLots(DefaultLots(), dayChart, true));
    const auto night = ByName(ComputeLots(DefaultLots(), nightChart, false));
    ASSERT_EQ(day.size(), std::size(rows));
    ASSERT_EQ(night.size(), std::size(rows));
    for (const tRow& r : rows) {
        SCOPED_TRACE(r.name);
        const tLot& d = day.at(QLatin1String(r.name));
        const tLot& n = night.at(QLatin1String(r.name));
        EXPECT_NEAR(d.lon, r.day, 1e-9);
        EXPECT_NEAR(n.lon, r.night, 1e-9);
        EXPECT_FALSE(d.reversed);
        EXPECT_EQ(n.reversed, r.reverses);
        EXPECT_FALSE(d.source.isEmpty());
        EXPECT_FALSE(d.nameDe.isEmpty());
    }
    EXPECT_EQ(day.at("Fortune").formula, QStringLiteral("AC + Mo - So"));
    EXPECT_EQ(night.at("Fortune").formula, QStringLiteral("AC + So - Mo"));
    EXPECT_EQ(night.at("Eros").formula, QStringLiteral("AC + Spirit - Ve"));
    EXPECT_TRUE(day.at("Spirit").source.contains(QStringLiteral("Paulus")));
}

// The sect rule at its edges: the Sun on the Ascendant is rising (night), on
// the Descendant setting (day); the arc wraps through 0° Aries.
TEST(Lots, SectRuleAtTheHorizon) {
    struct {
        double sun, asc;
        bool day;
    } const cases[] = {
        {300, 100, true},  {150, 100, false}, {100, 100, false}, {280, 100, true},
        {99.9, 100, true}, {100.1, 100, false}, {10, 350, false}, {340, 350, true},
        {169.9, 350, false}, {170, 350, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDayChart(c.sun, c.asc), c.day) << c.sun << " " << c.asc;
}

TEST(Lots, LotWithoutItsBodyIsLeftOut) {
    tChartList chart = SyntheticChart(300, 40, 310, 250, 10, 200, 130, 100, 10);
    for (tPlanet& p : chart)
        if (p.PlanetNo == code::Mercury)
            p.Valid = false;
    const auto lots = ByName(ComputeLots(DefaultLots(), chart, true));
    EXPECT_EQ(lots.count("Necessity"), 0u);
    EXPECT_EQ(lots.count("Fortune"), 1u);
}

TEST(Lots, TableLinesAreChecked) {
    struct {
        const char* line;
        bool ok;
        const char* errorPart;
    } const cases[] = {
        {"Fortune; Glück; AC + Mo - So; night; Paulus", true, ""},
        {"Basis; Basis; AC + Fortune − Spirit; day; al-Biruni, Instruction 476", true, ""},
        {"Fortune; Glück; AC + Mo - So; night", false, "5 fields"},
        {"; Glück; AC + Mo - So; night; Paulus", false, "both languages"},
        {"Fortune; Glück; AC + Mo; night; Paulus", false, "A + B - C"},
        {"Fortune; Glück; AC + Mo - So; always; Paulus", false, "fourth field"},
        {"Fortune; Glück; AC + Mo - So; night;  ", false, "source"},
    };
    for (const auto& c : cases) {
        QString error;
        const std::optional<tLotDefinition> d = ParseLotLine(QString::fromUtf8(c.line), &error);
        EXPECT_EQ(d.has_value(), c.ok) << c.line;
        if (!c.ok) {
            EXPECT_TRUE(error.contains(QLatin1String(c.errorPart))) << c.line << " -> " << error.toStdString();
        }
    }
    const tLotDefinition basis = *ParseLotLine(QString::fromUtf8("Basis; Basis; AC + Fortune − Spirit; day; x"), nullptr);
    EXPECT_EQ(basis.a.bodyCode, code::Ascendant);
    EXPECT_EQ(basis.b.lot, QStringLiteral("Fortune"));
    EXPECT_EQ(basis.c.lot, QStringLiteral("Spirit"));
}

// A user's file: comments and empty lines skipped, bad lines reported by
// their number, a default replaced by name, a new lot built on defaults, and
// lots naming unknown lots or themselves dropped.
TEST(Lots, UserFileAddsAndReplacesLots) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lots.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF# my lots\r\n"
            "\r\n"
            "Marriage; Ehe; AC + Sa - Ve; day; Vettius Valens (marriage of a woman)\r\n"
            "Basis; Basis; AC + Fortune - Spirit; night; al-Biruni\r\n"
            "Broken; Kaputt; AC + Mo; day; nobody\r\n"
            "Loop; Schleife; AC + Loop - Mo; day; nobody\r\n"
            "Orphan; Waise; AC + Nowhere - Mo; day; nobody\r\n");
    f.close();
    const tLotFile file = ReadLotFile(path);
    ASSERT_EQ(file.lots.size(), 4u);
    ASSERT_EQ(file.errors.size(), 1);
    EXPECT_TRUE(file.errors[0].startsWith(QStringLiteral("line 5:"))) << file.errors[0].toStdString();

    QStringList errors;
    const std::vector<tLotDefinition> table = LotTableOf(path, &errors);
    EXPECT_EQ(errors.size(), 3) << errors.join('\n').toStdString();  // the broken line, Loop, Orphan
    const auto lots = ByName(ComputeLots(table, SyntheticChart(300, 40, 310, 250, 10, 200, 130, 100, 10), true));
    EXPECT_EQ(lots.size(), DefaultLots().size() + 1);
    EXPECT_NEAR(lots.at("Marriage").lon, 100 + 130 - 250 + 360, 1e-9);  // the woman's formula replaced the default
    EXPECT_NEAR(lots.at("Basis").lon, 100 + 200 - 0, 1e-9);            // AC + Fortune - Spirit
    EXPECT_EQ(lots.count("Loop"), 0u);

    // A missing file leaves the defaults; a folder in its place is an error.
    EXPECT_EQ(LotTableOf(dir.filePath(QStringLiteral("none.txt")), nullptr).size(), DefaultLots().size());
    QStringList folderErrors;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    EXPECT_EQ(LotTableOf(dir.filePath(QStringLiteral("folder.txt")), &folderErrors).size(), DefaultLots().size());
    EXPECT_EQ(folderErrors.size(), 1);
}

} // namespace
} // namespace ortolan
