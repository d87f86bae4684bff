#pragma once

#include "atlas/ZoneRuleFile.h"

#include <QByteArray>
#include <QStringList>

namespace ortolan {

// What the encoder could not say in the rule format for a zone: years whose
// daylight saving went into zone periods (savings other than 30 minutes, one
// or two hours, or a second period of a kind in one year).
struct tEncodingNotes {
    QStringList savingAsZonePeriod;
};

// The zone rule file of an IANA zone for the years firstYear..lastYear, from
// the system's zone data: zone periods of the standard offset, and
// daylight-saving rules year by year (day code 0 for years without any), the
// end of saving at the wall-clock moment that starts the repeated hour.
// Offsets are rounded to whole minutes; zone periods start at whole hours.
// Returns false for an unknown zone.
bool EncodeZone(const QByteArray& ianaId, const QString& description, int firstYear, int lastYear,
                tZoneRuleFile& out, tEncodingNotes* notes = nullptr);

} // namespace ortolan
