#pragma once

#include "PlaceRecord.h"
#include "ZoneEvaluation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ortolan {

// The lines of a country's regions file; `noRegions` is set when it is
// missing, unreadable or empty.
QStringList ReadRegions(const QString& atlasDir, const QString& countryCode, bool& noRegions);

// The region text of a found place: the state abbreviation in the United
// States, else the region's name from the regions file (empty when unknown).
QString RegionText(const tPlaceRecord& record, const QString& countryCode, const QStringList& regions,
                   bool noRegions);

// Places of a country whose search name starts with the search form of
// `name`. False (with `error` set) when the country's database is missing.
bool FindPlaces(const QString& atlasDir, const QString& countryCode, const QString& name,
                QList<tPlaceRecord>& places, QString& error);

// Reads the zone rule file of a zone code and evaluates it at t. Throws
// tZoneFileError when the file is missing or cannot be read.
tZoneAnswer EvaluateZoneCode(const QString& atlasDir, const QString& zoneCode, tLocalMoment t,
                             bool german, const tOverlapQuestion& ask = {});

// Zone codes name files: letters, digits, "_" and "-" only.
bool IsSafeZoneCode(const QString& zoneCode);

} // namespace ortolan
