#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

namespace ortolan {

// A country's places database (places_xx.db3), opened read-only.
class tPlacesDatabase {
public:
    tPlacesDatabase() = default;
    ~tPlacesDatabase();
    tPlacesDatabase(const tPlacesDatabase&) = delete;
    tPlacesDatabase& operator=(const tPlacesDatabase&) = delete;

    // False when the file is missing or is no SQLite database.
    bool Open(const QString& fileName);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // The `fullname` of every place whose `searchname` starts with the search
    // form (rule N) of `name`, in the database's order (the atlas writes the
    // large places first); a place found by several of its spellings once. The prefix is bound
    // as a parameter with LIKE wildcards escaped, so quotes, "%" and "_" in a
    // name match only themselves. An empty list on a database error.
    QStringList Search(const QString& name) const;
    // The same for a search form already made.
    QStringList SearchPrefix(const QString& searchForm) const;

    // The `fullname` of every row; std::nullopt on a database error.
    std::optional<QStringList> AllRecords() const;

private:
    sqlite3* db_ = nullptr;
};

// File name of a country's places database, regions file and zone rule file.
QString PlacesFileName(const QString& countryCode);
QString RegionsFileName(const QString& countryCode);
QString ZoneFileName(const QString& zoneCode);

} // namespace ortolan
