#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace ortolan {

// One line of GeoNames' cities file (tab-separated, 19 columns).
struct tGeoNamesPlace {
    QString name;
    QString asciiName;
    QStringList alternates;
    double lat = 0.0;
    double lon = 0.0;
    QString country;   // upper-case ISO code
    QString admin1;    // first-level region code
    qint64 population = 0;
    QByteArray zone;   // IANA zone
};

// Reads the cities file; lines with too few columns are skipped. Empty on failure.
std::vector<tGeoNamesPlace> ReadGeoNamesCities(const QString& fileName);

// "CC.code" -> region name from an admin1.json array of {code, name}.
QHash<QString, QString> ReadAdmin1Names(const QString& fileName);

} // namespace ortolan
