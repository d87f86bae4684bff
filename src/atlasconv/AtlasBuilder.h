#pragma once

#include "GeoNames.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace ortolan {

struct tBuildOptions {
    QString atlasDir;       // places, regions, zone files and countries.idx go here
    QString archiveDir;     // per-country archives and the country index; empty: none
    QString tzdataVersion;  // shown in the zone descriptions
    int firstYear = 1850;
    int lastYear = 2100;
};

struct tBuildReport {
    int countries = 0;
    int places = 0;
    int searchRows = 0;
    int zoneFiles = 0;
    QStringList unknownZones;
    QStringList savingAsZonePeriod;
    QStringList errors;
};

// Builds the atlas of the given places (all countries in `places`).
tBuildReport BuildAtlas(const std::vector<tGeoNamesPlace>& places,
                        const QHash<QString, QString>& admin1Names, const tBuildOptions& options);

// The search forms a place is found by: its name, its ASCII name, and the
// alternate names in Latin or Cyrillic letters (more of them for bigger places).
QStringList PlaceSearchNames(const tGeoNamesPlace& place);

} // namespace ortolan
