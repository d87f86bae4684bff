// The zone rule files the converter writes must give the offsets of the IANA
// zone data the system has, read here independently through QTimeZone.
#include "atlasconv/ZoneEncoder.h"

#include "atlas/ZoneEvaluation.h"
#include "core/ZoneText.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <random>

using namespace ortolan;

namespace {

// Zones with DST changes, war time, double summer time, negative saving,
// half-hour saving, southern summers, a date-line change and odd offsets.
const char* const kZones[] = {
    "Europe/Berlin", "Europe/London", "Europe/Dublin", "Europe/Paris", "Europe/Moscow",
    "Europe/Amsterdam", "Europe/Rome", "Europe/Kyiv", "Africa/Casablanca", "Africa/Windhoek",
    "America/New_York", "America/Chicago", "America/Phoenix", "America/St_Johns",
    "America/Sao_Paulo", "America/Santiago", "America/Mexico_City", "America/Havana",
    "Australia/Lord_Howe", "Australia/Sydney", "Australia/Adelaide", "Australia/Perth",
    "Pacific/Apia", "Pacific/Auckland", "Pacific/Chatham", "Pacific/Kiritimati",
    "Asia/Kolkata", "Asia/Kathmandu", "Asia/Tehran", "Asia/Shanghai", "Asia/Tokyo",
    "Asia/Jerusalem", "Antarctica/Troll", "Atlantic/Azores", "Asia/Dhaka",
};

struct tCheck {
    QDateTime utc;
    int ianaSeconds;
    bool ianaLmt;
    int ianaSaveMinutes;
};

// Local moment (seconds) of a UTC instant with an offset in seconds, to the minute.
tLocalMoment LocalOf(const QDateTime& utc, int offsetSeconds)
{
    const QDateTime local = utc.addSecs(offsetSeconds);
    const QDate d = local.date();
    return LocalMoment(d, local.time().hour(), local.time().minute());
}

} // namespace

