#pragma once

#include "ListEvents.h"

#include "core/Bodies.h"
#include "core/Lang.h"

#include <functional>

namespace ortolan {

// The language texts of exported lists and tables.
struct tExportTexts {
    std::function<QString(int)> bodyName;  // display name of a body code
    QStringList signs;        // Aries ... Pisces
    QStringList aspectNames;  // codes 1-10 in words (5 empty, 10 semisextile)
    QStringList phases;       // New Moon, First Quarter, Full Moon, Last Quarter
    QStringList eclipses;     // total, annular, partial solar; total, partial, penumbral lunar
    QStringList kinds;        // one per tLineKind: the calendar's categories, the tables' event column
    QStringList directions;   // direct, retrograde
    QStringList listColumns;  // header of the list table
    QStringList positionColumns;
    QStringList searchColumns;
    QStringList analysisColumns;
    QString stationRetrograde = QStringLiteral("%1 stations retrograde");
    QString stationDirect = QStringLiteral("%1 stations direct");
    QString ingress = QStringLiteral("%1 enters %2");
    QString outOfBounds = QStringLiteral("%1 out of bounds");
    QString inBounds = QStringLiteral("%1 back within bounds");
    QString nearText = QStringLiteral("near");
    QString endText = QStringLiteral("end");
    QString lineLabel = QStringLiteral("Line");
    QString timeLabel = QStringLiteral("Time");
    QString house = QStringLiteral("House %1");
    QString language = QStringLiteral("EN");  // of the calendar's texts
};
tExportTexts ExportTextsFor(const tLangData& lang, const tAngleNames& angles);

// "23° Sagittarius": the whole degree within the sign and the sign's name.
QString DegreeInSign(const tExportTexts& t, double longitude);
// "23°14' Sagittarius".
QString PositionInSign(const tExportTexts& t, double longitude);
// "Saturn", or "Sun/Moon" for a midpoint.
QString TargetName(const tExportTexts& t, const tLineEvent& e);
QString AspectSymbolText(int aspectCode);
// The line as a person reads it in a calendar: "Saturn □ Sun", "New Moon 23°
// Sagittarius — annular solar eclipse", "Mercury stations retrograde".
QString EventSummary(const tExportTexts& t, const tLineEvent& e);

} // namespace ortolan
