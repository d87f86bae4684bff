#pragma once

#include "DisplayList.h"

#include <QFont>

namespace ortolan {

// The plain text font and the symbol fonts, installed from Debian's packages.
inline const QString kTextFontFamily = QStringLiteral("Noto Sans");
QStringList SymbolFontFamilies();

// The font of a text at a pixel size (surfaces are painted at 96 dots per inch).
QFont FontFor(const tFontChoice& choice, double pixelSize);

// Measured width and height of a text as it is painted.
QSizeF MeasureText(const QString& text, const tFontChoice& choice, double pixelSize);

// The text that is actually painted: symbol letters mapped to Unicode.
QString PaintedText(const QString& text, tFontKind kind);

inline constexpr int kSurfaceDpi = 96;

} // namespace ortolan
