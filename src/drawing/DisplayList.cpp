/*
 * Implements tDisplayList's appending helpers. Each helper adds one variant item at the end of
 * items, so painting order is call order, and text items are measured with their resolved size at
 * the moment they are added.
 */
#include "DisplayList.h"

#include "Fonts.h"

namespace ortolan {

double EffectiveSize(const tDisplayList& list, const tFontChoice& font) {
    // A size of 0 or less falls back to the list's default, for example 12 on a list left
    // unchanged.
    return font.s > 0 ? font.s : list.defaultTextSize;
}

tArgb EffectiveColour(const tDisplayList& list, const tFontChoice& font) {
    return font.c == colour::KeepDefault ? list.defaultTextColour : font.c;
}

void tDisplayList::Line(QPointF from, QPointF to, double width, tArgb colour, bool roundCap) {
    items.emplace_back(tLineItem{from, to, width, colour, roundCap});
}

void tDisplayList::Shape(const QPainterPath& path, std::optional<tArgb> fill, std::optional<tArgb> stroke,
                         double width) {
    items.emplace_back(tShapeItem{path, fill, stroke, width});
}

void tDisplayList::Circle(QPointF centre, double radius, std::optional<tArgb> fill,
                          std::optional<tArgb> stroke, double width) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    Shape(path, fill, stroke, width);
}

void tDisplayList::Dots(std::vector<QPointF> centres, double radius, tArgb fill) {
    items.emplace_back(tDotsItem{std::move(centres), radius, fill});
}

tTextItem& tDisplayList::Text(QPointF at, const QString& text, const tFontChoice& font) {
    // The size is measured only here, so changing the text or font of the returned item afterwards
    // leaves its size stale.
    tTextItem item{at, text, font, MeasureText(text, font, EffectiveSize(*this, font)), false};
    if (font.center)
        item.topLeft.rx() -= item.size.width() / 2;
    items.emplace_back(std::move(item));
    // The returned reference points into items and stays valid only until the next append, because
    // the vector may reallocate.
    return std::get<tTextItem>(items.back());
}

tTextItem& tDisplayList::TextRightAligned(QPointF right, const QString& text, const tFontChoice& font) {
    tTextItem& item = Text(right, text, font);
    // If font.center is set, Text has already moved the item left by half its width, and this
    // shift comes on top of that.
    item.topLeft.rx() -= item.size.width();
    item.rightAligned = true;
    return item;
}

std::vector<const tTextItem*> tDisplayList::Texts() const {
    std::vector<const tTextItem*> texts;
    for (const auto& item : items)
        if (const auto* t = std::get_if<tTextItem>(&item))
            texts.push_back(t);
    return texts;
}

} // namespace ortolan
