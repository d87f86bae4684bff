/*
 * Draws the dignity table onto a wheel-sized display list. WriteDignityFrame lays down the shaded
 * frame, the rules and nine column headers, and WriteDignityRows writes one line for each row that
 * DignityRows returns. Every coordinate passes through Shifted, so the whole table follows the
 * layout's shift. Items paint in list order, so the frame must be written before the rows or it
 * would cover them.
 */
#include "DignityView.h"

#include "analysis/Dignities.h"

namespace ortolan {

namespace {

// Centre x of each dignity column by column index. WriteDignityFrame centres headers 2 to 8 on the
// same values.
constexpr double kColumnX[] = {110, 160, 210, 260, 310, 360, 410};
constexpr double kDispositorX = 470;
// The dispositor text's widest extent: centred at kDispositorX between the
// column line (438) and the frame's edge (506), with a margin.
constexpr double kDispositorWidth = 2 * (kDispositorX - 438) - 4;
constexpr tArgb kShade = 0xFFF7F7F7;

QPointF Shifted(const tWheelLayout& l, double x, double y) { return {x + l.shift.x(), y + l.shift.y()}; }

tFontChoice Symbol(double size, tArgb c, bool center) {
    tFontChoice f;
    f.f = tFontKind::Symbol;
    f.s = size;
    f.c = c;
    f.center = center;
    return f;
}

} // namespace

void WriteDignityFrame(tDisplayList& list, const tWheelLayout& l, const tDrawTexts& texts) {
    QPainterPath shade;
    // The shade spans the whole frame. The white rectangle laid over it leaves shade only in the
    // header strip above y = 82, in the glyph column left of x = 78 and in the dispositor column
    // right of x = 438.
    shade.addRect(QRectF(Shifted(l, 0, 52), Shifted(l, 506, 442)));
    list.Shape(shade, kShade, std::nullopt, 0);
    QPainterPath white;
    white.addRect(QRectF(Shifted(l, 78, 82), Shifted(l, 438, 442)));
    list.Shape(white, colour::White, std::nullopt, 0);
    // Grey 3-pixel lines two pixels below the black rules at 80 and 442 give those rules a shadow.
    list.Line(Shifted(l, 0, 82), Shifted(l, 505, 82), 3, colour::LightGrey);
    list.Line(Shifted(l, 0, 444), Shifted(l, 505, 444), 3, colour::LightGrey);
    list.Line(Shifted(l, 0, 80), Shifted(l, 506, 80), 1, colour::Black);
    list.Line(Shifted(l, 0, 442), Shifted(l, 506, 442), 1, colour::Black);
    list.Line(Shifted(l, 78, 58), Shifted(l, 78, 442), 1, colour::Black);
    list.Line(Shifted(l, 438, 58), Shifted(l, 438, 442), 1, colour::Black);

    static const char* keys[] = {"LabelPlanet", "Ruler", "Exalt.", "Tripl.", "Bound",
                                 "Face", "Fall", "Detr.", "EndDisp"};
    static constexpr double xs[] = {10, 110, 160, 210, 260, 310, 360, 410, 470};
    tFontChoice font;
    font.s = 12;
    font.c = colour::Black;
    font.center = true;
    for (int i = 0; i < 9; ++i)
        list.Text(Shifted(l, xs[i], 58), texts.Text(QLatin1String(keys[i])), font);
}

void WriteDignityRows(tDisplayList& list, const tWheelLayout& l, const tDrawTexts&, const tSlotDrawInput& in,
                      const tDrawOptions& options) {
    if (l.printing)
        return;  // the dignity view is not printed
    const tChartList& chart = *in.chart;
    bool night = in.night;
    // The composite list has no night flag of its own. It is worked out from the first entry's
    // position against the Ascendant, or against 0° when the time is unknown.
    if (in.slot == tOneTwoCo::co) {
        const double offset = in.timeUnknown ? 0.0 : chart[kAscendantPos].PlanetPos;
        night = CompositeIsNight(chart[0].PlanetPos, offset);
    }
    for (const tDignityRow& row : DignityRows(chart, in.timeUnknown, night, options.rulerSystem)) {
        // Rows are 25 pixels apart starting at y = 90, so row 0 sits at 90 and row 10 at 340.
        const double y = 90 + 25 * row.row;
        list.Text(Shifted(l, 10, y), row.glyph, Symbol(19, colour::Black, false));
        list.Text(Shifted(l, 50, y + 1), row.signGlyph, Symbol(17, colour::Black, false));
        for (int c = 0; c < kDignityColumnCount; ++c)
            for (const tDignityGlyph& g : row.cells[size_t(c)].glyphs)
                list.Text(Shifted(l, kColumnX[c] + g.dx, y), g.glyph, Symbol(19, g.colour, true));
        if (!row.dispositor.text.isEmpty()) {
            // A long chain of dispositors is set smaller until it fits
            // between the column line and the frame's edge.
            tFontChoice font = Symbol(row.dispositor.fontSize, row.dispositor.colour, true);
            // At most four sizes are tried. Each attempt that is too wide is removed again (it is
            // the list's last item), and the size is scaled by the width ratio with 2% to spare.
            // For example, a width of 90 against the limit of 60 scales the size by 60 / 90 × 0.98
            // ≈ 0.65. After the fourth try the text stays even if it is still too wide.
            for (int attempt = 0;; ++attempt) {
                const double width = list.Text(Shifted(l, kDispositorX, y), row.dispositor.text, font).size.width();
                if (width <= kDispositorWidth || attempt == 3)
                    break;
                list.items.pop_back();
                font.s *= kDispositorWidth / width * 0.98;
            }
        }
    }
}

} // namespace ortolan
