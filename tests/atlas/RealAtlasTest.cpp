// Searches and zones in the atlas the set-up builds from GeoNames and the IANA
// data (build/bin/atlas). Skipped when the atlas has not been built.
#include "atlas/AtlasLookup.h"

#include "core/ZoneText.h"

#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <random>

using namespace ortolan;

namespace {

// ORTOLAN_BIN_DIR is a string literal supplied at build time.
QString AtlasDir()
{
    return QStringLiteral(ORTOLAN_BIN_DIR "/atlas");
}

// Callers pass lowercase codes because places file names are lowercase.
bool AtlasBuilt(const char* country)
{
    return QFile::exists(QDir(AtlasDir()).filePath(QStringLiteral("places_%1.db3").arg(QString::fromLatin1(country))));
}

} // namespace

// Native spellings, transliterations and exonyms must each return some place within 0.01 degree of
// the expected coordinates.
TEST(RealAtlas, NamesPeopleTypeFindThePlace)
{
    if (!AtlasBuilt("de") || !AtlasBuilt("ru") || !AtlasBuilt("it") || !AtlasBuilt("mx"))
        GTEST_SKIP() << "no atlas in " << AtlasDir().toStdString();
    const struct { const char* country; const char* input; double lon; double lat; } cases[] = {
        {"DE", "munchen", 11.575, 48.137}, {"DE", "München", 11.575, 48.137}, {"DE", "Munich", 11.575, 48.137},
        {"RU", "Москва", 37.616, 55.752},  {"RU", "Moskva", 37.616, 55.752},  {"RU", "Moscow", 37.616, 55.752},
        {"RU", "Sankt-Peterburg (Russia)", 30.314, 59.939},
        {"IT", "L'Aquila", 13.400, 42.350}, {"IT", "Roma", 12.511, 41.892},   {"IT", "Rome", 12.511, 41.892},
        {"MX", "Ciudad de México", -99.128, 19.428}, {"MX", "Mexico City", -99.128, 19.428},
    };
    for (const auto& c : cases) {
        QList<tPlaceRecord> places;
        QString error;
        ASSERT_TRUE(FindPlaces(AtlasDir(), QString::fromLatin1(c.country), QString::fromUtf8(c.input), places, error));
        bool found = false;
        for (const tPlaceRecord& p : places)
            found = found || (std::abs(p.lon - c.lon) < 0.01 && std::abs(p.lat - c.lat) < 0.01);
        EXPECT_TRUE(found) << c.input << ": " << places.size() << " places";
    }
}

