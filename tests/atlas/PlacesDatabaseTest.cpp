/*
 * Tests the places database wrapper, place-record parsing and country enumeration against small
 * fixtures written into a temporary directory. The fixture builds a SQLite table placesdata. Its
 * searchname column is case-insensitive and indexed, and each fullname is "name,region,lon,lat".
 * The search cases expect prefix matching on the search form, LIKE wildcards taken literally and
 * quoted input matching nothing. Other tests check that Open rejects missing and non-SQLite files,
 * that the prefix query uses the index, how record fields become list entries and zone codes, and
 * that country lists sort and fall back to codes.
 */
#include "atlas/AtlasCountries.h"
#include "atlas/PlaceRecord.h"
#include "atlas/PlacesDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ortolan;

namespace {

void WriteFile(const QString& path, const QByteArray& content)
{
    // WriteOnly truncates any existing file, and the file is closed when f leaves scope.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A small places database in the layout of the atlas.
void MakePlacesDb(const QString& path, const std::vector<std::pair<const char*, const char*>>& rows)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // SQLite can serve a LIKE prefix from this index only because the column collates NOCASE,
    // which matches LIKE's default case-insensitivity; PrefixSearchUsesTheIndex depends on that.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE placesdata (searchname TEXT COLLATE NOCASE, fullname TEXT);"
                           "CREATE INDEX places_search ON placesdata(searchname);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // One prepared statement inserts every row; the reset after each step rewinds it so that the
    // next bind and step add a new row.
    sqlite3_prepare_v2(db, "INSERT INTO placesdata VALUES (?1, ?2)", -1, &st, nullptr);
    for (const auto& [search, full] : rows) {
        // SQLITE_STATIC is enough because the strings are literals that outlive the statement.
        sqlite3_bind_text(st, 1, search, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, full, -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Each test gets a fresh directory and database, which are removed when the fixture is destroyed.
class PlacesDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(PlacesFileName(QStringLiteral("IT")));
        // München and Munich share region 2 and coordinates 11.58,48.14, so they count as one
        // place. A_B/AXB and 100%/100X differ only where an unescaped "_" or "%" would match both
        // rows. The backslash row checks the escape character itself.
        MakePlacesDb(path, {
            {"LAQUILA", "L'Aquila,1,13.39,42.35"},
            {"MUNCHEN", "München,2,11.58,48.14"},
            {"MUNCHENBERNSDORF", "Münchenbernsdorf,3,12.07,50.82"},
            {"MUNICH", "Munich,2,11.58,48.14"},
            {"A_B", "A_B,,1,1"},
            {"AXB", "AXB,,2,2"},
            {"100%", "100%,,3,3"},
            {"100X", "100X,,4,4"},
            {"BACK\\SLASH", "Back,,5,5"},
        });
    }
    QTemporaryDir dir;
    QString path;
};

// Reduces search results to their name fields, so that expectations compare names only.
QStringList Names(const QStringList& fullnames)
{
    QStringList out;
    for (const QString& f : fullnames)
        out << ParsePlaceRecord(f).name;
    return out;
}

} // namespace

TEST_F(PlacesDatabaseTest, PrefixSearchFindsWhatItShouldAndNothingElse)
{
    tPlacesDatabase db;
    ASSERT_TRUE(db.Open(path));
    // "münchen" must match both München rows but "MUNI" only Munich. "A_" must find A_B but not
    // AXB. "%" and "_" alone must match nothing, so wildcards are literal. The quoted inputs must
    // neither match nor alter the table.
    const struct { const char* input; QStringList names; } cases[] = {
        {"münchen", {QString::fromUtf8("München"), QString::fromUtf8("Münchenbernsdorf")}},
        {"MUNI", {QStringLiteral("Munich")}},
        {"L'Aquila", {QStringLiteral("L'Aquila")}},
        {"l'aq", {QStringLiteral("L'Aquila")}},
        {"A_B", {QStringLiteral("A_B")}},
        {"A_", {QStringLiteral("A_B")}},
        {"100%", {QStringLiteral("100%")}},
        {"%", {}},
        {"_", {}},
        {"back\\", {QStringLiteral("Back")}},
        {"x' OR '1'='1", {}},
        {"'; DROP TABLE placesdata; --", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(db.Search(QString::fromUtf8(c.input))), c.names) << c.input;
    // The hostile inputs did not change the database.
    // München and Munich are one place under two spellings: listed once.
    EXPECT_EQ(db.Search(QString()).size(), 8);
}

// Open must not create a missing file or accept a text file; after a failure, IsOpen is false and
// Search returns an empty list.
TEST_F(PlacesDatabaseTest, OpenRefusesMissingAndForeignFiles)
{
    tPlacesDatabase db;
    EXPECT_FALSE(db.Open(dir.filePath(QStringLiteral("places_xx.db3"))));
    const QString junk = dir.filePath(QStringLiteral("places_yy.db3"));
    WriteFile(junk, "not a database at all, just text that is long enough");
    EXPECT_FALSE(db.Open(junk));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.Search(QStringLiteral("a")).isEmpty());
}

// Queries the plan for the same LIKE ... ESCAPE shape the search uses, with a prefix pattern bound
// as it would be at run time.
TEST_F(PlacesDatabaseTest, PrefixSearchUsesTheIndex)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "EXPLAIN QUERY PLAN SELECT fullname FROM placesdata WHERE searchname "
                                 "LIKE ?1 ESCAPE '\\'",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, "MUN%", -1, SQLITE_STATIC);
    QString plan;
    while (sqlite3_step(st) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX"))) << plan.toStdString();
}

