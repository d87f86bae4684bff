/*
 * Turns an instant into the time a list line shows, using the request's clock, and builds that
 * clock and the heading that names it for a chosen preference.
 */
#include "ShownTime.h"

#include "core/ZoneText.h"

#include <cmath>

namespace ortolan {

tShownTime ShownTimeOf(const tTransitRequest& r, double jdUt) {
    return ShownTimeOn(r.times.zoneAt, r.dTZ, r.glon, jdUt);
}

tTimeDisplay TimeDisplayFor(const tLangData& lang, tListTimes choice, double dTZ,
                            const std::optional<tPlaceClock>& placeClock) {
    tTimeDisplay d;
    QString what;
    if (choice == tListTimes::UT) {
        // UT: every instant gets a default tInstantZone.
        d.zoneAt = [](double) { return tInstantZone{}; };
        what = QStringLiteral("UT");
    } else if (choice == tListTimes::PlaceClock && placeClock && placeClock->zoneAt) {
        d.zoneAt = placeClock->zoneAt;
        what = placeClock->zoneNames.isEmpty() ? placeClock->place
                                               : placeClock->place + QStringLiteral(", ") + placeClock->zoneNames;
    } else if (ZoneValueOfHours(dTZ) == kLocalMeanTime) {
        what = LangText(lang, QStringLiteral("ListTimesLMT"));
    } else {
        const int value = ZoneValueOfHours(dTZ);
        what = value == 0 ? QStringLiteral("UT") : QStringLiteral("UT") + FormatZoneText(value);
    }
    d.description = LangText(lang, QStringLiteral("ListTimes")).arg(what);
    return d;
}

} // namespace ortolan
