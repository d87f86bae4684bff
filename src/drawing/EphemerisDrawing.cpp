/*
 * Draws a graphic ephemeris: body longitudes as curves over a time span, folded into a 360° or
 * smaller dial. tEphemerisGeometry maps Julian days to x and folded longitudes to y, and both the
 * drawing and the hit test EphemerisPointAt go through it. EphemerisDrawInputOf samples the curves
 * at one sample per plot pixel and gathers the meetings, stations and ingresses. DrawEphemeris
 * then layers grid, time axis, frame, natal lines, curves, markers, the current moment and the
 * edge glyph columns into one display list in that order, and PaintEphemerisPage scales that list
 * onto a page.
 */
#include "EphemerisDrawing.h"

#include "core/Bodies.h"
#include "core/Ephemeris.h"
#include "core/GlyphLetters.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace ortolan {

namespace {

// Margins around the plot: left and right hold the glyph columns and degree labels, the top holds
// the title and the now text, and the bottom holds the tick labels.
constexpr double kLeft = 70, kRight = 78, kTop = 30, kBottom = 34;
constexpr double kGlyphSize = 17;
constexpr double kLabelGap = 15;       // pixels between spread glyph centres
constexpr tArgb kGridColour = 0xFFDADADA;
constexpr tArgb kStrongGrid = 0xFFC4C4C4;
constexpr tArgb kNatalLineColour = 0xFF707070;
constexpr tArgb kNatalColour = 0xFF555555;
constexpr tArgb kNowColour = 0xFFD02020;

tArgb ElementColour(int sign) {
    static constexpr tArgb kElements[] = {colour::Fire, colour::Earth, colour::Air, colour::Water};
    // sign % 4 cycles through the four element colours starting at sign 0, and GlyphShade then
    // darkens them so the glyphs read on white.
    return colour::GlyphShade(kElements[sign % 4]);
}

// A path of lines between the points of one run.
QPainterPath PathOf(const QPolygonF& run) {
    QPainterPath p;
    p.addPolygon(run);
    return p;
}

struct tTick {
    double jd;
    QString label;
    bool strong;
};

// Ticks of the time axis: days, months or years, labelled where there is room.
std::vector<tTick> TimeTicks(const tEphemerisDrawInput& in, const tEphemerisGeometry& g) {
    std::vector<tTick> ticks;
    // Ticks mark local calendar dates. at() turns a local date into a UT Julian day by subtracting
    // zoneDays, and first is read from the start shifted by the same zone.
    const double days = in.toJd - in.fromJd;
    const double pxPerDay = g.plot.width() / std::max(days, 1e-9);
    const tCalendarMoment first = CalendarMoment(in.fromJd + in.zoneDays, in.gregorian);
    const auto at = [&](int y, int m, int d) { return JulianDay(y, m, d, 0.0, in.gregorian) - in.zoneDays; };
    // The kind of axis follows the pixels per 30 days: under 18 it counts years, under 12 pixels
    // per day it counts months, otherwise days. For example, ten years over 600 pixels is about
    // 0.164 pixels per day, or 4.9 per month, so it counts years.
    if (pxPerDay * 30 < 18) {
        // Years, with months as unlabelled ticks where they are apart enough.
        const int every = std::max(1, int(std::ceil(40.0 / (pxPerDay * 365.25))));
        // Only years divisible by every are labelled, which keeps labels about 40 pixels apart. In
        // the example above a year is about 60 pixels wide, so every = 1.
        for (int y = first.year; at(y, 1, 1) <= in.toJd; ++y) {
            // Month ticks appear only when months are at least 4 pixels apart. January is left out
            // because the year tick stands there.
            for (int m = 1; m <= 12 && pxPerDay * 30 >= 4; ++m)
                if (m > 1)
                    ticks.push_back({at(y, m, 1), QString(), false});
            ticks.push_back({at(y, 1, 1), y % every == 0 ? QString::number(y) : QString(), true});
        }
    } else if (pxPerDay < 12) {
        // Months: the number of the month, the year at January.
        const int every = pxPerDay * 30 < 26 ? 3 : 1;
        // Below 26 pixels per month only months 4, 7 and 10 carry their number, and January always
        // shows the year instead.
        int y = first.year, m = first.month;
        // The step rolls December over to January of the next year.
        for (; at(y, m, 1) <= in.toJd; m == 12 ? (m = 1, ++y) : ++m) {
            const bool january = m == 1;
            QString label;
            if (january)
                label = QString::number(y);
            else if ((m - 1) % every == 0)
                label = QString::number(m);
            ticks.push_back({at(y, m, 1), label, january});
        }
    } else {
        // Days: the day of the month, month and year on the first.
        const int every = pxPerDay >= 24 ? 1 : pxPerDay >= 12 ? 2 : 5;
        for (double jd = at(first.year, first.month, first.day); jd <= in.toJd; jd += 1.0) {
            // Half an hour is added before the date is read, so a tick at local midnight is not
            // read as the previous day through rounding.
            const tCalendarMoment c = CalendarMoment(jd + in.zoneDays + 0.5 / 24, in.gregorian);
            QString label;
            // Days 30 and 31 stay unlabelled so their numbers do not crowd the month label of the
            // first that follows.
            if (c.day == 1)
                label = QStringLiteral("%1.%2").arg(c.month).arg(c.year);
            else if (c.day % every == 0 && c.day < 30)
                label = QString::number(c.day);
            ticks.push_back({jd, label, c.day == 1});
        }
    }
    return ticks;
}

} // namespace

