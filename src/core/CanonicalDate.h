#pragma once

#include "DateText.h"

#include <QString>

#include <optional>

namespace ortolan {

// A date in the canonical form of chart files and the command line, D.M.Y
// with the year exactly as written: astronomical years (0 is 1 BC, -43 is
// 44 BC), no century window. A trailing "j" marks the Julian calendar, "g"
// the Gregorian; without a mark a date before 15 October 1582 is Julian, as
// in the window. std::nullopt for a text that is no such date or a day its
// month does not have.
std::optional<tDateParts> ParseCanonicalDate(const QString& text);

// A zone in the canonical form: "L", or a signed offset of at most 15:59
// hours ("+1", "-3:30", "5:45"), as hours × 100 + minutes. std::nullopt
// otherwise.
std::optional<int> ParseCanonicalZone(const QString& text);

} // namespace ortolan
