#pragma once

#include <QString>

namespace ortolan {

// Zone value: hours * 100 + minutes, signed as a whole (530 is UTC+5:30,
// -330 is UTC-3:30); kLocalMeanTime stands for local mean time ("L").
inline constexpr int kLocalMeanTime = 9900;

// Zone value as hours with truncating division: 530 -> 5.5, 9900 -> 99.
double ZoneHours(int zoneValue);

// "L" -> 9900, "+1" -> 100, "-3:30" -> -330, "5:45" -> 545, "-0:30" -> -30.
// Throws tConversionError for any other form.
int ParseZoneText(const QString& text);

// "+1", "-5", "+5:30", "0", "-0:30", "L".
QString FormatZoneText(int zoneValue);

// "+1", "+0", "-3:30", "+5:45", "L".
QString FormatZoneTextPadded(int zoneValue);

} // namespace ortolan
