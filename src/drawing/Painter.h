#pragma once

#include "DisplayList.h"

#include <QImage>

class QPainter;

namespace ortolan {

// Paints a display list. scale multiplies every coordinate (crisp drawing of
// a 524 × 508 surface in a larger widget or on a high-resolution screen).
void PaintDisplayList(QPainter& painter, const tDisplayList& list, double scale = 1.0);

// The patch of background under a text with a halo: a circle around the
// glyph, in the list's coordinates.
QRectF HaloOf(const tTextItem& text);

// The display list as a picture of its size times scale, at 96 dots per inch.
QImage RenderDisplayList(const tDisplayList& list, double scale = 1.0);

} // namespace ortolan