double tEphemerisGeometry::X(double jd) const {
    // X and Jd are inverse linear maps between the time span and the plot's width.
    return plot.left() + (jd - fromJd) / (toJd - fromJd) * plot.width();
}

double tEphemerisGeometry::Jd(double x) const {
    return fromJd + (x - plot.left()) / plot.width() * (toJd - fromJd);
}

double tEphemerisGeometry::Fold(double lon) const {
    // fmod keeps the sign of lon, so a negative remainder is moved up by one dial: −10 in a 90°
    // dial folds to 80.
    const double f = std::fmod(lon, double(dial));
    return f < 0 ? f + dial : f;
}

double tEphemerisGeometry::Y(double lon) const {
    // A folded 0° lies on the plot's bottom edge and the end of the dial on its top edge.
    return plot.bottom() - Fold(lon) / dial * plot.height();
}

tEphemerisGeometry EphemerisGeometryOf(QSizeF size, int dial, double fromJd, double toJd) {
    tEphemerisGeometry g;
    // The plot is never smaller than 10 × 10, an empty or reversed span becomes one day, and a
    // dial that IsEphemerisDial rejects becomes 360.
    g.plot = QRectF(kLeft, kTop, std::max(10.0, size.width() - kLeft - kRight),
                    std::max(10.0, size.height() - kTop - kBottom));
    g.fromJd = fromJd;
    g.toJd = toJd > fromJd ? toJd : fromJd + 1.0;
    g.dial = IsEphemerisDial(dial) ? dial : 360;
    return g;
}

tArgb EphemerisColour(int body) {
    switch (body) {
    case code::Sun: return 0xFFD99A00;
    case code::Moon: return 0xFF8A8A8A;
    case code::Mercury: return 0xFF2E9E48;
    case code::Venus: return 0xFFD45AAA;
    case code::Mars: return 0xFFD0302C;
    case code::Jupiter: return 0xFF7A45C4;
    case code::Saturn: return 0xFF6E5232;
    case code::Uranus: return 0xFF1C9CCC;
    case code::Neptune: return 0xFF2549B8;
    case code::Pluto: return 0xFF8E1C50;
    // Both node kinds share one colour, just as EphemerisGlyph gives them one glyph.
    case code::MeanNode: case code::TrueNode: return 0xFF2F7F7A;
    case code::Chiron: return 0xFFC0651C;
    default: return 0xFF505050;
    }
}

QString EphemerisGlyph(int body) {
    // The mean node is shown with the true node's glyph.
    return BodyGlyph(body == code::MeanNode ? code::TrueNode : body);
}

