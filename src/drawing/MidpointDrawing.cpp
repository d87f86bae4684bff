/*
 * Draws the selected midpoint on the wheel: its axes as full diameters, its marker glyph placed
 * through the body writer, and its HTML tree for the side panel. Both writers take layout, wheel
 * offset and picture from the chart drawing passed in.
 */
#include "MidpointDrawing.h"

#include "AspectDrawing.h"
#include "ChartDrawing.h"

#include "analysis/MidpointAxes.h"
#include "analysis/MidpointTrees.h"

namespace ortolan {

// Each axis is a whole diameter just inside the inner ring, from its screen angle to the point
// 180° opposite, in a width scaled by StrokeWidth.
void WriteMidpointLines(tChartDrawing& d, const tMidpointRecord& midpoint) {
    const tWheelLayout& l = d.Layout();
    const double r = l.RadiusInner - l.ScaleLong;
    for (const tMidpointAxis& axis : MidpointAxes(midpoint.position, d.WheelOffset()))
        d.Picture().wheel.Line(d.PointAt(r, axis.screenAngle), d.PointAt(r, axis.screenAngle + 180),
                               StrokeWidth(l, axis.width), kMidpointColour);
    // A print gets the lines only; on screen three right-aligned rows follow at x 500, 14 units
    // apart.
    if (l.printing)
        return;
    tFontChoice font;
    font.s = l.ScaleFont;
    font.c = kMidpointColour;
    d.Picture().wheel.TextRightAligned({500, 448}, midpoint.text, font);
    d.Picture().wheel.TextRightAligned({500, 462}, d.Texts().Text(QStringLiteral("Midpoint")), font);
    d.Picture().wheel.TextRightAligned({500, 476}, midpoint.names, font);
}

// A bare tPlanet with the marker code and the midpoint's longitude lets WritePlanet place the
// glyph; MidpointMarkerDegree gives the screen degree it is drawn at.
void WriteMidpointGlyph(tChartDrawing& d, const tMidpointRecord& midpoint) {
    tPlanet marker;
    marker.PlanetNo = code::MidpointMarker;
    marker.PlanetPos = midpoint.position;
    marker.Valid = true;
    d.WritePlanet(marker, MidpointMarkerDegree(midpoint.position, d.WheelOffset()), 0, false, kMidpointColour);
}

QString MidpointTreeText(const tSlotDrawInput& in, const tDrawOptions& options, const tDrawTexts& texts,
                         int bodyCode, double longitude, int synNo) {
    // Without a language no body names can be given, so the tree is empty.
    if (!texts.lang)
        return {};
    // synNo 1 marks the partner: it sets the partner flag and takes the partner's unknown-time
    // flag.
    return MidpointTree(bodyCode, longitude, synNo == 1, *in.chart,
                        synNo == 1 ? in.partnerTimeUnknown : in.timeUnknown, options.minors, *texts.lang,
                        texts.angles)
        .html;
}

} // namespace ortolan
