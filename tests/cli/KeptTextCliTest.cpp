// The command line keeps what was typed: a chart file holds what it can and
// says what it writes instead, a derived chart's moment needs no zone of its
// own, a list keeps to its years on request, and every position column of
// the separately installed bodies is filled.
#include "../export/CsvReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using ortolan::test::ReadCsv;

struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

tRun Cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QJsonObject JsonOf(const tRun& r) { return QJsonDocument::fromJson(r.out).object(); }

const QStringList kChart{"--date", "12.3.1950", "--time", "14:30", "--tz", "1", "--lon", "13e24", "--lat", "52n31"};

TEST(KeptTextCli, ChartFileWithCommasReadsBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath("jr.aaf");
    const tRun written = Cli(QStringList{"chart"} + kChart + QStringList{"-o", file, "--name", "Doe, John, Jr."});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    // Said before writing: which field, what was given, what is written.
    EXPECT_TRUE(written.err.contains("\"Doe, John, Jr.\"")) << written.err.toStdString();
    EXPECT_TRUE(written.err.contains("\"Doe, John; Jr.\"")) << written.err.toStdString();

    const tRun read = Cli({"aaf", file, "--json"});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject chart = JsonOf(read);
    EXPECT_EQ(chart["result"].toInt(), 0);
    EXPECT_TRUE(chart["messages"].toArray().isEmpty());
    EXPECT_EQ(chart["person"].toString(), QStringLiteral("Doe, John; Jr."));
    EXPECT_EQ(chart["date"].toString(), QStringLiteral("12.3.1950"));
    EXPECT_EQ(chart["time"].toString(), QStringLiteral("14:30"));
    EXPECT_EQ(chart["lon"].toString(), QStringLiteral("13\u00B024 E"));
    EXPECT_EQ(chart["lat"].toString(), QStringLiteral("52\u00B031 N"));
    EXPECT_EQ(chart["zone"].toString(), QStringLiteral("+1"));

    // A name the file holds as it is: no note.
    const tRun plain = Cli(QStringList{"chart"} + kChart + QStringList{"-o", dir.filePath("plain.aaf"), "--name", "Doe, John"});
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(plain.err.isEmpty()) << plain.err.toStdString();
}

TEST(KeptTextCli, DerivedMomentWithoutItsOwnZone) {
    // Without --at-tz the moment is read in the chart's own zone: the same
    // chart as with --at-tz 1.
    const tRun own = Cli(QStringList{"chart"} + kChart + QStringList{"--progressed", "--at", "1.1.2025", "--json"});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    const tRun given =
        Cli(QStringList{"chart"} + kChart + QStringList{"--progressed", "--at", "1.1.2025", "--at-tz", "1", "--json"});
    ASSERT_EQ(given.exitCode, 0) << given.err.toStdString();
    EXPECT_EQ(JsonOf(own)["entries"], JsonOf(given)["entries"]);
    EXPECT_TRUE(Cli({"chart", "--help"}).out.contains("Without\n                   --at-tz"));
}

TEST(KeptTextCli, ListWithinItsYears) {
    const QStringList list{"list", QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"), "--moving", "Sa", "--natal", "150",
                           "--from", "2025", "--to", "2025", "--times", "zone"};
    const auto years = [](const tRun& r) {
        std::set<int> found;
        for (const QJsonValue& hit : JsonOf(r)["hits"].toArray())
            found.insert(hit.toObject()["date"].toString().left(4).toInt());
        return found;
    };
    const tRun all = Cli(list + QStringList{"--json"});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    const std::set<int> allYears = years(all);
    // The window's rule: the first line past the last year is listed too.
    EXPECT_TRUE(allYears.count(2026)) << all.out.toStdString();
    const tRun within = Cli(list + QStringList{"--json", "--within"});
    ASSERT_EQ(within.exitCode, 0) << within.err.toStdString();
    EXPECT_EQ(years(within), std::set<int>{2025}) << within.out.toStdString();
    // The same lines in the table export.
    const tRun csv = Cli(list + QStringList{"--csv", "-", "--within"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_EQ(ReadCsv(QString::fromUtf8(csv.out)).size(), JsonOf(within)["hits"].toArray().size() + 1);
}

TEST(KeptTextCli, PositionsOfTheSeparateBodiesInCsv) {
    // The asteroid files lie in the ephemeris folder beside the program.
    const QStringList chart = QStringList{"chart"} + kChart;
    const tRun csv = Cli(chart + QStringList{"--csv", "-"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const tRun json = Cli(chart + QStringList{"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const auto rows = ReadCsv(QString::fromUtf8(csv.out));
    const QJsonArray entries = JsonOf(json)["entries"].toArray();
    int checked = 0;
    for (const QJsonValue& v : entries) {
        const QJsonObject e = v.toObject();
        const QString name = e["name"].toString();
        if (!QStringList{"Quaoar", "Sedna", "Nessus"}.contains(name))
            continue;
        ASSERT_TRUE(e["valid"].toBool()) << name.toStdString() << ": its asteroid file is missing";
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList& r) { return r.value(0) == name; });
        ASSERT_NE(row, rows.end()) << name.toStdString();
        EXPECT_NEAR((*row)[3].toDouble(), e["lat"].toDouble(), 1e-6) << name.toStdString();
        EXPECT_NEAR((*row)[4].toDouble(), e["decl"].toDouble(), 1e-6) << name.toStdString();
        EXPECT_NEAR((*row)[5].toDouble(), e["speed"].toDouble(), 1e-6) << name.toStdString();
        EXPECT_FALSE((*row)[3].isEmpty() || (*row)[4].isEmpty() || (*row)[5].isEmpty() || (*row)[6].isEmpty());
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

} // namespace
