#pragma once

#include <QString>

namespace ortolan {

// The search form of a place name as stored in `searchname`: Cyrillic
// transliterated, the part from "(" on dropped, upper case, letters without
// diacritics, no blanks, hyphens, points or apostrophes ("Sankt-Peterburg
// (Russia)" -> "SANKTPETERBURG", "Москва" -> "MOSKVA", "L'Aquila" -> "LAQUILA").
QString SearchForm(const QString& name);

// Cyrillic letters transliterated to upper-case Latin; other characters kept.
QString TransliterateCyrillic(const QString& text);

// A LIKE pattern matching every text that starts with `prefix` and nothing
// else: "%", "_" and the escape character "\" are escaped (use ESCAPE '\').
QString LikePrefixPattern(const QString& prefix);

} // namespace ortolan