TEST(ZoneAgainstIana, OffsetsAndSavingEqualTheSystemZoneData)
{
    std::mt19937 random(20240601);
    int pairs = 0;
    QStringList failures;
    for (const char* id : kZones) {
        const QTimeZone tz(id);
        ASSERT_TRUE(tz.isValid()) << id;
        tZoneRuleFile encoded;
        tEncodingNotes notes;
        ASSERT_TRUE(EncodeZone(id, QString::fromLatin1(id), 1850, 2100, encoded, &notes));
        // Through the text form, as the program reads it.
        const tZoneRuleFile file = ParseZoneRuleFile(ZoneRuleFileLines(encoded));

        // Random instants over the whole range, and instants two hours and
        // six hours either side of transitions.
        std::vector<QDateTime> instants;
        const qint64 from = QDateTime(QDate(1850, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        const qint64 to = QDateTime(QDate(2100, 12, 31), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        std::uniform_int_distribution<qint64> any(from, to);
        for (int i = 0; i < 12; ++i)
            instants.push_back(QDateTime::fromSecsSinceEpoch(any(random), Qt::UTC));
        const auto transitions = tz.transitions(QDateTime::fromSecsSinceEpoch(from, Qt::UTC),
                                                QDateTime::fromSecsSinceEpoch(to, Qt::UTC));
        for (qsizetype i = 0; i < transitions.size(); i += std::max<qsizetype>(1, transitions.size() / 8))
            for (int h : {-6, -2, 2, 6})
                instants.push_back(transitions[i].atUtc.addSecs(h * 3600));

        for (const QDateTime& utc : instants) {
            const QTimeZone::OffsetData d = tz.offsetData(utc);
            const int iana = d.offsetFromUtc;
            const tLocalMoment t = LocalOf(utc, iana);
            const tZoneAnswer a = EvaluateZone(file, t, false);
            ++pairs;
            const QString where = QStringLiteral("%1 %2 UTC (IANA %3 s %4, atlas %5 dst %6)")
                                      .arg(QString::fromLatin1(id), utc.toString(Qt::ISODate))
                                      .arg(iana).arg(d.abbreviation, a.tzText, a.dst);
            if (d.abbreviation == QLatin1String("LMT")) {
                if (a.offset != kLocalMeanTime)
                    failures << where;
                continue;
            }
            if (a.offset == kLocalMeanTime) {
                failures << where;
                continue;
            }
            const int atlasMinutes = (a.offset / 100) * 60 + a.offset % 100;
            const int ianaMinutes = int(std::lround(iana / 60.0));
            if (atlasMinutes != ianaMinutes) {
                // A repeated local hour has two right answers: the atlas one
                // must then be IANA's for the other reading of the same clock time.
                const QDateTime other = utc.addSecs(iana - atlasMinutes * 60);
                if (int(std::lround(tz.offsetFromUtc(other) / 60.0)) != atlasMinutes)
                    failures << where;
                continue;
            }
            // The daylight-saving state where the format can say it.
            const int save = int(std::lround((d.offsetFromUtc - d.standardTimeOffset) / 60.0));
            const int year = utc.date().year();
            bool said = true;
            for (const QString& n : notes.savingAsZonePeriod)
                said = said && !n.contains(QString::number(year));
            const QString expect = save == 60 ? "1" : save == 120 ? "2" : save == 30 ? "0:30"
                                   : save == 0 ? "0" : QString();
            if (said && !expect.isEmpty() && save >= 0 && a.dst != expect) {
                // Negative saving is written the other way round: summer is
                // the saving then, so only check zones that do not use it.
                bool negativeZone = false;
                for (const auto& tr : transitions)
                    negativeZone = negativeZone || tr.daylightTimeOffset < 0;
                if (!negativeZone)
                    failures << where + QStringLiteral(" dst");
            }
        }
    }
    EXPECT_GT(pairs, 300);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << pairs << ":\n"
                                    << failures.mid(0, 40).join(QLatin1Char('\n')).toStdString();
}

TEST(ZoneAgainstIana, NamedCases)
{
    // Moments a person would look up, with IANA's offsets (zdump -v).
    const struct { const char* zone; int y, m, d, h, min; const char* tz; const char* dst; } cases[] = {
        {"Europe/London", 1944, 6, 6, 12, 0, "+2", "2"},      // double summer time
        {"Europe/London", 1944, 1, 15, 12, 0, "+1", "1"},     // war time through the winter
        {"Europe/Berlin", 1945, 7, 1, 12, 0, "+3", "2"},      // Berlin under Soviet time
        {"Europe/Dublin", 2020, 7, 1, 12, 0, "+1", "1"},
        {"Europe/Dublin", 2020, 12, 1, 12, 0, "+0", "0"},
        {"Australia/Lord_Howe", 2020, 1, 1, 12, 0, "+11", "0:30"},
        {"Australia/Lord_Howe", 2020, 7, 1, 12, 0, "+10:30", "0"},
        {"Pacific/Apia", 2011, 12, 29, 12, 0, "-10", "1"},    // the day before the skipped one
        {"Pacific/Apia", 2011, 12, 31, 12, 0, "+14", "1"},
        {"America/Sao_Paulo", 2000, 1, 15, 12, 0, "-2", "1"},
        {"Asia/Kathmandu", 2000, 1, 1, 12, 0, "+5:45", "0"},
    };
    for (const auto& c : cases) {
        tZoneRuleFile file;
        ASSERT_TRUE(EncodeZone(c.zone, QString(), 1850, 2100, file));
        const tZoneAnswer a = EvaluateZone(file, LocalMoment(QDate(c.y, c.m, c.d), c.h, c.min), false);
        EXPECT_EQ(a.tzText, QString::fromLatin1(c.tz)) << c.zone << " " << c.y;
        EXPECT_EQ(a.dst, QString::fromLatin1(c.dst)) << c.zone << " " << c.y;
    }
    tZoneRuleFile berlin;
    ASSERT_TRUE(EncodeZone("Europe/Berlin", QString(), 1850, 2100, berlin));
    EXPECT_EQ(EvaluateZone(berlin, LocalMoment(QDate(1880, 1, 1), 12), false).tzText, QStringLiteral("L"));
    // The repeated hour of October 2024 is the one the question is about.
    const tZoneAnswer repeated = EvaluateZone(berlin, LocalMoment(QDate(2024, 10, 27), 2, 30), false);
    EXPECT_EQ(repeated.askedKeys, QStringList{QStringLiteral("aMsgOverlap")});
    EXPECT_EQ(repeated.tzText, QStringLiteral("+1"));
    EXPECT_FALSE(EncodeZone("Nowhere/Atlantis", QString(), 1850, 2100, berlin));
}
