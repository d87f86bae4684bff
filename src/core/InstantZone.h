#pragma once

#include <QString>

#include <functional>

namespace ortolan {

// What the clocks of a place showed at a moment of Universal Time.
struct tInstantZone {
    bool localMeanTime = false;  // before the place kept a zone: the caller uses the longitude
    int offsetMinutes = 0;       // east of UT, daylight saving included
    int savingMinutes = 0;       // 0, 30, 60 or 120
    QString standardName;        // "CET"
    QString name;                // the name in force: "CEST" in summer
};

// The clock of a place through the ages: its name, its zone names for a
// heading ("CET/CEST") and its zone at any instant (Julian day UT). The
// function owns its data, so a worker thread may call it.
struct tPlaceClock {
    QString place;
    QString zoneNames;
    std::function<tInstantZone(double jdUt)> zoneAt;
};

} // namespace ortolan
