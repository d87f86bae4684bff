/*
 * Connects the slot's draw input to the aspect analysis and draws each resulting aspect as a
 * straight line on the wheel.
 */
#include "AspectDrawing.h"

#include "ChartDrawing.h"

namespace ortolan {

bool CheckDrawAspects(const tSlotDrawInput& in, const tDrawOptions& options) {
    // The qualified call selects the three-argument overload; only whether a midpoint is present
    // is passed on.
    return ortolan::CheckDrawAspects(options.aspects, in.midpoint.has_value(), in.selPlanet);
}

double StrokeWidth(const tWheelLayout& l, tLineWidth width) {
    switch (width) {
    case tLineWidth::ThinLine: return l.ThinLine;
    case tLineWidth::MiddleLine: return l.MiddleLine;
    case tLineWidth::ThickLine: return l.ThickLine;
    case tLineWidth::BoldLine: return l.BoldLine;
    case tLineWidth::BlackLine: return l.BlackLine;
    }
    // Reached only for a value outside the enumeration.
    return l.ThinLine;
}

void WriteAllAspects(tChartDrawing& drawing, const tSlotDrawInput& in, const tDrawOptions& options) {
    tAspectOptions o;
    o.switches = options.aspects;
    o.orbs = options.orbs;
    o.shown = options.minors;
    o.selPlanet = in.selPlanet;
    o.selPlanetSet = in.selPlanetSet;
    o.timeUnknown = in.timeUnknown;
    const tChartList& ref = in.IsSyn() ? *in.partner : *in.chart;
    // The radius of the aspect circle that WriteWheel draws in the aspect look; both ends of each
    // line sit on it at the whole screen degree of their longitudes.
    const double r = drawing.Layout().RadiusInner - drawing.Layout().ScaleLong;
    for (const tAspectLine& line : AspectLines(ref, *in.chart, in.IsSyn(), o))
        drawing.Picture().wheel.Line(drawing.PointAt(r, drawing.ScreenDegree(line.refLongitude)),
                                     drawing.PointAt(r, drawing.ScreenDegree(line.chartLongitude)),
                                     StrokeWidth(drawing.Layout(), line.width), line.colour);
}

} // namespace ortolan
