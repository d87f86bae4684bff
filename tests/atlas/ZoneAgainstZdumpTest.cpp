// The zone rule files against zdump, which reads the system's zone data with
// the C library's own code: a second reference beside QTimeZone, which the
// converter itself uses.
#include "atlasconv/ZoneEncoder.h"

#include "atlas/ZoneEvaluation.h"
#include "core/ZoneText.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ortolan;

namespace {

struct tZdumpLine {
    qint64 utc;  // seconds since the Unix epoch
    int gmtoff;  // seconds
    QString abbr;
};

// "Zone  Sun Apr 30 21:59:59 1916 UT = Sun Apr 30 22:59:59 1916 CET isdst=0 gmtoff=3600"
std::vector<tZdumpLine> Zdump(const QString& zone)
{
    QProcess p;
    p.start(QStringLiteral("zdump"), {"-v", "-c", "1850,2101", zone});
    p.waitForFinished(30000);
    static const QRegularExpression line(
        QStringLiteral(R"(\w{3} (\w{3}) +(\d+) (\d+):(\d+):(\d+) (-?\d+) UT = .* (\S+) isdst=\d gmtoff=(-?\d+))"));
    static const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<tZdumpLine> out;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        if (!m.hasMatch())
            continue;
        const QDate d(m.captured(6).toInt(), int(months.indexOf(m.captured(1))) + 1, m.captured(2).toInt());
        const QDateTime utc(d, QTime(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt()), Qt::UTC);
        out.push_back({utc.toSecsSinceEpoch(), m.captured(8).toInt(), m.captured(7)});
    }
    std::sort(out.begin(), out.end(), [](const tZdumpLine& a, const tZdumpLine& b) { return a.utc < b.utc; });
    return out;
}

// zdump's state at an instant: the last line at or before it.
const tZdumpLine* StateAt(const std::vector<tZdumpLine>& lines, qint64 utc)
{
    auto it = std::upper_bound(lines.begin(), lines.end(), utc,
                               [](qint64 t, const tZdumpLine& l) { return t < l.utc; });
    return it == lines.begin() ? nullptr : &*(it - 1);
}

} // namespace

TEST(ZoneAgainstZdump, OffsetsAroundEveryTransitionEqualZdump)
{
    const char* zones[] = {"Europe/Berlin", "Europe/London", "Europe/Dublin", "Africa/Casablanca",
                           "Australia/Lord_Howe", "Pacific/Apia", "America/Sao_Paulo", "America/New_York",
                           "Asia/Kathmandu", "Europe/Moscow", "Antarctica/Troll"};
    int pairs = 0;
    int compared = 0;
    QStringList failures, silent;
    for (const char* zone : zones) {
        const std::vector<tZdumpLine> lines = Zdump(QString::fromLatin1(zone));
        // A zone this system's zdump does not know is passed over, not the whole comparison.
        if (lines.empty()) {
            silent << QString::fromLatin1(zone);
            continue;
        }
        ++compared;
        tZoneRuleFile file;
        ASSERT_TRUE(EncodeZone(zone, QString(), 1850, 2100, file));
        // Two hours before and after each transition up to 2100 (zdump
        // lists a transition as its last second and its first second).
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].utc > QDateTime(QDate(2100, 12, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch())
                break;
            for (qint64 shift : {-7200, 7200}) {
                const qint64 utc = lines[i].utc + shift;
                const tZdumpLine* state = StateAt(lines, utc);
                if (!state)
                    continue;
                const QDateTime local = QDateTime::fromSecsSinceEpoch(utc + state->gmtoff, Qt::UTC);
                const tZoneAnswer a = EvaluateZone(
                    file, LocalMoment(local.date(), local.time().hour(), local.time().minute()), false);
                ++pairs;
                const QString where = QStringLiteral("%1 %2 UT: zdump %3 s %4, atlas %5")
                                          .arg(QString::fromLatin1(zone),
                                               QDateTime::fromSecsSinceEpoch(utc, Qt::UTC).toString(Qt::ISODate))
                                          .arg(state->gmtoff).arg(state->abbr, a.tzText);
                if (state->abbr == QLatin1String("LMT")) {
                    if (a.offset != kLocalMeanTime)
                        failures << where;
                    continue;
                }
                if (a.offset == kLocalMeanTime) {
                    failures << where;
                    continue;
                }
                const int minutes = (a.offset / 100) * 60 + a.offset % 100;
                if (minutes == int(std::lround(state->gmtoff / 60.0)))
                    continue;
                // A repeated local hour: the other reading of the same clock time.
                const tZdumpLine* other = StateAt(lines, utc + state->gmtoff - minutes * 60);
                if (!other || int(std::lround(other->gmtoff / 60.0)) != minutes)
                    failures << where;
            }
        }
    }
    if (compared == 0)
        GTEST_SKIP() << "zdump gave no output for any zone (not installed?)";
    EXPECT_GE(compared, 9) << "zones without zdump output: " << silent.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(pairs, 1000);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << pairs << ":\n"
                                    << failures.mid(0, 30).join(QLatin1Char('\n')).toStdString();
}