TEST(PlaceRecord, ListEntriesAndZoneCodes)
{
    // Region numbers index this list from 1: 1 is Abruzzo and 2 is Bavaria. A region of 0, an
    // empty region or 12 (beyond the list) gives no suffix.
    const QStringList regions = {QStringLiteral("Abruzzo"), QStringLiteral("Bavaria")};
    // The expected list entry, zone code and selected-place text for each fullname. A "*zone"
    // suffix in the region field sets the zone code, and a US region code is appended as "us_NY".
    // Without either, the zone code is the lowercase country code.
    const struct {
        const char* fullname; const char* country; bool noRegions;
        const char* entry; const char* zone; const char* placeText;
    } cases[] = {
        {"New York City,NY,-74.006,40.7143", "US", false, "New York City (New York)", "us_NY", "New York City (NY)"},
        {"Indianapolis,IN2,-86.158,39.768", "US", false, "Indianapolis (Indiana)", "us_IN2", "Indianapolis (IN)"},
        {"München,2,11.58,48.14", "DE", false, "München (Bavaria)", "de", "München"},
        {"München,2,11.58,48.14", "DE", true, "München", "de", "München"},
        {"Samara,12*ru3,50.1,53.2", "RU", false, "Samara", "ru3", "Samara"},
        {"Pescara,1*it2,14.2,42.46", "IT", false, "Pescara (Abruzzo)", "it2", "Pescara"},
        {"Nowhere,0,1,2", "IT", false, "Nowhere", "it", "Nowhere"},
        {"Plain,,1,2", "IT", false, "Plain", "it", "Plain"},
        {"Comma, Town,1,1.5,-2.25", "IT", false, "Comma, Town (Abruzzo)", "it", "Comma, Town"},
    };
    for (const auto& c : cases) {
        const tPlaceRecord r = ParsePlaceRecord(QString::fromUtf8(c.fullname));
        EXPECT_TRUE(r.valid) << c.fullname;
        const QString country = QString::fromLatin1(c.country);
        EXPECT_EQ(PlaceListEntry(r, country, regions, c.noRegions), QString::fromUtf8(c.entry)) << c.fullname;
        EXPECT_EQ(ZoneCodeOf(r, country), QString::fromLatin1(c.zone)) << c.fullname;
        EXPECT_EQ(SelectedPlaceText(r, country), QString::fromUtf8(c.placeText)) << c.fullname;
    }
    const tPlaceRecord r = ParsePlaceRecord(QStringLiteral("Comma, Town,1,1.5,-2.25"));
    // The name contains a comma, yet lon and lat still come from the last two fields.
    EXPECT_DOUBLE_EQ(r.lon, 1.5);
    EXPECT_DOUBLE_EQ(r.lat, -2.25);
    // A non-numeric longitude makes the record invalid.
    EXPECT_FALSE(ParsePlaceRecord(QStringLiteral("Broken,1,x,2")).valid);
    EXPECT_EQ(TextBetween(QStringLiteral("a,bc,d"), 2, 5), QStringLiteral("bc"));
}

// Index lines have the form |CODE|English~Native<. places_zz.db3 has no index entry, so its code
// stands for the name. regions_de.idx is not a places file and adds no country.
TEST(AtlasCountries, EnumerationSortsNamesAndFallsBackToTheCode)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    WriteFile(d.filePath(QStringLiteral("countries.idx")),
              "|DE|Germany~Deutschland<\n|AT|Austria~\xC3\x96sterreich<\n|US|United States~Vereinigte Staaten<\n");
    for (const char* f : {"places_de.db3", "places_at.db3", "places_us.db3", "places_zz.db3", "regions_de.idx"})
        WriteFile(d.filePath(QString::fromLatin1(f)), "x");
    const tCountryLists en = EnumAtlasCountries(dir.path(), false);
    EXPECT_EQ(en.longNames, (QStringList{"Austria", "Germany", "United States", "ZZ"}));
    EXPECT_EQ(en.shortNames, (QStringList{"AT", "DE", "US", "ZZ"}));
    const tCountryLists de = EnumAtlasCountries(dir.path(), true);
    // Österreich sorts between Deutschland and Vereinigte Staaten, an order that plain code-point
    // comparison would not give, and ZZ stays last.
    EXPECT_EQ(de.longNames, (QStringList{"Deutschland", QString::fromUtf8("Österreich"), "Vereinigte Staaten", "ZZ"}));
    EXPECT_EQ(de.shortNames, (QStringList{"DE", "AT", "US", "ZZ"}));
    // The lookup ignores case ("at" finds AT at index 1) and returns -1 for an empty code.
    EXPECT_EQ(CountryIndexOf(de, QStringLiteral("at")), 1);
    EXPECT_EQ(CountryIndexOf(de, QString()), -1);
    // Reading the index alone lists only its own entries, so ZZ is absent.
    const tCountryLists all = ReadCountryIndex(d.filePath(QStringLiteral("countries.idx")), false);
    EXPECT_EQ(all.shortNames, (QStringList{"AT", "DE", "US"}));
    // Without an index the codes stand for the names.
    QFile::remove(d.filePath(QStringLiteral("countries.idx")));
    EXPECT_EQ(EnumAtlasCountries(dir.path(), false).longNames, (QStringList{"AT", "DE", "US", "ZZ"}));
}
