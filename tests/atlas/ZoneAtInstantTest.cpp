// The zone of a place at an instant of UT (list times, charts cast at an
// instant) against the system's IANA data, around every change of the clocks since 1900.
#include "atlasconv/ZoneEncoder.h"

#include "atlas/ZoneAtInstant.h"
#include "atlas/ZoneEvaluation.h"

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
    // The few older changes the rule format cannot say exactly, each by
    // name: Sydney's and Adelaide's saving from 1 January 1942 2:00, Moscow's
    // odd offsets of 1919.
    const QStringList known = {
        QStringLiteral("Australia/Sydney 1941-12-31T15:59:00Z"),
        QStringLiteral("Australia/Adelaide 1941-12-31T16:29:00Z"),
        QStringLiteral("Europe/Moscow 1919-05-31T19:27:41Z"),
        QStringLiteral("Europe/Moscow 1919-07-01T00:01:00Z"),
        QStringLiteral("Europe/Moscow 1919-07-01T01:01:00Z"),
    };
    int checked = 0;
    QStringList failures, differing;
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
                if (z.localMeanTime || z.offsetMinutes != iana) {
                    const QString where = QString::fromLatin1(id) + QLatin1Char(' ') + utc.toString(Qt::ISODate);
                    if (known.contains(where))
                        differing << where;
                    else
                        failures << QStringLiteral("%1: IANA %2, atlas %3 (%4)")
                                        .arg(where).arg(iana).arg(z.offsetMinutes).arg(z.name);
                }
            }
        }
    }
    EXPECT_GT(checked, 2000);
    // Every known difference is still one: none is listed without need.
    differing.removeDuplicates();
    EXPECT_EQ(differing.size(), known.size()) << differing.join(QLatin1Char('\n')).toStdString();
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
        // Double summer time, as zdump names it (CEMT) and German usage (MEHSZ).
        {"Europe/Berlin", QDateTime(QDate(1945, 6, 1), QTime(12, 0), Qt::UTC), 180, 120, "CEMT", "MEHSZ"},
        {"Europe/Berlin", QDateTime(QDate(1947, 6, 1), QTime(12, 0), Qt::UTC), 180, 120, "CEMT", "MEHSZ"},
        {"Europe/Berlin", QDateTime(QDate(1947, 5, 11), QTime(0, 59), Qt::UTC), 120, 60, "CEST", "MESZ"},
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

// The hour the clocks skipped is said so and read as after the change; the
// repeated hour keeps its question; the hours around them are plain.
TEST(ZoneAtInstant, SkippedAndRepeatedHours)
{
    const struct {
        const char* zone;
        QDate date;
        QTime time;
        bool skipped, asked;
        int offset;  // minutes, with the question answered no
    } cases[] = {
        {"Europe/Berlin", QDate(2024, 3, 31), QTime(2, 30), true, false, 120},
        {"Europe/Berlin", QDate(2024, 3, 31), QTime(1, 59), false, false, 60},
        {"Europe/Berlin", QDate(2024, 3, 31), QTime(3, 0), false, false, 120},
        {"Europe/Berlin", QDate(2024, 10, 27), QTime(2, 30), false, true, 60},
        {"Europe/Berlin", QDate(2024, 10, 27), QTime(3, 0), false, false, 60},
        {"America/New_York", QDate(2024, 3, 10), QTime(2, 30), true, false, -240},
        {"America/New_York", QDate(2024, 3, 10), QTime(3, 0), false, false, -240},
        {"America/New_York", QDate(2024, 11, 3), QTime(1, 30), false, true, -300},
        {"America/New_York", QDate(2024, 11, 3), QTime(0, 59), false, false, -240},
        {"Australia/Sydney", QDate(2024, 10, 6), QTime(2, 30), true, false, 660},
        {"Australia/Sydney", QDate(2024, 10, 6), QTime(1, 59), false, false, 600},
        {"Australia/Sydney", QDate(2024, 4, 7), QTime(2, 30), false, true, 600},
        {"Australia/Sydney", QDate(2024, 4, 7), QTime(3, 0), false, false, 600},
        {"Australia/Sydney", QDate(2024, 1, 1), QTime(0, 30), false, false, 660},  // summer over the new year
    };
    for (const auto& c : cases) {
        const tZoneRuleFile file = Encoded(c.zone);
        const tLocalMoment t = LocalMoment(c.date, c.time.hour(), c.time.minute());
        const tZoneAnswer a = EvaluateZone(file, t, false);
        const QString where = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(c.zone), c.date.toString(Qt::ISODate),
                                                             c.time.toString());
        EXPECT_EQ(!a.skippedKey.isEmpty(), c.skipped) << where.toStdString();
        EXPECT_EQ(!a.askedKeys.isEmpty(), c.asked) << where.toStdString();
        EXPECT_EQ((a.offset / 100) * 60 + a.offset % 100, c.offset) << where.toStdString();
        if (c.asked) {
            // Answered yes, the hour is read as still saving.
            const tZoneAnswer yes = EvaluateZone(file, t, false, [](const QString&, const QString&) { return true; });
            EXPECT_EQ((yes.offset / 100) * 60 + yes.offset % 100, c.offset + 60) << where.toStdString();
        }
    }
}
