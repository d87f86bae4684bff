#pragma once

// A folder tree of chart files written by the program's own writer from
// charts computed with the ephemeris, and what the test expects of it,
// counted from the computed positions without the code under test.

#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"
#include "core/Lang.h"
#include "files/AafFile.h"
#include "files/AafWriter.h"

#include <QDir>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace ortolan::test {

inline constexpr int kFullCircle = 1296000;  // arcseconds
inline constexpr int kCells = 2037;

// "05le27:03" (seconds optional, any case, "sa" or "sg") in arcseconds.
inline int ArcSeconds(const QString& position) {
    static const QStringList signs{"ar", "ta", "ge", "cn", "le", "vi", "li", "sc", "sg", "cp", "aq", "pi"};
    const QString sign = position.mid(2, 2).toLower() == QLatin1String("sa") ? QStringLiteral("sg") : position.mid(2, 2).toLower();
    return position.left(2).toInt() * 3600 + int(signs.indexOf(sign)) * 108000 + position.mid(4, 2).toInt() * 60 +
           (position.size() > 6 ? position.mid(7, 2).toInt() : 0);
}

// One chart as the test knows it.
struct tKnownChart {
    QString name;  // file name without extension
    QString dir;   // relative folder with trailing "/"
    std::map<int, int> bodies;            // body number 0-20 -> arcseconds
    std::optional<std::array<int, 13>> cusps;  // arcseconds, 1-12

    // The house by arcs between cusps: a point x (2 degrees on) lies in house
    // h when it lies on the arc from cusp h to cusp h + 1.
    int House(int body) const {
        if (!cusps)
            return 0;
        int x = bodies.at(body) + 7200;
        if (x > kFullCircle)
            x -= kFullCircle;
        for (int h = 1; h <= 12; ++h) {
            const int from = (*cusps)[size_t(h)], to = (*cusps)[size_t(h == 12 ? 1 : h + 1)];
            const bool inside = from <= to ? (x >= from && x < to) : (x >= from || x < to);
            if (inside)
                return h;
        }
        return 0;
    }
    // True when a body stands exactly on a cusp (2 degrees on), where the
    // house is a matter of rounding.
    bool HasTie() const {
        if (!cusps)
            return false;
        for (const auto& [body, pos] : bodies) {
            int x = pos + 7200;
            if (x >= kFullCircle)
                x -= kFullCircle;
            for (int h = 1; h <= 12; ++h)
                if ((*cusps)[size_t(h)] == x || x == 0)
                    return true;
        }
        return false;
    }
};

inline std::array<int, 13> CuspsWithOpposites(std::array<int, 13> c) {
    const auto opposite = [](int x) { return x > 648000 ? x - 648000 : x + 648000; };
    c[4] = opposite(c[10]), c[5] = opposite(c[11]), c[6] = opposite(c[12]);
    c[7] = opposite(c[1]), c[8] = opposite(c[2]), c[9] = opposite(c[3]);
    return c;
}

inline QString CoordText(double value, char positive, char negative) {
    const double a = std::abs(value);
    return QStringLiteral("%1\u00B0%2 %3").arg(int(a)).arg(int((a - int(a)) * 60), 2, 10, QLatin1Char('0'))
        .arg(QLatin1Char(value >= 0 ? positive : negative));
}

// Computes chart i and writes it below root; returns what it holds.
inline tKnownChart WriteGeneratedChart(const QString& root, int i) {
    static const char* const kDirs[] = {"", "family/", "clients/", "clients/2020/", "clients/2020/spring/"};
    tKnownChart known;
    known.name = QStringLiteral("Person %1").arg(i, 4, 10, QLatin1Char('0'));
    known.dir = QString::fromLatin1(kDirs[i % 5]);
    const bool timeKnown = i % 10 != 9;
    const int houseSystem = i % 6;
    const double lon = -120.0 + (i * 53) % 240 + 0.25, lat = -55.0 + (i * 29) % 110 + 0.5;
    const int year = 1900 + (i * 37) % 130, month = 1 + (i * 5) % 12, day = 1 + (i * 11) % 28;
    for (int minute = (i * 13) % 1440;; ++minute) {
        const tComputedChart chart = ComputeChart(JulianDay(year, month, day, minute / 60.0, true), {lon, lat},
                                                  {houseSystem, false, tLilith::Mean}, !timeKnown);
        known.bodies.clear();
        for (int p = 0; p < kBodyCount; ++p)
            if (chart.planets[size_t(p)].Valid)
                known.bodies[p] = ArcSeconds(AafPosition(chart.planets[size_t(p)].PlanetPos));
        known.cusps.reset();
        if (timeKnown) {
            const auto cusp = [&](int n) { return ArcSeconds(AafPosition(chart.planets[size_t(kAscendantPos + n - 1)].PlanetPos)); };
            known.bodies[19] = cusp(1);
            known.bodies[20] = ArcSeconds(AafPosition(chart.planets[kMidheavenPos].MCPos));
            std::array<int, 13> c{};
            for (int n : {1, 2, 3, 10, 11, 12})
                c[size_t(n)] = cusp(n);
            if (houseSystem != 5)
                c[10] = known.bodies[20];
            known.cusps = CuspsWithOpposites(c);
        }
        if (known.HasTie())
            continue;  // another minute: no body exactly on a cusp

        tChartInput in;
        in.person = known.name;
        in.date = QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(year);
        in.time = timeKnown ? QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0')) : QString();
        in.place = QStringLiteral("Place %1").arg(i);
        in.country = QStringLiteral("X");
        in.lon = CoordText(lon, 'E', 'W');
        in.lat = CoordText(lat, 'N', 'S');
        in.tz = QStringLiteral("0");
        tTextContext ctx;
        ctx.fs = CanonicalFormatSettings();
        const tLangData lang;
        QStringList lines{AafHeaderLine()};
        WriteAAF(lines, false, {&in, &chart.planets, nullptr, houseSystem}, ctx, lang);
        QDir().mkpath(root + known.dir);
        WriteAafLines(root + known.dir + known.name + ".aaf", lines);
        return known;
    }
}

// The 2037 cells (count, weighted sum) the analysis must arrive at.
struct tExpectedCells {
    std::array<std::array<long long, 2>, kCells> cells{};
    void Add(const tKnownChart& c, const std::array<int, 21>& weights) {
        const auto add = [&](int index, int body) {
            cells[size_t(index)][0] += 1;
            cells[size_t(index)][1] += weights[size_t(body)];
        };
        for (const auto& [body, pos] : c.bodies) {
            const int sign = pos / 108000;
            add(body * 4 + sign % 4, body);
            add(84 + body * 3 + sign % 3, body);
            add(147 + body * 12 + sign, body);
            add(651 + body * 36 + pos / 36000, body);
            add(1407 + body * 30 + (pos / 3600) % 30, body);
            if (body < 19 && c.cusps)
                add(399 + body * 12 + c.House(body) - 1, body);
        }
    }
};

} // namespace ortolan::test
