/*
 * Paints a display list onto a QPainter in three passes: lines, shapes and dot sets in list order,
 * then background-coloured halos, then every text, so no line or halo covers a glyph. Texts get
 * fonts for the device's logical DPI; the Quaoar symbol is drawn as a path. Dot sets use a copied
 * sprite on raster surfaces with a plain uniform scale and true circles elsewhere.
 * RenderDisplayList wraps this into an image at kSurfaceDpi.
 */
#include "Painter.h"

#include "Fonts.h"
#include "Glyphs.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace ortolan {

namespace {

// fromRgba keeps the alpha of the ARGB value.
QColor Colour(tArgb argb) { return QColor::fromRgba(argb); }

void PaintText(QPainter& p, const tDisplayList& list, const tTextItem& t) {
    const double size = EffectiveSize(list, t.font);
    const QColor colour = Colour(EffectiveColour(list, t.font));
    // This symbol is stroked as a path rather than set in the font: a box of 80% of the size,
    // centred in the item's height, with a round-capped pen of size/12 but at least 1 wide.
    if (t.font.f == tFontKind::Symbol && t.text == QString(QChar(kQuaoarLetter))) {
        const double box = size * 0.8;
        const QPointF origin = t.topLeft + QPointF(0, (t.size.height() - box) / 2);
        QPen pen(colour, qMax(1.0, size / 12));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(QuaoarPath(box).translated(origin));
        // The path does not draw an underline, so one is drawn at 95% of the item's height across
        // its width.
        if (t.font.underline)
            p.drawLine(QPointF(t.topLeft.x(), t.topLeft.y() + t.size.height() * 0.95),
                       QPointF(t.topLeft.x() + t.size.width(), t.topLeft.y() + t.size.height() * 0.95));
        return;
    }
    // Without a device the font is sized for kSurfaceDpi.
    p.setFont(FontFor(t.font, size, p.device() ? p.device()->logicalDpiY() : kSurfaceDpi));
    p.setPen(colour);
    // The box is 2 units wider and unclipped so that the last glyph is not cut off.
    p.drawText(QRectF(t.topLeft, t.size + QSizeF(2, 0)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               PaintedText(t.text, t.font.f));
}

// Many dots of one colour. On a pixel surface one dot is rendered and copied
// to every centre (to the nearest device pixel): thousands of antialiased
// ellipses would each be rasterised anew. Vector surfaces (PDF, printer)
// get true circles.
void PaintDots(QPainter& p, const tDotsItem& dots) {
    if (dots.centres.empty())
        return;
    const QColor colour = Colour(dots.fill);
    const QTransform t = p.worldTransform();
    const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
    // The sprite is used only on the raster engine with a transform of equal positive scales and
    // no rotation, shear or mirroring; any other case takes one path of true circles.
    const bool plainScale = t.type() <= QTransform::TxScale && std::abs(t.m11() - t.m22()) < 1e-9 && t.m11() > 0;
    if (!raster || !plainScale) {
        QPainterPath path;
        for (const QPointF& c : dots.centres)
            path.addEllipse(c, dots.radius, dots.radius);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
        return;
    }
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // E.g. radius 1.5 at scale 2 and ratio 1 gives r 3 and a sprite of ceil(6) + 2 = 8 pixels,
    // leaving a margin for the antialiased edge.
    const double r = dots.radius * t.m11() * dpr;  // in device pixels
    const int size = int(std::ceil(2 * r)) + 2;
    QImage sprite(size, size, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    {
        QPainter sp(&sprite);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setPen(Qt::NoPen);
        sp.setBrush(colour);
        sp.drawEllipse(QPointF(size / 2.0, size / 2.0), r, r);
    }
    sprite.setDevicePixelRatio(dpr);
    p.save();
    // With the transform reset, each centre is mapped through the saved transform into device
    // pixels and the sprite's top left rounded to a whole pixel, then divided by the ratio back to
    // logical units.
    p.resetTransform();
    for (const QPointF& c : dots.centres) {
        const QPointF at = t.map(c) * dpr;
        p.drawImage(QPointF(std::round(at.x() - size / 2.0) / dpr, std::round(at.y() - size / 2.0) / dpr), sprite);
    }
    p.restore();
}

} // namespace

QRectF HaloOf(const tTextItem& text) {
    // The glyph's ink fills about the middle four fifths of its line height.
    const QPointF centre = text.topLeft + QPointF(text.size.width() / 2, text.size.height() / 2);
    // The halo is square, the larger of the width and 80% of the height plus 2: e.g. 10 × 15 gives
    // max(10, 12) + 2 = 14.
    const double d = std::max(text.size.width(), text.size.height() * 0.8) + 2;
    return {centre.x() - d / 2, centre.y() - d / 2, d, d};
}

void PaintDisplayList(QPainter& p, const tDisplayList& list, double scale) {
    // Save and restore keep the scale and render hints from reaching the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    // The fill is given in list units, so the scale makes it cover the whole scaled surface.
    p.fillRect(QRectF(QPointF(0, 0), list.size), Colour(list.background));
    // Lines and shapes first, in order; texts are laid over them, as text
    // layouts are over their bitmap.
    for (const tDisplayItem& item : list.items) {
        // Text items are skipped here; only the later passes paint them.
        if (const auto* line = std::get_if<tLineItem>(&item)) {
            QPen pen(Colour(line->colour), line->width);
            pen.setCapStyle(line->roundCap ? Qt::RoundCap : Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(line->from, line->to);
        } else if (const auto* shape = std::get_if<tShapeItem>(&item)) {
            // A missing fill means no brush and a missing stroke no pen, so a shape can be outline
            // only or fill only.
            p.setBrush(shape->fill ? QBrush(Colour(*shape->fill)) : QBrush(Qt::NoBrush));
            p.setPen(shape->stroke ? QPen(Colour(*shape->stroke), shape->width) : QPen(Qt::NoPen));
            p.drawPath(shape->path);
        } else if (const auto* dots = std::get_if<tDotsItem>(&item)) {
            PaintDots(p, *dots);
        }
    }
    // Halos over the lines, then every text: a halo never covers a glyph.
    p.setPen(Qt::NoPen);
    // Halos are ellipses in the background colour; texts without a halo flag or with empty text
    // get none.
    p.setBrush(Colour(list.background));
    for (const tDisplayItem& item : list.items)
        if (const auto* text = std::get_if<tTextItem>(&item); text && text->halo && !text->text.isEmpty())
            p.drawEllipse(HaloOf(*text));
    for (const tDisplayItem& item : list.items)
        if (const auto* text = std::get_if<tTextItem>(&item))
            PaintText(p, list, *text);
    p.restore();
}

QImage RenderDisplayList(const tDisplayList& list, double scale) {
    // The image is the list's size times scale, rounded to whole pixels.
    QImage image((list.size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // An inch is 0.0254 m, so this is kSurfaceDpi in dots per metre, the unit QImage stores.
    const int dotsPerMeter = qRound(kSurfaceDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDisplayList(painter, list, scale);
    return image;
}

} // namespace ortolan
