#pragma once

#include "DisplayList.h"

#include "timeseries/EphemerisEvents.h"

#include <optional>
#include <vector>

class QPainter;

namespace ortolan {

// A natal point drawn as a horizontal line.
struct tEphemerisNatalLine {
    int code = 0;
    double lon = 0.0;
};

// What the graphic ephemeris shows: the curves sampled one a pixel column,
// the natal lines, the exact events of the period and the dial folding them.
struct tEphemerisDrawInput {
    QSizeF size{1280, 720};
    int dial = 360;
    double fromJd = 0.0, toJd = 1.0;  // Julian days UT
    double zoneDays = 0.0;            // displayed dates: UT plus this
    bool gregorian = true;
    std::vector<tEphemerisCurve> curves;
    std::vector<tEphemerisNatalLine> natal;
    std::vector<tEphemerisMeeting> meetings;  // those of the dial
    std::vector<tEphemerisStation> stations;
    std::vector<tEphemerisIngress> ingresses;  // drawn in the 360° dial only
    std::optional<double> nowJd;
    QString title;     // the line above the picture
    QString nowText;   // label of the "now" line
};

// Where the period and the zodiac lie in the picture.
struct tEphemerisGeometry {
    QRectF plot;
    double fromJd = 0.0, toJd = 1.0;
    int dial = 360;
    double X(double jd) const;
    double Jd(double x) const;
    // Height of a longitude folded by the dial (0 at the bottom edge).
    double Y(double lon) const;
    double Fold(double lon) const;
};
tEphemerisGeometry EphemerisGeometryOf(QSizeF size, int dial, double fromJd, double toJd);

struct tEphemerisPicture {
    tDisplayList list;
    tEphemerisGeometry geometry;
};
tEphemerisPicture DrawEphemeris(const tEphemerisDrawInput& in);

// Line colour of a moving body in the picture.
tArgb EphemerisColour(int bodyCode);
// Glyph letters of a body or natal point (the mean node has the node's glyph).
QString EphemerisGlyph(int bodyCode);

// Label positions at least `gap` apart, each as near its wish as it can be,
// within [lo, hi] where they fit; the result keeps the order of `wished`.
std::vector<double> SpreadLabels(const std::vector<double>& wished, double gap, double lo, double hi);

// The curve under a point of the picture (within `reach` pixels): its body,
// the moment of the point's column and the body's longitude then.
struct tEphemerisPoint {
    int body = code::None;
    double jdUt = 0.0;
    double lon = 0.0;
};
// The moment of a point inside the plot, with the nearest curve if one is
// within reach; std::nullopt outside the plot.
std::optional<tEphemerisPoint> EphemerisPointAt(const tEphemerisGeometry& g,
                                                const std::vector<tEphemerisCurve>& curves, QPointF point,
                                                double reach = 6.0);

// Every path of a curve: unbroken runs, split where the folded curve leaves
// one edge and comes back at the other (tests read them).
std::vector<QPolygonF> EphemerisCurveRuns(const tEphemerisGeometry& g, const tEphemerisCurve& curve);

} // namespace ortolan

namespace ortolan {

// The natal lines of a sorted chart list for the given codes (bodies, 101 AC,
// 110 MC), leaving out points the ephemeris could not give.
std::vector<tEphemerisNatalLine> EphemerisNatalLines(const tChartList& chart, const std::vector<int>& codes);

// Samples the curves for the picture's plot width (one a pixel column) and
// fills everything else from the events.
tEphemerisDrawInput EphemerisDrawInputOf(QSizeF size, int dial, const tEphemerisEvents& events,
                                         const std::vector<int>& bodies, int flags);

// Paints the picture as large as it fits onto a page of the given size in
// pixels, centred across and at the top.
void PaintEphemerisPage(QPainter& painter, const tEphemerisPicture& picture, QSize pageSize);

} // namespace ortolan
