// The zone of a place at an instant of UT (list times, charts cast at an
// instant) against the system's IANA data, around every change of the clocks.
#include "atlasconv/ZoneEncoder.h"

#include "atlas/ZoneAtInstant.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace ortolan;

namespace {

tZoneRuleFile Encoded(const char* id)
{
    tZoneRuleFile encoded;
    EXPECT_TRUE(EncodeZone(id, QString::fromLatin1(id), 1850, 2100, encoded));
    return ParseZoneRuleFile(ZoneRuleFileLines(encoded));
}

double JdOf(const QDateTime& utc)
{
    return 2440587.5 + double(utc.toSecsSinceEpoch()) / 86400.0;
}

} // namespace

TEST(ZoneAtInstant, OffsetsAroundEveryClockChangeEqualTheSystemZoneData)
{
    // Both hemispheres, double summer time (London, Berlin 1945-47), half-hour
    // saving (Lord Howe), a zone that changed its standard offset (Moscow).
    const char* const zones[] = {"Europe/Berlin", "Europe/London", "America/New_York", "Australia/Sydney",
                                 "Australia/Adelaide", "Australia/Lord_Howe", "Europe/Moscow",
                                 "Pacific/Auckland", "America/Chicago"};
    int checked = 0;
    QStringList failures;
    for (const char* id : zones) {
        const QTimeZone tz(id);
        const tZoneRuleFile file = Encoded(id);
        const QDateTime from(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
        const QDateTime to(QDate(2060, 1, 1), QTime(0, 0), Qt::UTC);
        for (const QTimeZone::OffsetData& tr : tz.transitions(from, to)) {
            const QTimeZone::OffsetData before = tz.offsetData(tr.atUtc.addSecs(-1));
            // A change of daylight saving alone is exact to the minute; a
            // change of the standard offset is kept to whole hours by the format.
            const bool savingOnly = before.standardTimeOffset == tr.standardTimeOffset;
            for (int minutes : savingOnly ? std::vector<int>{-61, -1, 1, 61} : std::vector<int>{-121, 121}) {
                const QDateTime utc = tr.atUtc.addSecs(minutes * 60);
                const QTimeZone::OffsetData d = tz.offsetData(utc);
                if (d.abbreviation == QLatin1String("LMT"))
                    continue;
                const tInstantZone z = ZoneAtInstant(file, JdOf(utc));
                ++checked;
                const int iana = int(std::lround(d.offsetFromUtc / 60.0));
                if (z.localMeanTime || z.offsetMinutes != iana)
                    failures << QStringLiteral("%1 %2: IANA %3, atlas %4 (%5)")
                                    .arg(QString::fromLatin1(id), utc.toString(Qt::ISODate))
                                    .arg(iana).arg(z.offsetMinutes).arg(z.name);
            }
        }
    }
    EXPECT_GT(checked, 2000);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << checked << ":\n"
                                    << failures.mid(0, 30).join(QLatin1Char('\n')).toStdString();
}

TEST(ZoneAtInstant, NamesAndSavingOfNamedMoments)
{
    const struct {
        const char* zone;
        QDateTime utc;
        int offset, saving;
        const char* name;
        const char* german;
    } cases[] = {
        {"Europe/Berlin", QDateTime(QDate(2025, 7, 13), QTime(13, 25), Qt::UTC), 120, 60, "CEST", "MESZ"},
        {"Europe/Berlin", QDateTime(QDate(2025, 1, 13), QTime(13, 25), Qt::UTC), 60, 0, "CET", "MEZ"},
        // The last minute of summer time and the first of winter time, 27.10.2024.
        {"Europe/Berlin", QDateTime(QDate(2024, 10, 27), QTime(0, 59), Qt::UTC), 120, 60, "CEST", "MESZ"},
        {"Europe/Berlin", QDateTime(QDate(2024, 10, 27), QTime(1, 0), Qt::UTC), 60, 0, "CET", "MEZ"},
        {"Europe/Berlin", QDateTime(QDate(1945, 6, 1), QTime(12, 0), Qt::UTC), 180, 120, "CET summer time",
         "MEZ Sommerzeit"},
        {"Australia/Sydney", QDateTime(QDate(2025, 1, 10), QTime(3, 0), Qt::UTC), 660, 60, "AEDT", "AEDT"},
        {"Australia/Sydney", QDateTime(QDate(2025, 7, 10), QTime(3, 0), Qt::UTC), 600, 0, "AEST", "AEST"},
        {"America/New_York", QDateTime(QDate(2024, 3, 10), QTime(7, 0), Qt::UTC), -240, 60, "EDT", "EDT"},
        {"America/New_York", QDateTime(QDate(2024, 3, 10), QTime(6, 59), Qt::UTC), -300, 0, "EST", "EST"},
        {"Australia/Lord_Howe", QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), 660, 30, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const tZoneRuleFile file = Encoded(c.zone);
        const tInstantZone z = ZoneAtInstant(file, JdOf(c.utc));
        EXPECT_EQ(z.offsetMinutes, c.offset) << c.zone << " " << c.utc.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(z.savingMinutes, c.saving) << c.zone << " " << c.utc.toString(Qt::ISODate).toStdString();
        if (!c.name)
            continue;
        EXPECT_EQ(z.name, QString::fromUtf8(c.name)) << c.zone << " " << c.utc.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(ZoneAtInstant(file, JdOf(c.utc), true).name, QString::fromUtf8(c.german)) << c.zone;
    }
    EXPECT_EQ(ZoneNamesText(Encoded("Europe/Berlin"), 2460000.0), QStringLiteral("CET/CEST"));
    EXPECT_EQ(ZoneNamesText(Encoded("Africa/Lagos"), 2460000.0), QStringLiteral("WAT"));
    // Before the first zone period the place kept local mean time.
    EXPECT_TRUE(ZoneAtInstant(Encoded("Europe/Berlin"), 2400000.5).localMeanTime);
}
