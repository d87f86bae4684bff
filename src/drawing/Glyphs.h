#pragma once

#include <QChar>
#include <QPainterPath>
#include <QString>

#include "core/GlyphLetters.h"

namespace ortolan {

// The glyph letters of the program (signs "asdfghjklvxc", aspects
// "qwer toyu", bodies "Q", "W", ...; see BodyGlyph) are the one place where
// symbols are named. This maps them to the Unicode symbols drawn with the
// installed symbol fonts.

// Unicode text for a text of glyph letters; letters without a symbol stay.
QString SymbolText(const QString& glyphLetters);

// The letter of Quaoar, which no installed font has: it is drawn as a path.
inline constexpr char16_t kQuaoarLetter = 0x00BD;

// Quaoar's figure in a box of the given size (top-left at 0,0).
QPainterPath QuaoarPath(double size);

} // namespace ortolan