// For each place, 40 random UTC instants between 1850 and 2100 are turned into local time through
// QTimeZone. The atlas zone code is then evaluated at that local minute, and its offset must
// agree.
TEST(RealAtlas, PlaceZonesEqualTheSystemZoneData)
{
    if (!AtlasBuilt("de") || !AtlasBuilt("us") || !AtlasBuilt("au") || !AtlasBuilt("ws"))
        GTEST_SKIP() << "no atlas in " << AtlasDir().toStdString();
    // The place named, in the region given (the first one when none is).
    const struct { const char* country; const char* place; const char* region; const char* iana; } cases[] = {
        {"DE", "München", "", "Europe/Berlin"},   {"US", "New York City", "NY", "America/New_York"},
        {"US", "Phoenix", "AZ", "America/Phoenix"}, {"US", "Indianapolis", "IN", "America/Indiana/Indianapolis"},
        {"AU", "Sydney", "", "Australia/Sydney"}, {"AU", "Adelaide", "", "Australia/Adelaide"},
        {"WS", "Apia", "", "Pacific/Apia"},       {"IE", "Dublin", "", "Europe/Dublin"},
        {"GB", "London", "", "Europe/London"},    {"NP", "Kathmandu", "", "Asia/Kathmandu"},
    };
    // The fixed seed draws the same instants on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<qint64> any(QDateTime(QDate(1850, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch(),
                                              QDateTime(QDate(2100, 12, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    int pairs = 0;
    for (const auto& c : cases) {
        QList<tPlaceRecord> places;
        QString error;
        // IE, GB and NP are not in the skip check above, so a failed lookup skips the case instead
        // of failing the test.
        if (!FindPlaces(AtlasDir(), QString::fromLatin1(c.country), QString::fromUtf8(c.place), places, error))
            continue;  // a country the set-up was told to leave out
        const QString region = QString::fromLatin1(c.region);
        // Keeps only places whose region field starts with the given code; an empty region keeps
        // all.
        places.removeIf([&](const tPlaceRecord& p) { return !region.isEmpty() && !p.regionField.startsWith(region); });
        ASSERT_FALSE(places.isEmpty()) << c.place;
        const QString code = ZoneCodeOf(places.first(), QString::fromLatin1(c.country));
        const QTimeZone tz(c.iana);
        for (int i = 0; i < 40; ++i) {
            const QDateTime utc = QDateTime::fromSecsSinceEpoch(any(random), Qt::UTC);
            const QTimeZone::OffsetData d = tz.offsetData(utc);
            // local is the wall-clock time at that instant. Seconds drop out when it is passed to
            // LocalMoment as hour and minute.
            const QDateTime local = utc.addSecs(d.offsetFromUtc);
            const tZoneAnswer a = EvaluateZoneCode(AtlasDir(), code,
                                                   LocalMoment(local.date(), local.time().hour(), local.time().minute()), false);
            ++pairs;
            if (d.abbreviation == QLatin1String("LMT")) {
                EXPECT_EQ(a.offset, kLocalMeanTime) << c.place << " " << utc.toString(Qt::ISODate).toStdString();
                continue;
            }
            // The offset is encoded as hhmm: +545 gives 5*60+45 = 345 minutes, and -530 gives
            // -300-30 = -330.
            const int minutes = (a.offset / 100) * 60 + a.offset % 100;
            // In a repeated hour the atlas may choose the other reading. For Berlin at 01:30 UTC
            // on 27 October 2024 (local 02:30, IANA +60), an atlas answer of +120 checks the
            // instant 01:30+60-120 min = 00:30 UTC, where IANA gives +120.
            const bool other = int(std::lround(tz.offsetFromUtc(utc.addSecs(d.offsetFromUtc - minutes * 60)) / 60.0)) == minutes;
            EXPECT_TRUE(minutes == int(std::lround(d.offsetFromUtc / 60.0)) || other)
                << c.place << " " << utc.toString(Qt::ISODate).toStdString() << " atlas " << a.tzText.toStdString();
        }
    }
    // Ten places times 40 instants gives at most 400 pairs, and fewer when a lookup is skipped.
    EXPECT_GT(pairs, 200);
}

TEST(RealAtlas, EachPlaceIsListedOnce)
{
    if (!AtlasBuilt("gb") || !AtlasBuilt("us") || !AtlasBuilt("de") || !AtlasBuilt("ru"))
        GTEST_SKIP() << "no atlas in " << AtlasDir().toStdString();
    // The input must rank the named place first, and exactly one result may lie within 0.02 degree
    // of it, so duplicate spellings are collapsed.
    const struct { const char* country; const char* input; const char* first; double lon; double lat; } cases[] = {
        {"GB", "London", "London", -0.126, 51.509},
        {"US", "New York", "New York City", -74.006, 40.714},
        {"DE", "München", "München", 11.575, 48.137},
        {"RU", "Москва", "Москва", 37.616, 55.752},
    };
    for (const auto& c : cases) {
        QList<tPlaceRecord> places;
        QString error;
        ASSERT_TRUE(FindPlaces(AtlasDir(), QString::fromLatin1(c.country), QString::fromUtf8(c.input), places, error));
        ASSERT_FALSE(places.isEmpty()) << c.input;
        // The large place first, under its own name.
        EXPECT_EQ(places.first().name, QString::fromUtf8(c.first)) << c.input;
        int atThePlace = 0;
        for (const tPlaceRecord& p : places)
            atThePlace += std::abs(p.lon - c.lon) < 0.02 && std::abs(p.lat - c.lat) < 0.02;
        EXPECT_EQ(atThePlace, 1) << c.input << ": " << places.size() << " places";
    }
}
