#pragma once

#include "ReturnSearch.h"

#include "core/Bodies.h"
#include "core/ChartClock.h"
#include "core/ChartInput.h"
#include "core/FormatSettings.h"

#include <functional>

namespace ortolan {

// Where a return chart is cast: the birth place, the default place or one
// from the atlas, with its texts as input panels show them.
struct tReturnPlace {
    QString place, country;
    QString lonText, latText;  // display forms
    double lon = 0.0, lat = 0.0;  // degrees, east and north positive
};

// The place's clock at an instant: the zone value (hours * 100 + minutes,
// kLocalMeanTime for local mean time), daylight-saving state 0-3 and zone name.
struct tReturnClock {
    int zoneValue = 0;
    int dstState = 0;
    QString zoneName;
    bool fromAtlas = false;  // false: a fixed zone stood in for the place's rules
};

// The clock of the return's place at an instant: the place's zone where
// `clock` has one, else the fixed zone value `fixedZone`.
tReturnClock ReturnClockOn(const tChartClock& clock, int fixedZone, double jdUt);

// The words of a return chart's name, in the program's language.
struct tReturnTexts {
    QString solar = QStringLiteral("Solar return");
    QString lunar = QStringLiteral("Lunar return");
    QString body = QStringLiteral("%1 return");          // %1 the body's name
    QString halfSolar = QStringLiteral("Half solar return");
    QString halfLunar = QStringLiteral("Half lunar return");
    QString quarterSolar = QStringLiteral("Quarter solar return");
    QString quarterLunar = QStringLiteral("Quarter lunar return");
    QString pass = QStringLiteral("pass %1 of %2");
    std::function<QString(int)> bodyName;                // display name of a body code
};

// The words from the language file ("RetSolar" ...), the defaults where a
// key is missing; the body names by BodyName. The language data must
// outlive the texts.
tReturnTexts ReturnTextsOf(const tLangData& lang, const tAngleNames& angles);

// "Solar return 2027 — Doe, Jane", "Mars return 2027 (pass 2 of 3) — Doe,
// Jane", "Quarter lunar return (+90°) 2027 — …": the kind of return, the
// year of the place's clock, the pass, the natal chart's name.
QString ReturnChartName(const tReturnTexts& texts, int body, double offset, int localYear,
                        const tReturn& r, const QString& natalName);

// The input of a return chart: an event chart at the return's instant, at
// the place, with the place's clock time (to the second) and zone at that
// instant. Dates before 15 October 1582 are Julian, marked "j".
tChartInput ReturnChartInput(const tTextContext& ctx, const tReturnTexts& texts, const tReturnRequest& request,
                             const tReturn& r, const tReturnPlace& place, const tReturnClock& clock,
                             const QString& natalName);

// The place's clock time of an instant as a Julian day of the clock (not UT).
double LocalJulianDay(double jdUt, int zoneValue, double lon);

} // namespace ortolan
