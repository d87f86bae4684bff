#pragma once

#include <QString>

namespace ortolan {

// Glyph letters of the symbol font, as the program stores and passes them
// around; src/drawing/Glyphs maps them to Unicode symbols.

// Aspect glyph letters, one per aspect code 1-9 ("5" is a blank).
inline const QString kAspectLetters = QStringLiteral("qwer toyu");

// Sign glyph letters, Aries to Pisces.
inline const QString kSignLetters = QStringLiteral("asdfghjklvxc");

} // namespace ortolan