// Returns positions in input order, at least gap apart and kept within lo to hi where they fit.
// Each group of crowded labels is centred on the mean of its wished positions.
std::vector<double> SpreadLabels(const std::vector<double>& wished, double gap, double lo, double hi) {
    std::vector<size_t> order(wished.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // stable_sort keeps equal wishes in input order, so their spread order is deterministic.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return wished[a] < wished[b]; });
    // Runs of labels packed `gap` apart, each run centred on its wishes.
    struct tRun { size_t first, count; double sum, start; };
    std::vector<tRun> runs;
    const auto place = [&](tRun& r) {
        r.start = r.sum / double(r.count);
        // A run is clamped so that its last label ends at hi and its first starts at lo. A run
        // longer than hi − lo starts at lo and reaches past hi.
        const double top = hi - double(r.count - 1) * gap;
        r.start = std::max(lo, std::min(r.start, top));
    };
    for (size_t k = 0; k < order.size(); ++k) {
        tRun r{k, 1, wished[order[k]], 0};
        place(r);
        runs.push_back(r);
        while (runs.size() > 1) {
            tRun& a = runs[runs.size() - 2];
            const tRun& b = runs.back();
            // Runs merge while the previous run's end overlaps the new run's start. The merged sum
            // subtracts each label's offset within the run, so sum / count stays the mean start.
            // For example, with gap 15, wishes 100 and 105 merge to sum 100 + 105 − 15 = 190 and
            // start 95, giving 95 and 110.
            if (a.start + double(a.count) * gap <= b.start + 1e-9)
                break;
            a.sum += b.sum - double(a.count) * gap * double(b.count);
            a.count += b.count;
            runs.pop_back();
            place(runs.back());
        }
    }
    std::vector<double> out(wished.size());
    // r.first indexes the sorted order, so each position is written back to its label's original
    // index.
    for (const tRun& r : runs)
        for (size_t j = 0; j < r.count; ++j)
            out[order[r.first + j]] = r.start + double(j) * gap;
    return out;
}

std::vector<QPolygonF> EphemerisCurveRuns(const tEphemerisGeometry& g, const tEphemerisCurve& c) {
    std::vector<QPolygonF> runs;
    const size_t n = c.lon.size();
    // With fewer than two samples there is no line, so no run is returned.
    if (n < 2)
        return runs;
    // Samples are spread evenly over the plot width, so a point's x comes from its sample index
    // and not from g.X.
    const double dx = g.plot.width() / double(n - 1);
    const double dial = g.dial;
    const auto y = [&](double folded) { return g.plot.bottom() - folded / dial * g.plot.height(); };
    QPolygonF run;
    double f0 = g.Fold(c.lon[0]);
    run << QPointF(g.plot.left(), y(f0));
    for (size_t k = 1; k < n; ++k) {
        // The step takes the short way round the circle, so 359° to 1° is +2 and not −358. The
        // curve then leaves the dial at its edge instead of jumping across the plot.
        double d = std::fmod(c.lon[k] - c.lon[k - 1], 360.0);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        const double x0 = g.plot.left() + double(k - 1) * dx;
        double f1 = f0 + d;
        // Leaving the top comes back at the bottom (and the other way round):
        // the run ends at the edge, a new one starts at the other edge.
        double from = f0, done = 0;
        // This is a loop because in a small dial one step can cross the edge more than once. For
        // example, with dial 30, f0 = 28 and d = 4, f1 = 32 reaches 30 at t = 0.5; a new run
        // starts at 0 and f1 becomes 2.
        while (f1 >= dial || f1 < 0) {
            const double edge = f1 >= dial ? dial : 0.0;
            const double t = done + (edge - from) / d;
            run << QPointF(x0 + t * dx, y(edge));
            runs.push_back(run);
            run.clear();
            const double other = dial - edge;
            run << QPointF(x0 + t * dx, y(other));
            f1 += other - edge;
            from = other;
            done = t;
        }
        run << QPointF(x0 + dx, y(f1));
        f0 = f1;
    }
    runs.push_back(run);
    return runs;
}

std::optional<tEphemerisPoint> EphemerisPointAt(const tEphemerisGeometry& g,
                                                const std::vector<tEphemerisCurve>& curves, QPointF point,
                                                double reach) {
    // Points outside the plot (allowing one pixel) give no result. Inside it, the date is always
    // set, even when no curve is near.
    if (!g.plot.adjusted(-1, -1, 1, 1).contains(point))
        return std::nullopt;
    tEphemerisPoint p;
    p.jdUt = std::clamp(g.Jd(point.x()), g.fromJd, g.toJd);
    double best = reach;
    for (const tEphemerisCurve& c : curves) {
        if (c.lon.size() < 2)
            continue;
        // For each curve, the sample nearest the pointer's x is compared by vertical distance
        // only. The closest curve within reach wins, and on equal distance the later curve wins.
        const double at = (point.x() - g.plot.left()) / g.plot.width() * double(c.lon.size() - 1);
        const size_t k = size_t(std::clamp(std::lround(at), 0L, long(c.lon.size() - 1)));
        const double d = std::abs(g.Y(c.lon[k]) - point.y());
        if (d <= best) {
            best = d;
            p.body = c.body;
            p.lon = c.lon[k];
        }
    }
    // When no curve is within reach, body and lon keep the defaults of tEphemerisPoint.
    return p;
}

tEphemerisPicture DrawEphemeris(const tEphemerisDrawInput& in) {
    tEphemerisPicture pic;
    tDisplayList& l = pic.list;
    l.size = in.size;
    l.defaultTextColour = colour::Black;
    l.defaultTextSize = 12;
    const tEphemerisGeometry g = EphemerisGeometryOf(in.size, in.dial, in.fromJd, in.toJd);
    pic.geometry = g;
    const QRectF& p = g.plot;
    const int dial = g.dial;

    // The zodiac scale: signs in 360°, degrees in the folded dials.
    const int minor = dial == 360 ? 10 : 5;
    // The 360° dial has lines every 10° and labels every 30°, and a 90° dial has lines every 5°
    // and labels every 15°. Other folded dials label every 5°.
    const int labelled = dial == 360 ? 30 : dial == 90 ? 15 : 5;
    for (int d = 0; d <= dial; d += minor) {
        const double y = p.bottom() - double(d) / dial * p.height();
        const bool strong = d % labelled == 0;
        l.Line({p.left(), y}, {p.right(), y}, strong ? 0.9 : 0.5, strong ? kStrongGrid : kGridColour);
        if (dial != 360 && strong) {
            tFontChoice f{11, tFontKind::Text, colour::Grey};
            // Left of the column of the curves' glyphs.
            l.TextRightAligned({p.left() - 26, y - 8}, QStringLiteral("%1\u00B0").arg(d), f);
        }
    }
    if (dial == 360)
        for (int s = 0; s < 12; ++s) {
            // Sign glyphs sit at the middle of each 30° band, that is at 15°, 45° and so on.
            const double y = p.bottom() - (s * 30 + 15) / 360.0 * p.height();
            tFontChoice f{16, tFontKind::Symbol, ElementColour(s), false, false, false, true};
            l.Text({p.left() - 46, y - 11}, kSignLetters.mid(s, 1), f);
        }

    // The time axis.
    for (const tTick& t : TimeTicks(in, g)) {
        // Ticks start at the calendar period that holds the start, so the first tick can lie
        // before the span and is skipped.
        if (t.jd < in.fromJd || t.jd > g.toJd)
            continue;
        const double x = g.X(t.jd);
        l.Line({x, p.top()}, {x, p.bottom()}, t.strong ? 0.9 : 0.4, t.strong ? kStrongGrid : kGridColour);
        l.Line({x, p.bottom()}, {x, p.bottom() + (t.strong ? 6 : 3)}, 0.8, colour::Grey);
        if (!t.label.isEmpty()) {
            tFontChoice f{11, tFontKind::Text, t.strong ? colour::Black : colour::Grey, t.strong};
            f.center = true;
            l.Text({x, p.bottom() + 7}, t.label, f);
        }
    }
    // The frame is added after the grid and ticks so that it paints over their ends.
    l.Shape([&] { QPainterPath r; r.addRect(p); return r; }(), std::nullopt, colour::Grey, 1.0);

    // Natal lines.
    for (const tEphemerisNatalLine& n : in.natal) {
        // Natal lines go in before the curves, which then paint over them.
        const double y = g.Y(n.lon);
        l.Line({p.left(), y}, {p.right(), y}, 1.1, kNatalLineColour);
    }

    // Curves, each a line 1.6 px high made of two hairlines 0.6 px apart:
    // a hairline is rasterised directly, a wider pen is outlined first, which
    // over a decade of steep curves costs ten times as much.
    for (const tEphemerisCurve& c : in.curves) {
        QPainterPath path;
        // The runs go into one path as separate subpaths, so no line joins the edges where a curve
        // wraps.
        for (const QPolygonF& run : EphemerisCurveRuns(g, c))
            path.addPath(PathOf(run));
        if (!path.isEmpty()) {
            l.Shape(path, std::nullopt, EphemerisColour(c.body), 1.0);
            l.Shape(path.translated(0, 0.6), std::nullopt, EphemerisColour(c.body), 1.0);
        }
    }

    // Ingresses where a curve crosses into a sign.
    if (dial == 360)
        for (const tEphemerisIngress& i : in.ingresses)
            l.Circle({g.X(i.jdUt), p.bottom() - i.sign * 30.0 / 360.0 * p.height()}, 2.6, colour::White,
                     EphemerisColour(i.body), 1.2);

    // Exact meetings with the natal lines: one item of dots a body, so a
    // decade of them paints at once; a dot on the pixel of one already there
    // adds nothing.
    for (const tEphemerisCurve& c : in.curves) {
        std::vector<QPointF> dots;
        std::unordered_set<qint64> taken;
        for (const tEphemerisMeeting& m : in.meetings)
            if (m.body == c.body) {
                const QPointF at(g.X(m.jdUt), g.Y(m.lon));
                // Dots are deduplicated by their rounded pixel, with x in the upper 32 bits and y
                // xored into the lower. For example, (200.4, 50.6) is keyed on 200 and 51.
                const qint64 spot = (qint64(std::lround(at.x())) << 32) ^ qint64(std::lround(at.y()));
                if (taken.insert(spot).second)
                    dots.push_back(at);
            }
        if (!dots.empty())
            l.Dots(std::move(dots), 3.4, colour::GlyphShade(EphemerisColour(c.body)));
    }

    // Stations: a small bar across the curve, "R" or "D" beside it.
    for (const tEphemerisStation& s : in.stations) {
        const QPointF at(g.X(s.jdUt), g.Y(s.lon));
        const tArgb c = colour::GlyphShade(EphemerisColour(s.body));
        l.Line(at - QPointF(0, 5), at + QPointF(0, 5), 2.0, c);
        tFontChoice f{10, tFontKind::Text, c, true};
        f.center = true;
        // Above a retrograde turn (the curve bends down), below a direct one.
        l.Text(at + QPointF(0, s.dir < 0 ? -19 : 5), s.dir < 0 ? QStringLiteral("R") : QStringLiteral("D"), f);
    }

    // "Now".
    if (in.nowJd && *in.nowJd >= in.fromJd && *in.nowJd <= g.toJd) {
        // Reached only when nowJd is set and lies inside the span.
        const double x = g.X(*in.nowJd);
        l.Line({x, p.top()}, {x, p.bottom()}, 1.4, kNowColour);
        tFontChoice f{10, tFontKind::Text, kNowColour, true};
        f.center = true;
        l.Text({x, p.top() - 14}, in.nowText, f);
    }

    // Glyphs of the curves at both edges and of the natal lines on the right,
    // spread apart where they would overlap.
    const auto glyphColumn = [&](const std::vector<std::pair<int, double>>& items, double x, bool natal) {
        std::vector<double> ys;
        for (const auto& it : items)
            ys.push_back(it.second);
        // Labels are spread to within 8 pixels of the plot's top and bottom.
        const std::vector<double> at = SpreadLabels(ys, kLabelGap, p.top() + 8, p.bottom() - 8);
        for (size_t k = 0; k < items.size(); ++k) {
            const tArgb c = natal ? kNatalColour : EphemerisColour(items[k].first);
            const QString glyph = EphemerisGlyph(items[k].first);
            // The Ascendant and Midheaven get no symbol glyph here. They are written as their
            // short codes in bold 11-pixel text.
            const bool symbol = items[k].first != code::Ascendant && items[k].first != code::Midheaven;
            tFontChoice f{symbol ? kGlyphSize : 11.0, symbol ? tFontKind::Symbol : tFontKind::Text, c,
                          !symbol};
            f.center = true;
            tTextItem& t = l.Text({x, at[k]}, symbol ? glyph : BodyShortCode(items[k].first), f);
            // The label's y is its centre, so the item is moved up by half its measured height.
            t.topLeft.ry() -= t.size.height() / 2;
            if (std::abs(at[k] - ys[k]) > 1.5) {  // a leader to the moved glyph
                // Natal leaders start at the separator line at p.right() + 36, and curve leaders
                // start at the plot edge on their column's side.
                const double from = natal ? p.right() + 36 : x < p.left() ? p.left() : p.right();
                l.Line({from, ys[k]}, {x + (x < p.left() ? 8 : -8), at[k]}, 0.6, c);
            }
        }
    };
    std::vector<std::pair<int, double>> starts, ends, natal;
    for (const tEphemerisCurve& c : in.curves)
        if (c.lon.size() >= 2) {
            starts.push_back({c.body, g.Y(c.lon.front())});
            ends.push_back({c.body, g.Y(c.lon.back())});
        }
    for (const tEphemerisNatalLine& n : in.natal)
        natal.push_back({n.code, g.Y(n.lon)});
    // Start glyphs sit 14 pixels left of the plot and end glyphs 14 pixels right of it. Natal
    // glyphs sit 50 pixels right, beyond the separator at 36.
    glyphColumn(starts, p.left() - 14, false);
    glyphColumn(ends, p.right() + 14, false);
    glyphColumn(natal, p.right() + 50, true);
    l.Line({p.right() + 36, p.top()}, {p.right() + 36, p.bottom()}, 0.6, kGridColour);

    tFontChoice title{13, tFontKind::Text, colour::Black, true};
    l.Text({p.left(), 6}, in.title, title);
    return pic;
}

} // namespace ortolan

