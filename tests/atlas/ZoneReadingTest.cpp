// The place's clock at an instant of Universal Time, against the system's
// zone data, in the atlas the set-up builds (build/bin/atlas). Skipped when
// the atlas has not been built.
#include "atlas/ZoneReading.h"

#include "atlas/PlacesDatabase.h"
#include "core/ZoneText.h"

#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ortolan;

namespace {

// The atlas directory comes from ORTOLAN_BIN_DIR, set when the program is built. Each test here
// skips, rather than fails, when the atlas files it looks for are not there.
QString AtlasDir() { return QStringLiteral(ORTOLAN_BIN_DIR "/atlas"); }

// Converts Unix seconds to a Julian day. 2440587.5 is the Julian day of 1970-01-01 0:00 UT, so
// 12:00 UT on that day gives 2440588.0.
double JulianDayOf(const QDateTime& utc) {
    return 2440587.5 + double(utc.toSecsSinceEpoch()) / 86400.0;
}

// Turns a signed hours-and-minutes zone value into minutes. It works on the magnitude and puts the
// sign back afterwards: -330 gives a = 330, then 3 * 60 + 30 = 210, so -210.
int Minutes(int zoneValue) {
    const int a = std::abs(zoneValue);
    return (zoneValue < 0 ? -1 : 1) * ((a / 100) * 60 + a % 100);
}

} // namespace

TEST(InstantZone, FollowsDaylightSavingThroughBothChanges) {
    struct tCase { const char* country; const char* place; double lon, lat; const char* iana; int year; };
    const tCase cases[] = {
        {"DE", "München", 11.575, 48.137, "Europe/Berlin", 2027},
        {"AU", "Sydney", 151.207, -33.868, "Australia/Sydney", 2027},
        {"US", "New York City", -74.006, 40.713, "America/New_York", 2026},
    };
    // checked counts every comparison across all cases. If no country's places file is present it
    // stays zero, and the test is skipped at the end.
    int checked = 0;
    for (const tCase& c : cases) {
        if (!QFile::exists(QDir(AtlasDir()).filePath(PlacesFileName(QString::fromLatin1(c.country)))))
            continue;
        QList<tPlaceRecord> places;
        QString error;
        ASSERT_TRUE(FindPlaces(AtlasDir(), QString::fromLatin1(c.country), QString::fromUtf8(c.place), places, error));
        ASSERT_FALSE(places.isEmpty()) << c.place;
        const tPlaceRecord& p = places.first();
        // The zone code found from the place's name and coordinates must equal the one stored in
        // the place record itself.
        const auto code = ZoneCodeOfPlace(AtlasDir(), QString::fromLatin1(c.country),
                                          SelectedPlaceText(p, QString::fromLatin1(c.country)), p.lon, p.lat);
        ASSERT_TRUE(code) << c.place;
        EXPECT_EQ(*code, ZoneCodeOf(p, QString::fromLatin1(c.country)));
        const tZoneRuleFile file = ReadZoneRuleFile(QDir(AtlasDir()).filePath(ZoneFileName(*code)));
        const QTimeZone tz(c.iana);
        // Every ten minutes around each change of the year, the repeated
        // hour included: the offset the system gives, and the clock time
        // that offset makes.
        for (const QDateTime& change : {tz.nextTransition(QDateTime(QDate(c.year, 1, 1), QTime(0, 0), Qt::UTC)).atUtc,
                                        tz.nextTransition(QDateTime(QDate(c.year, 7, 1), QTime(0, 0), Qt::UTC)).atUtc}) {
            // Thirty-one samples, from 150 minutes before each change to 150 minutes after it, so
            // the skipped or repeated hour lies well inside the range on both sides.
            for (int m = -150; m <= 150; m += 10) {
                const QDateTime utc = change.addSecs(m * 60);
                const tZoneReading z = EvaluateZoneAtInstant(file, JulianDayOf(utc), p.lon, false);
                // The system offset is in seconds. Dividing by 60 gives minutes, which are
                // compared with Minutes() of the answer's hours-and-minutes value.
                const int expected = tz.offsetFromUtc(utc) / 60;
                EXPECT_EQ(Minutes(z.answer.offset), expected) << c.place << " " << utc.toString(Qt::ISODate).toStdString();
                // The expected local clock is UT plus that offset, and it is compared down to the
                // second.
                const QDateTime local = utc.addSecs(expected * 60);
                EXPECT_EQ(z.local, LocalMoment(local.date(), local.time().hour(), local.time().minute(), local.time().second()))
                    << c.place << " " << utc.toString(Qt::ISODate).toStdString();
                // A dst text other than "0" must coincide with the system reporting daylight time
                // at that instant.
                EXPECT_EQ(z.answer.dst != QLatin1String("0"), tz.isDaylightTime(utc)) << c.place;
                ++checked;
            }
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no atlas in " << AtlasDir().toStdString();
}

TEST(InstantZone, LocalMeanTimeBeforeTheZonesFirstPeriod) {
    const auto code = ZoneCodeOfPlace(AtlasDir(), QStringLiteral("DE"), QStringLiteral("München"), 11.575, 48.137);
    if (!code)
        GTEST_SKIP() << "no atlas in " << AtlasDir().toStdString();
    const tZoneRuleFile file = ReadZoneRuleFile(QDir(AtlasDir()).filePath(ZoneFileName(*code)));
    const QDateTime utc(QDate(1850, 6, 1), QTime(12, 0), Qt::UTC);
    // The longitude passed here sets local mean time: 11.575 degrees at 240 seconds per degree is
    // 2778 seconds, the expected difference between the local moment and the UT moment.
    const tZoneReading z = EvaluateZoneAtInstant(file, JulianDayOf(utc), 11.575, false);
    EXPECT_EQ(z.answer.offset, kLocalMeanTime);
    // 11.575 degrees east: 46 minutes 18 seconds ahead of Greenwich.
    EXPECT_EQ(z.local - MomentOfJulianDay(JulianDayOf(utc)), 2778);
}

TEST(InstantZone, AChartsPlaceIsFoundOnlyByItsNameAndCoordinates) {
    if (!QFile::exists(QDir(AtlasDir()).filePath(PlacesFileName(QStringLiteral("DE")))))
        GTEST_SKIP() << "no atlas in " << AtlasDir().toStdString();
    // A zone code is found only for the matching name in the matching country, at coordinates
    // close to the stored ones. Each case below changes one of these.
    EXPECT_TRUE(ZoneCodeOfPlace(AtlasDir(), QStringLiteral("DE"), QStringLiteral("München"), 11.575, 48.137));
    // Coordinates written to the minute still find it.
    EXPECT_TRUE(ZoneCodeOfPlace(AtlasDir(), QStringLiteral("DE"), QStringLiteral("München"), 11.5667, 48.1333));
    // Munich's name with Berlin's coordinates is too far off to count as the place.
    EXPECT_FALSE(ZoneCodeOfPlace(AtlasDir(), QStringLiteral("DE"), QStringLiteral("München"), 13.4, 52.5));
    EXPECT_FALSE(ZoneCodeOfPlace(AtlasDir(), QStringLiteral("DE"), QStringLiteral("Nirgendwo"), 11.575, 48.137));
    EXPECT_FALSE(ZoneCodeOfPlace(AtlasDir(), QStringLiteral("ZZ"), QStringLiteral("München"), 11.575, 48.137));
    EXPECT_FALSE(ZoneCodeOfPlace(AtlasDir(), QString(), QStringLiteral("München"), 11.575, 48.137));
}
