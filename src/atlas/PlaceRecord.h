#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

// One `fullname` record of a places database: "name,region,lon,lat" with
// decimal degrees (east and north positive). The region field is empty, a
// 1-based line of the regions file, or for the United States a state code
// starting with the state abbreviation; any of them may carry "*" and the
// code of the zone rule file to use.
struct tPlaceRecord {
    QString name;
    QString regionField;  // as stored, "*zone" included
    double lon = 0.0;
    double lat = 0.0;
    bool valid = false;   // false when a coordinate cannot be read
};

tPlaceRecord ParsePlaceRecord(const QString& fullname);

// The region field without its "*zone" part.
QString RegionPart(const QString& regionField);

// The text shown in the list of found places: "name (New York)" in the
// United States, "name (region)" when the regions file names the region, else the name.
QString PlaceListEntry(const tPlaceRecord& record, const QString& countryCode,
                       const QStringList& regions, bool noRegions);

// The name of a United States state or territory from its two-letter code
// ("NY" -> "New York"); the code itself when unknown.
QString UsStateName(const QString& code);

// The place text written back on selection ("name (NY)" in the United States).
QString SelectedPlaceText(const tPlaceRecord& record, const QString& countryCode);

// The zone code naming the file "tz_" + code + ".idx": the part after "*" in
// the region field, else the lower-case country code; "us_" + region field
// in the United States.
QString ZoneCodeOf(const tPlaceRecord& record, const QString& countryCode);

// The text strictly between the 1-based positions a and b of s.
QString TextBetween(const QString& s, qsizetype a, qsizetype b);

} // namespace ortolan
