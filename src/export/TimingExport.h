#pragma once

#include "Table.h"

#include "timing/PrimaryDirections.h"
#include "timing/Speculum.h"
#include "timing/TimeLords.h"
#include "timing/VoidMoon.h"

#include "core/Bodies.h"
#include "core/Lang.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <vector>

namespace ortolan {

// The language texts of the speculum, the directions, the time-lord periods
// and the void-of-course Moon, for tables, calendars and the window.
struct tTimingTexts {
    std::function<QString(int)> pointName;  // bodies, nodes, Fortune, angles
    QStringList signs;                      // Aries ... Pisces
    QStringList aspects;                    // conjunction, sextile, square, trine, opposition
    QStringList speculumColumns;            // point, RA, decl., AD, MD, SA, half, pole
    QStringList directionColumns;           // date, time, age, arc, promissor, aspect, significator, sense, kind
    QStringList periodColumns;              // level, sign, lord, start, end
    QStringList voidColumns;                // start, end, last aspect, sign entered
    QString direct = QStringLiteral("direct"), converse = QStringLiteral("converse");
    QString mundane = QStringLiteral("in mundo"), zodiacal = QStringLiteral("in zodiaco");
    QString diurnal = QStringLiteral("D"), nocturnal = QStringLiteral("N");
    QString loosing = QStringLiteral("loosing of the bond");
    QString voidSummary = QStringLiteral("Moon void of course, enters %1");  // %1 sign
    QString directionsTitle = QStringLiteral("Primary directions");
    QString voidTitle = QStringLiteral("Void-of-course Moon");
    QString language = QStringLiteral("EN");
};
tTimingTexts TimingTextsFor(const tLangData& lang, const tAngleNames& angles);

// Index 0-4 of a Ptolemaic aspect in degrees (0, 60, 90, 120, 180), -1 for others.
int PtolemaicIndex(int aspectDegrees);

// "Mars □ Sun", "Mars ⚹ MC (dexter)": a direction as one reads it.
QString DirectionSummary(const tTimingTexts& t, const timing::tDirection& d);
// "Moon □ Saturn": the last aspect of a void period.
QString LastAspectText(const tTimingTexts& t, const timing::tVoidPeriod& v);

// The shown clock of a table or calendar: the offset (seconds) added to UT.
struct tTimingClock {
    qint64 offsetSeconds = 0;
};

tTable SpeculumTable(const timing::tSpeculum& s, const tTimingTexts& t);
tTable DirectionsTable(const std::vector<timing::tDirection>& d, const tTimingTexts& t, tTimingClock clock);
tTable PeriodsTable(const std::vector<timing::tLordPeriod>& p, const tTimingTexts& t, tTimingClock clock);
tTable VoidTable(const std::vector<timing::tVoidPeriod>& v, const tTimingTexts& t, tTimingClock clock);

// The JSON objects of the command line; names in English, whatever the language.
QByteArray DirectionsJson(const timing::tSpeculum& s, const std::vector<timing::tDirection>& d, tTimingClock clock);
QByteArray PeriodsJson(const QString& technique, const std::vector<timing::tLordPeriod>& p, tTimingClock clock);
QByteArray VoidJson(const std::vector<timing::tVoidPeriod>& v, tTimingClock clock);

// iCalendar files: a direction is an event at its moment, a period and a
// void Moon an event from its start to its end (DTEND).
QByteArray DirectionsCalendar(const std::vector<timing::tDirection>& d, const tTimingTexts& t, const QDateTime& stamp);
QByteArray PeriodsCalendar(const std::vector<timing::tLordPeriod>& p, const tTimingTexts& t, const QString& title,
                           const QDateTime& stamp);
QByteArray VoidCalendar(const std::vector<timing::tVoidPeriod>& v, const tTimingTexts& t, const QDateTime& stamp);

// English, language-free names of the JSON: "Sun", "North Node", "Fortune", "Ascendant".
QString PointKey(int code);

} // namespace ortolan
