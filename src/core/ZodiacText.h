#pragma once

#include <QString>

namespace ortolan {

// Two-letter sign codes of position texts ("sa" for Sagittarius) and of
// compact texts ("sg"), and the symbol-font letters of the signs.
QString SignCode(int sign);
QString CompactSignCode(int sign);
QString SignGlyph(int sign);

// Position text of a longitude: "5 sa 30", wide " 5 sa 30", out of bounds
// "5'sa'30", compact with seconds "05sg30:00".
QString ZodiacText(double longitude, bool outOfBounds, bool wide, bool seconds, bool compact);

// Sign index of a compact two-letter code; every unknown text counts as 11.
int SignCodeIndex(const QString& code);

// Longitude of a compact text "DDssMM[:SS]". Throws tConversionError on a
// malformed number.
double ParseZodiacText(const QString& text);

// -1 for a text of five characters or fewer, else ParseZodiacText.
double ParseZodiacTextOrNone(const QString& text);

struct tBodyPosition {
    int currListPos = 255;  // ShortCodeIndex of the two-letter prefix
    double longitude = 0.0;
};
// "SoDDssMM[:SS]": a body short code followed by a compact position.
tBodyPosition ParseBodyPosition(const QString& text);

} // namespace ortolan
