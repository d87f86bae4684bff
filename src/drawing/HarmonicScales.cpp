#include "HarmonicScales.h"

#include "ChartDrawing.h"
#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ortolan {

namespace {
constexpr int kColumns = 1841;

double BaseRow(int a, bool printing) {
    switch (a) {
    case 3: return printing ? 430 : 246;
    case 5: return printing ? 430 : 406;
    case 7: return printing ? 540 : 486;
    case 8: return printing ? 80 : 86;
    case 9: return printing ? 540 : 326;
    default: return printing ? 160 : 166;  // 12
    }
}

QString Title(int a) { return a == 8 ? QStringLiteral("2,4,8") : QString::number(a); }
} // namespace

tHarmonicScales::tHarmonicScales(tDisplayList& list, const tWheelLayout& layout, const tDrawTexts& texts)
    : list_(list), layout_(layout), texts_(texts), occupied_(kColumns), inkTop_(kColumns) {}

tHarmonicScales::tScale tHarmonicScales::ScaleOf(int a) const {
    tScale s{a, layout_.AspCol, layout_.AspColHeader, layout_.AspFactor, BaseRow(a, layout_.printing), 0, 360 / a};
    if ((a == 8 || a == 12) && layout_.printing)
        s.d = 2 * layout_.AspFactor;
    if (a == 5 || a == 7) {
        s.c += layout_.AspSecondCol;
        s.b += layout_.AspSecondCol;
    }
    s.f = layout_.AspColSpace * s.d;
    return s;
}

double tHarmonicScales::CeilingOf(const tScale& s) const {
    // Below the key text of the nearest scale above in the same column.
    const double keyHeight = (layout_.printing ? layout_.AspFontSize * layout_.AspFactor * 2 : layout_.AspFontSize) + 6;
    double ceiling = 0;
    for (int b : kHarmonics) {
        const tScale above = ScaleOf(b);
        if (above.c == s.c && above.e * above.d < s.e * s.d)
            ceiling = std::max(ceiling, above.e * above.d + keyHeight);
    }
    return ceiling;
}

int tHarmonicScales::LevelAt(int a, int column) const {
    if (column < 0 || column >= kColumns)
        return 0;
    return occupied_[size_t(column)][size_t(a)];
}

void tHarmonicScales::DrawFrame() {
    const tArgb keyColour = layout_.printing ? colour::Black : colour::Grey;
    for (int a : kHarmonics) {
        const tScale s = ScaleOf(a);
        tFontChoice title;
        title.s = layout_.printing ? layout_.AspFontSize * layout_.AspFactor * 2 : layout_.AspFontSize;
        title.c = colour::Black;
        list_.Text(Shifted(s.b, (s.e - 10) * s.d), Title(a), title);
        if (!layout_.printing)
            list_.Line(Shifted(s.c, (s.e + 2) * s.d), Shifted(s.c + s.f, (s.e + 2) * s.d), 3, colour::LightGrey);
        tFontChoice key;
        key.s = title.s;
        key.c = keyColour;
        list_.Text(Shifted(s.c + 10 * s.d, s.e * s.d), texts_.Text(QStringLiteral("AspKey%1").arg(a)), key);
        list_.Line(Shifted(s.c, s.e * s.d), Shifted(s.c + s.f, s.e * s.d), layout_.ThinLine, colour::Black);
        for (int t = 0; t <= s.n; ++t) {
            const double x = s.c + RoundHalfEven(t * s.f / s.n);
            const double top = t % 10 == 0 ? (s.e - 8) * s.d : (s.e - 4) * s.d;
            list_.Line(Shifted(x, s.e * s.d), Shifted(x, top), layout_.ThinLine, colour::Black);
        }
    }
}

void tHarmonicScales::PlaceGlyph(const QString& what, bool hasGlyph, double longitude, bool retrograde,
                                 tArgb glyphColour) {
    for (int a : kHarmonics) {
        const tScale s = ScaleOf(a);
        const double span = 360.0 / a;
        const double value = std::fmod(longitude, span);
        const int g = RoundHalfEven(value * s.f / span);

        tFontChoice font;
        font.f = hasGlyph ? tFontKind::Symbol : tFontKind::Text;
        if (layout_.printing && (a == 8 || a == 12))
            font.s = 2 * layout_.AspFontBase / 11;
        else
            font.s = (layout_.AspFontBase + 10) / (hasGlyph ? 11.0 : 15.0);
        font.c = glyphColour;

        const double tickWidth = layout_.printing && a != 8 && a != 12 ? layout_.MiddleLine : layout_.ThickLine;
        list_.Line(Shifted(s.c + g, s.e * s.d), Shifted(s.c + g, (s.e - 8) * s.d), tickWidth, glyphColour);

        tTextItem& item = list_.Text({}, what, font);
        const int w = RoundHalfEven(item.size.width());
        const double ceiling = CeilingOf(s);
        // A retrograde glyph is underlined by a line just below its ink (a
        // font's underline lies too deep for the 16-pixel rows and touches
        // the glyph below), with a gap on either side of the line.
        const QRectF ink = MeasureInk(what, font, font.s);
        const double gap = s.d;
        const double underline = layout_.ThinLine;
        const double bottom = retrograde ? ink.bottom() + gap + underline + gap : ink.bottom();
        const auto columns = [&](int centre) {
            return std::pair{std::clamp(centre - w / 2, 0, int(s.f)), std::clamp(centre - w / 2 + w, 0, int(s.f))};
        };
        const auto levelOver = [&](int centre) {
            int m = 0;
            for (auto [x, end] = columns(centre); x < end; ++x)
                m = std::max(m, occupied_[size_t(x)][size_t(a)]);
            return m;
        };
        const auto rowOf = [&](int m) { return m < 4 ? (s.e - 28 - 16 * m) * s.d : (s.e - 22 - 16 * (m - 3)) * s.d; };
        // The row of the level, raised where the glyph's ink or underline
        // would reach the ink of the glyph below (which may itself have been
        // raised for its underline). The later rows fall between the earlier
        // ones and are kept as they are.
        const auto yOver = [&](int centre) {
            const int m = levelOver(centre);
            double y = rowOf(m);
            if (m >= 1 && m < 4)
                for (auto [x, end] = columns(centre); x < end; ++x)
                    if (occupied_[size_t(x)][size_t(a)] == m)
                        y = std::min(y, inkTop_[size_t(x)][size_t(a)] - bottom);
            return y;
        };
        // A stack that would reach into the scale above moves its glyph
        // sideways, next to its tick, where there is room; failing that it
        // stays at the top of its own scale.
        int centre = g;
        for (int k : {0, 1, -1, 2, -2, 3, -3}) {
            const int c = std::clamp(g + k * w, w / 2, int(s.f) - w / 2);
            if (yOver(c) >= ceiling) {
                centre = c;
                break;
            }
        }
        const int m = levelOver(centre);
        const double y = std::max(yOver(centre), ceiling);
        const QPointF topLeft = Shifted(s.c - 1 + centre - w / 2.0, y);
        item.topLeft = topLeft;  // the item is not touched after the list grows
        if (retrograde) {
            const double lineY = topLeft.y() + ink.bottom() + gap + underline / 2;
            list_.Line({topLeft.x() + ink.left(), lineY}, {topLeft.x() + ink.right(), lineY}, underline, glyphColour);
        }
        for (auto [x, end] = columns(centre); x < end; ++x) {
            occupied_[size_t(x)][size_t(a)] = m + 1;
            inkTop_[size_t(x)][size_t(a)] = y + ink.top();
        }
    }
}

} // namespace ortolan
