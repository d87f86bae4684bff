#include "ShownTime.h"

#include "core/ZoneText.h"

#include <cmath>

namespace ortolan {

int tShownTime::ZoneValue() const {
    if (localMeanTime)
        return kLocalMeanTime;
    const int minutes = static_cast<int>(std::lround(offsetMinutes));
    return (minutes / 60) * 100 + minutes % 60;
}

tShownTime ShownTimeOf(const tTransitRequest& r, double jdUt) {
    tShownTime s;
    if (r.times.zoneAt) {
        const tInstantZone z = r.times.zoneAt(jdUt);
        s.localMeanTime = z.localMeanTime;
        s.offsetMinutes = z.offsetMinutes;
        s.savingMinutes = z.savingMinutes;
        s.zoneName = z.name;
    } else {
        s.localMeanTime = r.dTZ == 99.0;
        s.offsetMinutes = r.dTZ * 60.0;
    }
    if (s.localMeanTime)
        s.offsetMinutes = r.glon * 4.0;
    s.localJd = jdUt + s.offsetMinutes / 1440.0;
    return s;
}

tTimeDisplay TimeDisplayFor(const tLangData& lang, tListTimes choice, double dTZ,
                            const std::optional<tPlaceClock>& placeClock) {
    tTimeDisplay d;
    QString what;
    if (choice == tListTimes::UT) {
        d.zoneAt = [](double) { return tInstantZone{}; };
        what = QStringLiteral("UT");
    } else if (choice == tListTimes::PlaceClock && placeClock && placeClock->zoneAt) {
        d.zoneAt = placeClock->zoneAt;
        what = placeClock->zoneNames.isEmpty() ? placeClock->place
                                               : placeClock->place + QStringLiteral(", ") + placeClock->zoneNames;
    } else if (dTZ == 99.0) {
        what = LangText(lang, QStringLiteral("ListTimesLMT"));
    } else {
        const int minutes = static_cast<int>(std::lround(dTZ * 60.0));
        what = minutes == 0 ? QStringLiteral("UT")
                            : QStringLiteral("UT") + FormatZoneText((minutes / 60) * 100 + minutes % 60);
    }
    d.description = LangText(lang, QStringLiteral("ListTimes")).arg(what);
    return d;
}

} // namespace ortolan
