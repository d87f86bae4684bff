/*
 * Computes declinations and ecliptic reflections of chart points and tests every pair of points
 * against an orb. ChartDeclinations and ChartLongitudes turn a chart list into point lists, valid
 * bodies first and then the two angles, and FindParallels and FindAntisciaContacts compare each
 * unordered pair once, in that order.
 */
#include "Declinations.h"

#include "core/Bodies.h"

#include <cmath>
#include <numbers>

namespace ortolan {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// fmod keeps the sign of its argument, so a negative remainder is lifted into [0, 360): -30
// becomes 330.
double Normalized(double lon) {
    const double r = std::fmod(lon, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// Shortest arc between two longitudes, in [0, 180]: 350 and 10 give Normalized(340) = 340, then
// 360 - 340 = 20.
double Distance(double a, double b) {
    const double d = std::fabs(Normalized(a - b));
    return d > 180.0 ? 360.0 - d : d;
}

} // namespace

// sin(decl) = sin(obliquity) * sin(lon): with obliquity 23.44, longitude 90 gives 23.44 and
// longitude 0 gives 0.
double EclipticDeclination(double longitude, double obliquity) {
    return std::asin(std::sin(obliquity * kRad) * std::sin(longitude * kRad)) / kRad;
}

std::vector<tDeclPoint> ChartDeclinations(const tChartList& chart, double obliquity, bool withAngles) {
    std::vector<tDeclPoint> points;
    // Bounded by both kBodyCount and the list size, so a short list still yields its valid bodies;
    // only the angles need the full list.
    for (int pos = 0; pos < kBodyCount && pos < int(chart.size()); ++pos)
        if (chart[size_t(pos)].Valid)
            points.push_back({chart[size_t(pos)].PlanetNo, chart[size_t(pos)].PlanetDecl});
    if (withAngles && chart.size() >= size_t(kChartListSize)) {
        points.push_back({code::Ascendant, EclipticDeclination(chart[kAscendantPos].PlanetPos, obliquity)});
        points.push_back({code::Midheaven, EclipticDeclination(chart[kMidheavenPos].MCPos, obliquity)});
    }
    return points;
}

std::vector<tParallel> FindParallels(const std::vector<tDeclPoint>& points, double orb) {
    std::vector<tParallel> found;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) {
            // Parallel is the difference of the declinations, contra the distance from being
            // mirrored: 10 and -10.5 give parallel 20.5 and contra 0.5, so only the
            // contra-parallel is recorded.
            const double parallel = std::fabs(points[i].decl - points[j].decl);
            const double contra = std::fabs(points[i].decl + points[j].decl);
            // Both near 0 declination: the nearer relation is the one shown.
            if (parallel <= orb && parallel <= contra)
                found.push_back({points[i].code, points[j].code, tParallelKind::Parallel, parallel});
            else if (contra <= orb)
                found.push_back({points[i].code, points[j].code, tParallelKind::Contraparallel, contra});
        }
    return found;
}

double Antiscion(double longitude) { return Normalized(180.0 - longitude); }
double ContraAntiscion(double longitude) { return Normalized(360.0 - longitude); }

std::vector<tLonPoint> ChartLongitudes(const tChartList& chart, bool withAngles) {
    std::vector<tLonPoint> points;
    for (int pos = 0; pos < kBodyCount && pos < int(chart.size()); ++pos)
        if (chart[size_t(pos)].Valid)
            points.push_back({chart[size_t(pos)].PlanetNo, chart[size_t(pos)].PlanetPos});
    if (withAngles && chart.size() >= size_t(kChartListSize)) {
        points.push_back({code::Ascendant, chart[kAscendantPos].PlanetPos});
        points.push_back({code::Midheaven, chart[kMidheavenPos].MCPos});
    }
    return points;
}

std::vector<tAntisciaContact> FindAntisciaContacts(const std::vector<tLonPoint>& points, double orb) {
    std::vector<tAntisciaContact> found;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) {
            // Only the reflections of point i are tested against point j, since the relation is
            // symmetric: Antiscion(30) = 150, so a point at 151 meets it with orb 1.
            const double a = Distance(Antiscion(points[i].lon), points[j].lon);
            const double c = Distance(ContraAntiscion(points[i].lon), points[j].lon);
            // The two tests are independent, but one pair can give both contacts only with an orb
            // of 90 degrees or more, since the two reflections of a point lie 180 degrees apart.
            if (a <= orb)
                found.push_back({points[i].code, points[j].code, false, a});
            if (c <= orb)
                found.push_back({points[i].code, points[j].code, true, c});
        }
    return found;
}

} // namespace ortolan
