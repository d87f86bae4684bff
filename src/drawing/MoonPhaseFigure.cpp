/*
 * Builds a Moon phase figure as a lit and a dark path and writes it with the phase name in a
 * corner of the wheel. MoonFigure works in a size × size box at the origin and forms the lit part
 * from a half disc and a half ellipse (the terminator). WriteMoonPhase derives k from the Moon's
 * phase class, writes the name (on screen, wrapped to two lines if wide) and then places the
 * figure above it or beside it, translating the paths there.
 */
#include "MoonPhaseFigure.h"

#include "Fonts.h"

#include <cmath>

namespace ortolan {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The half of the disc on one side of the vertical diameter.
QPainterPath HalfDisc(const QRectF& box, bool right) {
    // The path starts at the top of the vertical diameter; from 90° a negative sweep runs
    // clockwise over the right side, a positive one over the left, and closeSubpath returns along
    // the diameter.
    QPainterPath p;
    p.moveTo(box.center().x(), box.top());
    p.arcTo(box, 90, right ? -180 : 180);
    p.closeSubpath();
    return p;
}

// The box is narrowed to a horizontal semi-axis rx at the disc's full height, so this half ellipse
// shares the diameter as the terminator.
QPainterPath HalfEllipse(const QRectF& box, double rx, bool right) {
    const QRectF e(box.center().x() - rx, box.top(), 2 * rx, box.height());
    QPainterPath p;
    p.moveTo(box.center().x(), box.top());
    p.arcTo(e, 90, right ? -180 : 180);
    p.closeSubpath();
    return p;
}

} // namespace

tMoonFigure MoonFigure(int k, double size) {
    const QRectF box(0, 0, size, size);
    QPainterPath disc;
    disc.addEllipse(box);
    tMoonFigure f;
    // An eclipse class is drawn like the new or full Moon it falls on.
    if (k == 0 || k == 8) {  // new Moon, solar eclipse
        f.dark = disc;
        return f;
    }
    if (k == 4 || k == 9) {  // full Moon, lunar eclipse
        f.lit = disc;
        return f;
    }
    // k 1 to 3 are waxing with the lit half on the right; k 5 to 7 mirror them, e.g. k 5 gives (8
    // − 5) × 45 = 135°.
    const bool waxing = k < 4;
    const double elongation = (waxing ? k : 8 - k) * 45.0;  // 45, 90 or 135 degrees from new
    // The terminator's semi-axis is |cos e| of the radius: about 0.71 of it at 45° and 135°, zero
    // at 90°, where the lit half stays as it is.
    const double rx = std::fabs(std::cos(elongation * kPi / 180)) * size / 2;
    const QPainterPath litHalf = HalfDisc(box, waxing);
    // A crescent (under 90°) cuts the half ellipse out of the lit half; a gibbous Moon (over 90°)
    // adds the half ellipse on the dark side.
    if (elongation < 90)
        f.lit = litHalf.subtracted(HalfEllipse(box, rx, waxing));
    else if (elongation > 90)
        f.lit = litHalf.united(HalfEllipse(box, rx, !waxing));
    else
        f.lit = litHalf;
    // The dark part is whatever of the disc is not lit, so the two paths always fill the disc
    // together.
    f.dark = disc.subtracted(f.lit);
    return f;
}

void WriteMoonPhase(tDisplayList& wheel, const tWheelLayout& l, const tDrawTexts& texts, const tChartList& chart) {
    // Slot 1 must hold a valid Moon with a phase class; a negative class draws nothing.
    if (chart.size() < 2 || !chart[1].Valid || chart[1].MoonPhase < 0)
        return;
    // Integer division: e.g. class 13 gives k 4, the full Moon.
    const int k = chart[1].MoonPhase / 3;
    tFontChoice font;
    font.c = colour::Black;
    font.s = l.printing ? l.TextFontSize : l.ScaleFont;
    const QString name = texts.Text(QStringLiteral("Moon%1").arg(k));
    const double figureSize = 3 * font.s;
    QPointF figureAt;
    if (l.printing) {
        wheel.Text({20, 1718}, name, font);
        figureAt = {20, 1602};
    } else {
        // A long name ("Zunehmender Dreiviertelmond") takes two lines, so
        // that it stays in the corner, clear of the wheel.
        constexpr double kCornerWidth = 140;
        QStringList lines{name};
        const int space = name.lastIndexOf(QLatin1Char(' '));
        // The name breaks only at its last space, and only if it is wider than the corner.
        if (space > 0 && MeasureText(name, font, EffectiveSize(wheel, font)).width() > kCornerWidth)
            lines = QStringList{name.left(space), name.mid(space + 1)};
        double bottom = 476;
        // The lines are written upward from y 476; bottom rises by each line's height except the
        // top line's, so it ends at that line's y.
        for (int i = int(lines.size()) - 1; i >= 0; --i) {
            const tTextItem& item = wheel.TextRightAligned({500, bottom}, lines[i], font);
            if (i > 0)
                bottom -= item.size.height();
        }
        // The figure rises by the height the extra line took, keeping it above the text.
        figureAt = {500 - figureSize, 436 - (476 - bottom)};
    }
    // The figure takes 80% of its box, inset by 10% on each side so it sits centred.
    const tMoonFigure figure = MoonFigure(k, figureSize * 0.8);
    const QPointF inset(figureSize * 0.1, figureSize * 0.1);
    const tArgb ink = l.printing ? colour::Black : colour::Grey;
    // Dark first, the lit part in white over it, then an outline with no fill over both.
    if (!figure.dark.isEmpty())
        wheel.Shape(figure.dark.translated(figureAt + inset), ink, std::nullopt, 0);
    if (!figure.lit.isEmpty())
        wheel.Shape(figure.lit.translated(figureAt + inset), colour::White, std::nullopt, 0);
    QPainterPath outline;
    outline.addEllipse(QRectF(figureAt + inset, QSizeF(figureSize * 0.8, figureSize * 0.8)));
    wheel.Shape(outline, std::nullopt, ink, l.ThinLine);
}

} // namespace ortolan
