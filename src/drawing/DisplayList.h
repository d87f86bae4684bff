#pragma once

#include "analysis/LineStyle.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace ortolan {

namespace colour {
inline constexpr tArgb Fire = 0xFFD75761;   // red
inline constexpr tArgb Earth = 0xFF67CF5D;  // green
inline constexpr tArgb Air = 0xFFEFBF41;    // yellow
inline constexpr tArgb Water = 0xFF327ED9;  // blue
inline constexpr tArgb LightGrey = 0xFFC0C0C0;
inline constexpr tArgb Grey = 0xFF808080;
inline constexpr tArgb Black = 0xFF000000;
inline constexpr tArgb White = 0xFFFFFFFF;
inline constexpr tArgb Purple = 0xFFDA59D8;
inline constexpr tArgb Progressed = Earth;
inline constexpr tArgb Directed = Water;
inline constexpr tArgb Partner = Fire;
// The glyph colour of a partner, progressed or directed body: its line
// colour darkened, so the glyph stands out against lines of that colour and
// the white ground.
constexpr tArgb GlyphShade(tArgb c) {
    if (c == Black || c == White)
        return c;
    const auto dark = [c](int shift) { return tArgb(((c >> shift) & 0xFF) * 62 / 100) << shift; };
    return (c & 0xFF000000u) | dark(16) | dark(8) | dark(0);
}
inline constexpr tArgb KeepDefault = 0x11111111;  // "keep the layout's default colour"
inline constexpr tArgb NoSector = 0x22222222;
} // namespace colour

// Which font a text is drawn with.
enum class tFontKind {
    Text,    // the plain text font
    Symbol,  // astrological symbols (the glyph letters map to Unicode symbols)
};

// Size, font, colour, styles and centring of one drawn text.
struct tFontChoice {
    double s = 0;                        // pixel size; 0 or less keeps the default
    tFontKind f = tFontKind::Text;
    tArgb c = colour::KeepDefault;
    bool bold = false, italic = false, underline = false;
    bool center = false;                 // centred on x
};

// One positioned text: its top-left corner and its measured size.
struct tTextItem {
    QPointF topLeft;
    QString text;       // for symbol texts: the glyph letters, mapped when painted
    tFontChoice font;
    QSizeF size;        // measured when added
    bool rightAligned = false;  // topLeft.x is the right end
    bool halo = false;          // painted on a patch of the background that lines stop at
};

struct tLineItem {
    QPointF from, to;
    double width = 1;
    tArgb colour = colour::Black;
    bool roundCap = false;
};

struct tShapeItem {
    QPainterPath path;                   // circles, sectors, rectangles, figures
    std::optional<tArgb> fill;
    std::optional<tArgb> stroke;
    double width = 1;
};

// Filled dots of one size and colour, as many as there are events to mark:
// painted at once (on pixel surfaces from one rendered dot).
struct tDotsItem {
    std::vector<QPointF> centres;
    double radius = 1;
    tArgb fill = colour::Black;
};

using tDisplayItem = std::variant<tLineItem, tShapeItem, tTextItem, tDotsItem>;

// What one surface shows: items in painting order on a background.
struct tDisplayList {
    QSizeF size;
    tArgb background = colour::White;
    tArgb defaultTextColour = colour::Grey;
    double defaultTextSize = 12;
    std::vector<tDisplayItem> items;

    void Line(QPointF from, QPointF to, double width, tArgb colour, bool roundCap = false);
    void Shape(const QPainterPath& path, std::optional<tArgb> fill, std::optional<tArgb> stroke, double width);
    void Circle(QPointF centre, double radius, std::optional<tArgb> fill, std::optional<tArgb> stroke,
                double width);
    void Dots(std::vector<QPointF> centres, double radius, tArgb fill);
    // Appends a text with its top-left corner at `at` (centred on at.x when
    // font.center); returns the stored item, already measured.
    tTextItem& Text(QPointF at, const QString& text, const tFontChoice& font);
    // A text that ends at x = right.
    tTextItem& TextRightAligned(QPointF right, const QString& text, const tFontChoice& font);

    // All texts, for tests and label placement.
    std::vector<const tTextItem*> Texts() const;
};

// The resolved pixel size and colour of a text on its list.
double EffectiveSize(const tDisplayList& list, const tFontChoice& font);
tArgb EffectiveColour(const tDisplayList& list, const tFontChoice& font);

} // namespace ortolan
