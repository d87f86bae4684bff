/*
 * Builds Qt fonts for display-list text and measures text against a fixed-resolution off-screen
 * image, so laid-out sizes come out the same on any screen. FontFor turns a pixel size into points
 * for the painted device's resolution. MeasureText and MeasureInk build their fonts through
 * FontFor at the surface resolution and measure PaintedText, the string after symbol letters are
 * mapped, so measured and painted text agree. The Quaoar letter, which the fonts lack, gets a
 * fixed square box of 0.8 times the pixel size instead of font metrics.
 */
#include "Fonts.h"

#include "Glyphs.h"

#include <QFontMetricsF>
#include <QImage>

namespace ortolan {

namespace {

// Fonts are measured against a device of the surfaces' resolution, so sizes
// do not depend on the screen.
const QPaintDevice& MeasureDevice() {
    // Built once on first use; a 1×1 image is enough because only its resolution affects the
    // metrics.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Resolution is set in dots per metre: 96 / 0.0254 ≈ 3779.5, rounded to 3780.
        const int dotsPerMeter = qRound(kSurfaceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QStringList SymbolFontFamilies() {
    // Listed in order of preference; Qt falls back to the later families for characters the
    // earlier ones lack.
    return {QStringLiteral("Symbola"), QStringLiteral("Noto Sans Symbols2"), QStringLiteral("Noto Sans Symbols")};
}

QFont FontFor(const tFontChoice& choice, double pixelSize, int deviceDpi) {
    QFont font;
    if (choice.f == tFontKind::Symbol)
        font.setFamilies(SymbolFontFamilies());
    else
        font.setFamilies({kTextFontFamily, QStringLiteral("DejaVu Sans")});
    // Points = pixels × 72 / dpi, e.g. 12 px at 96 dpi gives 9 pt and at 600 dpi 1.44 pt. Sizes
    // below one pixel are raised to 1, and a non-positive dpi falls back to the surface
    // resolution.
    font.setPointSizeF(qMax(1.0, pixelSize) * 72.0 / (deviceDpi > 0 ? deviceDpi : kSurfaceDpi));
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QString PaintedText(const QString& text, tFontKind kind) {
    return kind == tFontKind::Symbol ? SymbolText(text) : text;
}

QSizeF MeasureText(const QString& text, const tFontChoice& choice, double pixelSize) {
    // QFontMetricsF takes a non-const device pointer, hence the cast.
    const QFontMetricsF metrics(FontFor(choice, pixelSize), const_cast<QPaintDevice*>(&MeasureDevice()));
    if (choice.f == tFontKind::Symbol && text == QString(QChar(kQuaoarLetter)))
        return {pixelSize * 0.8, metrics.height()};
    return {metrics.horizontalAdvance(PaintedText(text, choice.f)), metrics.height()};
}

QRectF MeasureInk(const QString& text, const tFontChoice& choice, double pixelSize) {
    // The underline is cleared so the ink box holds only the glyph outlines.
    tFontChoice plain = choice;
    plain.underline = false;
    const QFontMetricsF metrics(FontFor(plain, pixelSize), const_cast<QPaintDevice*>(&MeasureDevice()));
    if (choice.f == tFontKind::Symbol && text == QString(QChar(kQuaoarLetter))) {
        const double box = pixelSize * 0.8;  // the drawn figure, centred in the line (Painter.cpp)
        return {0, (metrics.height() - box) / 2, box, box};
    }
    // Painted with its top at the item's top: the baseline lies one ascent below.
    return metrics.tightBoundingRect(PaintedText(text, choice.f)).translated(0, metrics.ascent());
}

} // namespace ortolan
