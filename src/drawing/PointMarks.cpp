#include "PointMarks.h"

#include "ChartDrawing.h"

#include <cmath>
#include <numbers>

namespace ortolan {

tMarkBand PointMarkBand(const tWheelLayout& l) {
    // The sign glyphs stand in the middle of the ring; the outer fifth is free.
    const double depth = l.RadiusDiff * 0.22;
    return {double(l.RadiusOuter) - (l.printing ? 2.0 : 0.5), double(l.RadiusOuter) - depth};
}

void WritePointMarks(tDisplayList& wheel, const tChartDrawing& d, const tSlotDrawInput& in) {
    if (!in.points)
        return;
    const tChartPoints& p = *in.points;
    const tMarkBand band = PointMarkBand(d.Layout());
    const double depth = band.outer - band.inner;
    const double mid = (band.outer + band.inner) / 2;
    const double line = d.Layout().ThinLine;
    const auto angle = [&](double lon) { return lon - d.WheelOffset(); };
    // A point beside the radius at angle a, shifted by `side` pixels along the rim.
    const auto at = [&](double r, double a, double side) {
        const QPointF c = d.PointAt(r, a);
        const double t = a * std::numbers::pi / 180.0;
        // PointAt runs x = -cos, y = +sin: the rim's direction is (sin, cos).
        return c + QPointF(std::sin(t), std::cos(t)) * side;
    };
    for (const tChartStar& s : p.stars) {
        const double a = angle(s.star.lon);
        QPainterPath tri;
        tri.moveTo(at(band.outer, a, -depth * 0.45));
        tri.lineTo(at(band.outer, a, depth * 0.45));
        tri.lineTo(at(band.inner, a, 0));
        tri.closeSubpath();
        wheel.Shape(tri, kStarMarkColour, std::nullopt, line);
    }
    for (const tLot& l : p.lots) {
        const double a = angle(l.lon);
        QPainterPath diamond;
        diamond.moveTo(at(band.outer, a, 0));
        diamond.lineTo(at(mid, a, depth * 0.4));
        diamond.lineTo(at(band.inner, a, 0));
        diamond.lineTo(at(mid, a, -depth * 0.4));
        diamond.closeSubpath();
        wheel.Shape(diamond, kLotMarkColour, std::nullopt, line);
    }
    for (const tLonPoint& q : p.antiscia) {
        const double r = depth * 0.32;
        wheel.Circle(d.PointAt(mid, angle(Antiscion(q.lon))), r, std::nullopt, kAntiscionMarkColour, line);
        wheel.Circle(d.PointAt(mid, angle(ContraAntiscion(q.lon))), r, kAntiscionMarkColour, std::nullopt, line);
    }
}

} // namespace ortolan
