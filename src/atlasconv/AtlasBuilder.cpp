/*
 * Builds the atlas files from GeoNames place records: per country a SQLite places database, a
 * region name list, a zone rule file for each zone used, optionally a zip archive of these, and
 * finally a country index. BuildAtlas groups places by country, numbers regions by their sorted
 * admin1 codes, and gives each zone a file code by how many places use it. Each distinct zone is
 * encoded once through EncodeZone and cached across countries. Every search name of every place
 * then becomes a database row. Unknown zones and databases or archives that cannot be written go
 * into the report, and the build carries on.
 */
#include "AtlasBuilder.h"

#include "CountryNames.h"
#include "ZipWriter.h"
#include "ZoneEncoder.h"

#include "atlas/PlacesDatabase.h"
#include "atlas/SearchName.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>

namespace ortolan {

namespace {

bool WriteUtf8Lines(const QString& fileName, const QStringList& lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier file as it was.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

bool LatinOrCyrillic(const QString& s)
{
    // A digit rejects the name, non-letters such as spaces and hyphens are passed over, and a
    // letter of any other script rejects it; a name without letters passes.
    for (QChar c : s) {
        if (c.isDigit())
            return false;
        if (!c.isLetter())
            continue;
        const QChar::Script script = c.script();
        if (script != QChar::Script_Latin && script != QChar::Script_Cyrillic)
            return false;
    }
    return true;
}

// Names shown and searched: commas would break the record's fields.
QString CleanName(const QString& name)
{
    // Commas become spaces, then simplified trims and collapses whitespace: "Foo, Bar" gives "Foo
    // Bar".
    return QString(name).replace(QLatin1Char(','), QLatin1Char(' ')).simplified();
}

int AlternateLimit(qint64 population)
{
    // How many non-Cyrillic alternate names a place may add: e.g. 250000 people allow 30, fewer
    // than 15000 none.
    if (population >= 1000000) return 200;
    if (population >= 100000) return 30;
    if (population >= 15000) return 8;
    return 0;
}

struct tZoneChoice {
    QString code;        // file code ("de", "ru2", "us_IN2")
    QString regionTail;  // what the region field carries for it ("", "*ru2", "2")
};

QString Coordinate(double v)
{
    // Four decimals, then trailing zeros and a bare point are dropped: 13.4050 gives "13.405",
    // 52.0 gives "52".
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

class tDbWriter {
public:
    explicit tDbWriter(const QString& fileName)
    {
        // Any earlier database is removed so the table is created fresh. All inserts run in one
        // transaction with journaling and syncing off; ok_ is false if opening, the schema or
        // preparing the insert fails.
        QFile::remove(fileName);
        ok_ = sqlite3_open(fileName.toUtf8().constData(), &db_) == SQLITE_OK
              && Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                      "CREATE TABLE placesdata (searchname TEXT COLLATE NOCASE NOT NULL, fullname TEXT NOT NULL);")
              && sqlite3_prepare_v2(db_, "INSERT INTO placesdata VALUES (?1, ?2)", -1, &insert_, nullptr) == SQLITE_OK;
    }
    ~tDbWriter()
    {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    void Add(const QString& search, const QString& full)
    {
        const QByteArray s = search.toUtf8();
        const QByteArray f = full.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, as the byte arrays end with this call.
        // After one failed step ok_ stays false, so Finish reports the failure.
        sqlite3_bind_text(insert_, 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, f.constData(), int(f.size()), SQLITE_TRANSIENT);
        ok_ = ok_ && sqlite3_step(insert_) == SQLITE_DONE;
        sqlite3_reset(insert_);
    }
    bool Finish()
    {
        // The index is built after all rows are in, then the transaction is committed and the file
        // compacted.
        return ok_ && Exec("CREATE INDEX placesdata_search ON placesdata(searchname); COMMIT; VACUUM;");
    }

private:
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool ok_ = false;
};

// Zones by number of places, the most used first.
QList<QByteArray> ZonesByUse(const std::vector<const tGeoNamesPlace*>& places)
{
    QHash<QByteArray, int> count;
    for (const tGeoNamesPlace* p : places)
        ++count[p->zone];
    QList<QByteArray> zones = count.keys();
    std::sort(zones.begin(), zones.end(), [&](const QByteArray& a, const QByteArray& b) {
        // Ties go by zone name, so the order, and with it the zone file codes, does not depend on
        // hash order.
        return count[a] != count[b] ? count[a] > count[b] : a < b;
    });
    return zones;
}

} // namespace

// Counts letters beyond ASCII, to prefer the spelling with marks.
static int NonAsciiLetters(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        n += c.unicode() > 127 && c.isLetter();
    return n;
}

QStringList PlaceSearchNames(const tGeoNamesPlace& place)
{
    // The place's own name stays at index 0; forms maps each search form to the index of the name
    // holding it, so no two names share a search form.
    QStringList names = {CleanName(place.name)};
    QHash<QString, qsizetype> forms = {{SearchForm(names.front()), 0}};
    auto consider = [&](const QString& raw, bool always) {
        const QString name = CleanName(raw);
        // Names under two characters, with a digit, or with letters of another script are dropped
        // even when always is set.
        if (name.size() < 2 || !LatinOrCyrillic(name))
            return false;
        // Codes such as airport letters are no place names.
        if (!always && (name.size() <= 4 && name == name.toUpper()))
            return false;
        // Alternate names must start with a capital letter.
        if (!always && !name.front().isUpper())
            return false;
        const QString form = SearchForm(name);
        if (form.isEmpty())
            return false;
        if (forms.contains(form)) {
            // Of two spellings with one search form, show the one with its
            // letters' marks ("München", "Москва" rather than "Munchen", "Moskva").
            const qsizetype at = forms.value(form);
            // Only a spelling of as many letters: "Москъва" is no better "Москва".
            if (at > 0 && name.size() == names[at].size() && NonAsciiLetters(name) > NonAsciiLetters(names[at]))
                names[at] = name;
            return false;
        }
        forms.insert(form, names.size());
        names.append(name);
        return true;
    };
    // The ASCII name skips the capital-letter and code checks.
    consider(place.asciiName, true);
    int limit = AlternateLimit(place.population);
    for (const QString& alt : place.alternates) {
        // Cyrillic alternates are always considered and never use up the limit; others only while
        // the limit is above zero, and only accepted ones count, so a limit of 8 admits eight new
        // Latin spellings.
        const bool cyrillic = !alt.isEmpty() && alt.front().script() == QChar::Script_Cyrillic;
        if (!cyrillic && limit <= 0)
            continue;
        if (consider(alt, false) && !cyrillic)
            --limit;
    }
    return names;
}

tBuildReport BuildAtlas(const std::vector<tGeoNamesPlace>& places,
                        const QHash<QString, QString>& admin1Names, const tBuildOptions& options)
{
    tBuildReport report;
    QDir().mkpath(options.atlasDir);
    if (!options.archiveDir.isEmpty())
        QDir().mkpath(options.archiveDir);
    const QDir atlas(options.atlasDir);

    std::map<QString, std::vector<const tGeoNamesPlace*>> byCountry;
    // The map holds pointers into `places` and iterates in country-code order, so the index lines
    // come out sorted by code.
    for (const tGeoNamesPlace& p : places)
        byCountry[p.country].push_back(&p);

    QHash<QByteArray, tZoneRuleFile> encoded;
    QStringList indexLines;
    for (auto& [country, list] : byCountry) {
        const QString cc = country.toLower();
        const bool us = country == QLatin1String("US");
        QStringList written;

        // Regions: numbered by their sorted admin1 codes.
        QStringList codes;
        // Region numbers are positions in the sorted code list plus one.
        for (const tGeoNamesPlace* p : list)
            if (!p->admin1.isEmpty() && !codes.contains(p->admin1))
                codes.append(p->admin1);
        std::sort(codes.begin(), codes.end());
        QStringList regionNames;
        for (const QString& code : codes)
            regionNames.append(admin1Names.value(country + QLatin1Char('.') + code, code));

        // Zones: the country's (or a state's) most used zone is its default.
        QHash<QString, QHash<QByteArray, tZoneChoice>> choice;  // group -> zone -> choice
        QHash<QString, std::vector<const tGeoNamesPlace*>> groups;
        for (const tGeoNamesPlace* p : list)
            groups[us ? (p->admin1.isEmpty() ? QStringLiteral("US") : p->admin1) : QString()].push_back(p);
        // Codes of further zones count up from 2 across the country: the second most used zone of
        // "de" gets "de2", region tail "*de2". In the US the state and rank give "us_CA",
        // "us_CA2".
        int extraZones = 1;
        for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
            const QList<QByteArray> zones = ZonesByUse(g.value());
            for (int i = 0; i < zones.size(); ++i) {
                tZoneChoice c;
                if (us) {
                    const QString state = i == 0 ? g.key() : g.key() + QString::number(i + 1);
                    c.code = QLatin1String("us_") + state;
                    c.regionTail = state;
                } else if (i == 0) {
                    c.code = cc;
                } else {
                    c.code = cc + QString::number(++extraZones);
                    c.regionTail = QLatin1Char('*') + c.code;
                }
                choice[g.key()].insert(zones[i], c);
                // A zone EncodeZone cannot handle is reported and gets no file, but its choice is
                // already stored, so its places still carry the code.
                if (!encoded.contains(zones[i])) {
                    tZoneRuleFile file;
                    tEncodingNotes notes;
                    const QString desc = QString::fromLatin1(zones[i]) + QLatin1String(" (IANA ")
                                         + options.tzdataVersion + QLatin1Char(')');
                    if (!EncodeZone(zones[i], desc, options.firstYear, options.lastYear, file, &notes)) {
                        report.unknownZones << QString::fromLatin1(zones[i]);
                        continue;
                    }
                    report.savingAsZonePeriod << notes.savingAsZonePeriod;
                    encoded.insert(zones[i], file);
                }
                // The same encoding is written again under every code that uses it; a failed zone
                // file write is not reported.
                const QString zoneFile = atlas.filePath(ZoneFileName(c.code));
                if (encoded.contains(zones[i]) && WriteUtf8Lines(zoneFile, ZoneRuleFileLines(encoded[zones[i]]))) {
                    written << zoneFile;
                    ++report.zoneFiles;
                }
            }
        }

        const QString dbFile = atlas.filePath(PlacesFileName(cc));
        tDbWriter db(dbFile);
        // Large places first: searches list matches in the order of the rows.
        std::vector<const tGeoNamesPlace*> byPopulation = list;
        // The stable sort keeps input order among places of equal population.
        std::stable_sort(byPopulation.begin(), byPopulation.end(),
                         [](const tGeoNamesPlace* a, const tGeoNamesPlace* b) { return a->population > b->population; });
        for (const tGeoNamesPlace* p : byPopulation) {
            const QString group = us ? (p->admin1.isEmpty() ? QStringLiteral("US") : p->admin1) : QString();
            // For other countries the region is the number plus the zone tail, e.g. third region
            // and second zone give "3*de2"; places without admin1 carry only the tail. In the US
            // it is the state tail, e.g. "CA2".
            const tZoneChoice c = choice.value(group).value(p->zone);
            QString region;
            if (us)
                region = c.regionTail;
            else
                region = (p->admin1.isEmpty() ? QString() : QString::number(codes.indexOf(p->admin1) + 1))
                         + c.regionTail;
            // The row holds name, region, longitude and latitude, comma-separated, which is why
            // names have their commas removed.
            const QString tail = QLatin1Char(',') + region + QLatin1Char(',') + Coordinate(p->lon)
                                 + QLatin1Char(',') + Coordinate(p->lat);
            for (const QString& name : PlaceSearchNames(*p)) {
                db.Add(SearchForm(name), name + tail);
                ++report.searchRows;
            }
            ++report.places;
        }
        // A failed database skips the regions file, index line and archive of that country.
        if (!db.Finish()) {
            report.errors << QStringLiteral("cannot write ") + dbFile;
            continue;
        }
        written << dbFile;
        const QString regionsFile = atlas.filePath(RegionsFileName(cc));
        if (WriteUtf8Lines(regionsFile, regionNames))
            written << regionsFile;
        // The index line has the form "|CC|English~German<".
        indexLines << QStringLiteral("|%1|%2~%3<").arg(country, CountryNameEnglish(country),
                                                         CountryNameGerman(country));
        // The archive holds only the files written for this country.
        if (!options.archiveDir.isEmpty()
            && !WriteZipArchive(QDir(options.archiveDir).filePath(cc + QLatin1String(".zip")), written))
            report.errors << QStringLiteral("cannot write the archive of ") + country;
        ++report.countries;
    }
    WriteUtf8Lines(atlas.filePath(QStringLiteral("countries.idx")), indexLines);
    if (!options.archiveDir.isEmpty())
        WriteUtf8Lines(QDir(options.archiveDir).filePath(QStringLiteral("countries.idx")), indexLines);
    return report;
}

} // namespace ortolan
