#pragma once

#include "FormatSettings.h"

#include <QString>

namespace ortolan {

enum tCoordKind { ckInvalid = 0, ckEmpty = 1, ckNorth = 2, ckSouth = 3, ckEast = 4, ckWest = 5 };

struct tCoordParts {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
    tCoordKind kind = ckEmpty;
};

// The degree sign every caller passes as separator.
inline const QString kDegreeSign = QStringLiteral("\u00B0");

// The direction letter of a kind: "N", "S", the language's east and west
// letters, "-" for ckInvalid and ckEmpty.
QString DirectionLetter(const tTextContext& ctx, tCoordKind kind);

// Reads "13°24 E", "52°31'05 N", and the chart-file form "13e24", "52n31:05".
// Latitudes beyond 90° and longitudes beyond 180° are invalid. Never throws;
// failure is ckInvalid with the parts read so far.
tCoordParts ParseCoordText(const tTextContext& ctx, const QString& text, bool isLongitude,
                           const QString& separator);

// "13°24 E", "52°31'05 N".
QString FormatCoordText(const tTextContext& ctx, const tCoordParts& parts, const QString& separator);

// Signed degrees (east and north positive) to the nearest whole minute.
QString FormatCoordValue(const tTextContext& ctx, double value, bool isLongitude,
                         const QString& separator, bool compact);

struct tLonLat {
    double lon = 0.0;  // degrees, east positive
    double lat = 0.0;  // degrees, north positive
};

// Signed longitude and latitude of two coordinate texts; unreadable parts
// count as read so far (callers validate first).
tLonLat ParseLonLat(const tTextContext& ctx, const QString& lonText, const QString& latText,
                    const QString& separator);

// Compact chart-file form: "13e24", "52n31:05".
QString CoordFileText(const tCoordParts& parts);

// ParseCoordText, then CoordFileText.
QString NormalizeCoordFileText(const tTextContext& ctx, const QString& text, bool isLongitude,
                               const QString& separator);

} // namespace ortolan
