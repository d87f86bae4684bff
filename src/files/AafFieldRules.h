#pragma once

#include <QString>

namespace ortolan {

// The meaning of single chart-file fields, as read.

// A whole decimal number with an optional sign. Throws tConversionError
// for anything else, also for a number outside the int range.
int AafWholeNumber(const QString& field);

// Kind field -> index of the kind selector: "m" 0, "f" 1, "o"/"l" 2,
// "ko" 4, anything else 3 (event). Case-insensitive.
int AafKindIndex(const QString& field);

// Source code ("1*", "1F", "1", "2M", "2F", "2P", "2B", "2R", "3", "4";
// letters in any case) -> source state 1-10; 0 for any other code.
int AafSourceState(const QString& code);

// The standard offset of a zone field as hours * 100 + minutes, negative
// west: "1he00" 100, "5hw30" -530, "0hw30" -30, "0h" 0, "8W" -800.
// Throws tConversionError when there is no "e" or "w" or a number is bad.
int AafZoneValue(const QString& field);

struct tAafDst {
    int code = 0;   // DST state of the input panel, 0-3
    int zone = 0;   // the effective zone value
};

// Applies a daylight-saving field to a standard offset: "0"/"m" none,
// "1"/"w" +1 h, "2" +2 h, "h" +30 min (code 3), "l" local mean time.
// Local mean time (9900) is never adjusted.
tAafDst AafApplyDst(int zone, const QString& field);

// A field shortened for a message: a broken number can be megabytes long.
QString AafFieldExcerpt(const QString& field);

} // namespace ortolan
