/*
 * Turns a line request for a computed chart into the geometry that AcgLines works on, then into
 * the line itself. AcgLineOf refuses charts without a birth time before anything else is read.
 * AcgGeometryOf checks the body and midpoint entries, reads their positions from the chart list
 * and maps the axis through AcgCuspOfAxis. Entries out of range throw std::out_of_range.
 */
#include "AcgRequest.h"

#include "core/AngleMath.h"

#include <stdexcept>

namespace ortolan {

int AcgCuspOfAxis(int axisEntry) {
    if (axisEntry < 0 || axisEntry >= kAcgAxisCount)
        throw std::out_of_range("axis entry out of range");
    // Example: axis 13 (IC) gives (13 - 12) * 3 = 3, and 15 gives 9. Entries 0-11 are already cusp
    // indexes.
    return axisEntry < 12 ? axisEntry : (axisEntry - 12) * 3;
}

tAcgGeometry AcgGeometryOf(const tAcgChart& chart, const tAcgRequest& request) {
    // midpoint may equal kAcgBodyCount because it counts the body list entry plus one.
    if (request.body < 0 || request.body >= kAcgBodyCount || request.midpoint < 0 ||
        request.midpoint > kAcgBodyCount)
        throw std::out_of_range("body entry out of range");
    // chart.planets must point at the chart list; it is dereferenced without a check.
    const tChartList& planets = *chart.planets;
    const tPlanet& body = planets[size_t(request.body)];
    tAcgGeometry g;
    g.longitude = body.PlanetPos;
    double latitude = body.PlanetLat;
    if (request.midpoint > 0) {
        const tPlanet& other = planets[size_t(request.midpoint - 1)];
        g.longitude = ShortArcMidpoint(body.PlanetPos, other.PlanetPos);
        latitude = (body.PlanetLat + other.PlanetLat) / 2.0;
    }
    // The ecliptic cusps (axis 0-11) ignore the body latitude.
    g.latitude = request.axis >= 12 ? latitude : 0.0;
    g.cusp = AcgCuspOfAxis(request.axis);
    g.siderealTime = chart.siderealTime;
    g.obliquity = chart.obliquity;
    g.houseLetter = chart.houseLetter;
    return g;
}

tAcgResult AcgLineOf(const tAcgChart& chart, const tAcgRequest& request) {
    if (chart.timeUnknown)
        return {std::nullopt, QStringLiteral("Err14")};
    return {ComputeAcgLine(AcgGeometryOf(chart, request), request.chartOne), QString()};
}

} // namespace ortolan
