/*
 * Reads GeoNames' tab-separated cities file into place records, and an admin1 JSON array into a
 * table from code to region name. Both readers return an empty result when the file cannot be
 * opened; the cities reader also drops lines with too few columns and places lacking a country
 * code or zone.
 */
#include "GeoNames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan {

std::vector<tGeoNamesPlace> ReadGeoNamesCities(const QString& fileName)
{
    std::vector<tGeoNamesPlace> out;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        const QList<QByteArray> c = line.trimmed().split('\t');
        // A line needs columns 0 through 17; the zone at 17 is the last one read.
        if (c.size() < 18)
            continue;
        tGeoNamesPlace p;
        p.name = QString::fromUtf8(c[1]);
        p.asciiName = QString::fromUtf8(c[2]);
        if (!c[3].isEmpty())
            p.alternates = QString::fromUtf8(c[3]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        p.lat = c[4].toDouble();
        p.lon = c[5].toDouble();
        p.country = QString::fromLatin1(c[8]).toUpper();
        p.admin1 = QString::fromUtf8(c[10]);
        p.population = c[14].toLongLong();
        p.zone = c[17];
        // Places without a two-letter country code or without a zone are dropped.
        if (p.country.size() == 2 && !p.zone.isEmpty())
            out.push_back(std::move(p));
    }
    return out;
}

QHash<QString, QString> ReadAdmin1Names(const QString& fileName)
{
    QHash<QString, QString> out;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // A file that is not a JSON array yields no entries; a later duplicate code overwrites the
    // earlier name.
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
        const QJsonObject o = v.toObject();
        out.insert(o.value(QLatin1String("code")).toString(), o.value(QLatin1String("name")).toString());
    }
    return out;
}

} // namespace ortolan