#include "Painter.h"

#include <QPainter>

namespace ortolan {

// The Ascendant and Midheaven are taken only from a full chart list of kChartListSize entries.
// Other codes need a known list position inside the list with Valid set. The output follows the
// order of codes and skips any that fail.
std::vector<tEphemerisNatalLine> EphemerisNatalLines(const tChartList& chart, const std::vector<int>& codes) {
    std::vector<tEphemerisNatalLine> lines;
    for (int c : codes) {
        if (c == code::Ascendant || c == code::Midheaven) {
            const size_t pos = c == code::Ascendant ? kAscendantPos : kMidheavenPos;
            if (chart.size() == size_t(kChartListSize))
                lines.push_back({c, chart[pos].PlanetPos});
            continue;
        }
        const int pos = ListPosOf(c);
        if (pos >= 0 && size_t(pos) < chart.size() && chart[size_t(pos)].Valid)
            lines.push_back({c, chart[size_t(pos)].PlanetPos});
    }
    return lines;
}

tEphemerisDrawInput EphemerisDrawInputOf(QSizeF size, int dial, const tEphemerisEvents& events,
                                         const std::vector<int>& bodies, int flags) {
    tEphemerisDrawInput in;
    in.size = size;
    in.dial = IsEphemerisDial(dial) ? dial : 360;
    in.fromJd = events.fromJd;
    in.toJd = events.toJd;
    const tEphemerisGeometry g = EphemerisGeometryOf(size, in.dial, in.fromJd, in.toJd);
    // There is one sample per plot pixel column plus one, so EphemerisCurveRuns steps about one
    // pixel at a time. For example, a 600-pixel plot gets 601 samples and dx = 1.
    in.curves = SampleEphemeris(bodies, in.fromJd, in.toJd, int(std::ceil(g.plot.width())) + 1, flags);
    // Meetings are chosen for the dial actually used, after an invalid dial has already become
    // 360.
    in.meetings = MeetingsOfDial(events, in.dial);
    in.stations = events.stations;
    in.ingresses = events.ingresses;
    return in;
}

void PaintEphemerisPage(QPainter& painter, const tEphemerisPicture& picture, QSize pageSize) {
    const QSizeF s = picture.list.size;
    // A single uniform scale fits the whole list on the page. The result is centred horizontally
    // and kept at the top.
    const double scale = std::min(pageSize.width() / s.width(), pageSize.height() / s.height());
    painter.save();
    painter.translate((pageSize.width() - s.width() * scale) / 2, 0);
    PaintDisplayList(painter, picture.list, scale);
    painter.restore();
}

} // namespace ortolan
