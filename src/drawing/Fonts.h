#pragma once

#include "DisplayList.h"

#include <QFont>

namespace ortolan {

// Display lists are laid out in pixels of a surface of this resolution.
inline constexpr int kSurfaceDpi = 96;

// The plain text font and the symbol fonts, installed from Debian's packages.
inline const QString kTextFontFamily = QStringLiteral("Noto Sans");
QStringList SymbolFontFamilies();

// The font of a text at a pixel size of the display list. deviceDpi is the
// logical resolution of the device painted on: fonts are sized in points,
// and a printer of 600 dots per inch would otherwise draw every text
// 600/96 times too large against the list's geometry.
QFont FontFor(const tFontChoice& choice, double pixelSize, int deviceDpi = kSurfaceDpi);

// Measured width and height of a text as it is painted.
QSizeF MeasureText(const QString& text, const tFontChoice& choice, double pixelSize);

// The inked part of a text as it is painted (its glyphs' outlines, without
// an underline), relative to the text's top-left corner.
QRectF MeasureInk(const QString& text, const tFontChoice& choice, double pixelSize);

// The text that is actually painted: symbol letters mapped to Unicode.
QString PaintedText(const QString& text, tFontKind kind);


} // namespace ortolan
