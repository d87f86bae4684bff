/*
 * Wraps a read-only SQLite connection to a country's placesdata table. Open checks the file and
 * probes the table before it keeps the handle. The searches bind an escaped LIKE prefix against
 * searchname and list each group of rows that share region and coordinates once. AllRecords reads
 * every fullname. The object owns the handle, which Close and the destructor release; while it is
 * closed every query returns an empty list or nothing.
 */
#include "PlacesDatabase.h"

#include "SearchName.h"

#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace ortolan {

namespace {

// "region,lon,lat": the fields after the name (names may hold commas).
QString PlaceKey(const QString& fullname)
{
    // Same right-to-left comma scan as ParsePlaceRecord. Text with fewer than three commas is its
    // own key.
    const qsizetype c3 = fullname.lastIndexOf(QLatin1Char(','));
    const qsizetype c2 = c3 > 0 ? fullname.lastIndexOf(QLatin1Char(','), c3 - 1) : -1;
    const qsizetype c1 = c2 > 0 ? fullname.lastIndexOf(QLatin1Char(','), c2 - 1) : -1;
    return c1 < 0 ? fullname : fullname.mid(c1 + 1);
}

} // namespace

tPlacesDatabase::~tPlacesDatabase()
{
    Close();
}

bool tPlacesDatabase::Open(const QString& fileName)
{
    // Closing first means a failed Open leaves the object closed, not holding the earlier
    // database.
    Close();
    if (!QFileInfo(fileName).isFile())
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fileName.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed on this path too.
        sqlite3_close(db);
        return false;
    }
    // Opening is lazy: make sure this is a database with the places table.
    sqlite3_stmt* probe = nullptr;
    // Preparing with LIMIT 0 fails when the table or the column is missing, and it reads no rows.
    const bool ok = sqlite3_prepare_v2(db, "SELECT fullname FROM placesdata LIMIT 0", -1, &probe,
                                       nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (!ok) {
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    return true;
}

void tPlacesDatabase::Close()
{
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

QStringList tPlacesDatabase::Search(const QString& name) const
{
    return SearchPrefix(SearchForm(name));
}

QStringList tPlacesDatabase::SearchPrefix(const QString& searchForm) const
{
    QStringList out;
    if (!db_)
        return out;
    sqlite3_stmt* st = nullptr;
    // ORDER BY rowid keeps the atlas's own row order, which decides which spelling of a place
    // comes first.
    if (sqlite3_prepare_v2(db_,
                           "SELECT fullname FROM placesdata WHERE searchname LIKE ?1 ESCAPE '\\' "
                           "ORDER BY rowid",
                           -1, &st, nullptr) != SQLITE_OK)
        return out;
    const QByteArray pattern = LikePrefixPattern(searchForm).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the pattern array need not outlive the
    // statement.
    sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    // A place's spellings share its region and coordinates: it is listed
    // once, under its first spelling that matches (the atlas writes its own
    // name first).
    QSet<QString> places;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const QString fullname = QString::fromUtf8(text, sqlite3_column_bytes(st, 0));
        // Only the first row with a given region and coordinates is kept; later spellings of the
        // same place are skipped.
        if (!places.contains(PlaceKey(fullname))) {
            places.insert(PlaceKey(fullname));
            out.append(fullname);
        }
    }
    sqlite3_finalize(st);
    return out;
}

std::optional<QStringList> tPlacesDatabase::AllRecords() const
{
    if (!db_)
        return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT fullname FROM placesdata", -1, &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    QStringList out;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.append(QString::fromUtf8(text, sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    // The step result is kept so that the normal end (SQLITE_DONE) can be told from an error that
    // stopped the loop.
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return out;
}

QString PlacesFileName(const QString& countryCode)
{
    // "DE" gives "places_de.db3".
    return QLatin1String("places_") + countryCode.toLower() + QLatin1String(".db3");
}

QString RegionsFileName(const QString& countryCode)
{
    return QLatin1String("regions_") + countryCode.toLower() + QLatin1String(".idx");
}

QString ZoneFileName(const QString& zoneCode)
{
    // Unlike the country-based names, the zone code is used as given, without changing its case.
    return QLatin1String("tz_") + zoneCode + QLatin1String(".idx");
}

} // namespace ortolan
