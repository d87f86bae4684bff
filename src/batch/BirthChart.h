#pragma once

#include "BirthRecords.h"

#include "core/ChartCalculator.h"
#include "core/ChartInput.h"
#include "core/ChartInstant.h"

namespace ortolan {

// The chart a birth record describes: its moment and place, the texts a
// chart file keeps of it, and where its zone came from.
struct tBirthChart {
    tInstant instant;
    tChartPlace place;
    tChartInput input;   // person, date, time, zone, coordinates (and the atlas's place) in canonical forms
    QString zoneSource;  // "typed", "atlas" or "local mean time"
    QString zoneCode;    // the atlas zone file of a place
    QString zoneNote;    // the time lay in the skipped hour
    QString errorKey;    // not empty: the record describes no chart (a language key)
};

// Reads a record as the command line reads a chart's options: the date in
// the canonical form (years as written, Julian before the reform), an empty
// time as unknown (12:00), zone and coordinates when all three are given,
// else the first atlas place of the name in the country and its zone at the
// local moment. A moment in the repeated hour at the end of daylight saving
// is refused (which hour is meant cannot be told).
tBirthChart ResolveBirthRecord(const tBirthRecord& record, const QString& atlasDir);

// The note on a clock time in the skipped hour at the start of daylight
// saving, as the chart's zone reports it.
QString SkippedHourNote(const QString& date, const QString& time, const QString& place);

} // namespace ortolan
