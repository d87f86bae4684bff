/*
 * Runs the command-line tool as a child process and checks the JSON for a chart's optional extras:
 * added bodies, fixed stars with their conjunctions, lots with the sect, parallels and antiscia,
 * and list searches over a star or a declination. Each test builds its arguments from Berlin,
 * parses standard output through Json and indexes entries by code with ByCode. Expected values are
 * worked out again from the same output's entries with Norm and Distance, so the checks tie the
 * extras to that chart rather than to stored numbers. Where swetest is installed, positions are
 * also compared with its output; otherwise those parts are skipped after the other checks have
 * run.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

struct tRun {
    int exitCode = -1;
    QByteArray out, err;
};

// Waits up to 120 seconds; a timeout only records a failure, and whatever output exists by then is
// still returned and checked.
tRun Cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// A non-zero exit is recorded but not fatal; output that is not a JSON object gives an empty
// object, so later lookups fail on missing keys instead of crashing.
QJsonObject Json(const QStringList& args) {
    const tRun r = Cli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
}

// std::fmod keeps the sign of its first argument, so negative results are lifted by 360: Norm(-30)
// gives 330 and Norm(725) gives 5.
double Norm(double x) {
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}

// Shortest arc between two longitudes, 0 to 180: for 350 and 10, Norm(340) is 340 and the result
// is min(340, 20) = 20.
double Distance(double a, double b) {
    const double d = Norm(a - b);
    return std::min(d, 360.0 - d);
}

// Berlin, 1 January 2000: at 13:00 the Sun is up, at 01:00 it is not.
QStringList Berlin(const char* time) {
    return {"chart", "--date", "1.1.2000", "--time", time, "--tz", "+1", "--lon", "13e24", "--lat", "52n30"};
}

// A later entry with the same code replaces an earlier one, and an entry without a code field
// lands under 0.
std::map<int, QJsonObject> ByCode(const QJsonArray& entries) {
    std::map<int, QJsonObject> m;
    for (const QJsonValue& v : entries)
        m[v.toObject()["code"].toInt()] = v.toObject();
    return m;
}

// The JSON without the new options stays as it was: 31 entries, no new
// keys; only an entry without data loses its position for the reason.
TEST(PointsCli, PlainChartJsonKeepsItsForm) {
    const QJsonObject root = Json(Berlin("13:00") + QStringList{"--json"});
    for (const char* key : {"stars", "lots", "parallels", "antiscia", "sect"})
        EXPECT_FALSE(root.contains(QLatin1String(key))) << key;
    const QJsonArray entries = root["entries"].toArray();
    ASSERT_EQ(entries.size(), 31);
    EXPECT_FALSE(entries[0].toObject().contains("available"));
    // at() throws if no entry has this code, failing the test instead of inserting an empty
    // object.
    const QJsonObject asbolus = ByCode(entries).at(18405);
    // QJsonObject returns its keys sorted, hence the alphabetical list; with no lon among them,
    // the position is dropped and the reason stands in its place.
    EXPECT_EQ(asbolus.keys(), (QStringList{"available", "code", "name", "reason", "valid"}));
    EXPECT_EQ(asbolus["reason"].toString(), "not available: the file se08405s.se1 for the years 1500 to 2102 is missing");
}

// Pallas, Juno, Vesta and the Uranian points among the bodies, before the
// cusps, equal to swetest; the Uranian points marked hypothetical.
TEST(PointsCli, ExtraBodiesAmongTheBodies) {
    const QJsonObject root =
        Json(Berlin("13:00") + QStringList{"--points", "Pa,Jn,Vs,Cu,Ha,Ze,Kr,Ap,Ad,Vu,Po", "--json"});
    const QJsonArray entries = root["entries"].toArray();
    ASSERT_EQ(entries.size(), 31 + 11);
    // The eleven requested points fill indices 19 to 29, between the first 19 entries and the
    // entry with code 101 that follows them.
    EXPECT_EQ(entries[19].toObject()["code"].toInt(), 18);
    EXPECT_EQ(entries[29].toObject()["code"].toInt(), 47);
    EXPECT_EQ(entries[30].toObject()["code"].toInt(), 101);
    EXPECT_FALSE(entries[19].toObject()["hypothetical"].toBool());
    EXPECT_TRUE(entries[22].toObject()["hypothetical"].toBool());
    // Only the comparison with swetest depends on the installed tool; the checks above run either
    // way.
    const QString swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    if (swetest.isEmpty())
        GTEST_SKIP() << "swetest is not installed";
    QProcess p;
    // The Julian day goes out with eight decimals, about a millisecond, so both tools work at the
    // same instant; swetest prints longitudes only, without a header, one line per point.
    p.start(swetest, {QStringLiteral("-bj%1").arg(root["jd_ut"].toDouble(), 0, 'f', 8), "-ut", "-pGHIJKLMNOPQ", "-fl",
                      "-head", "-eswe", "-edir/usr/share/libswe/ephe"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    // Line i is matched with entry 19 + i, so the points must come in the same order in both
    // outputs; 0.00001 degrees is 0.036 arcseconds.
    for (int i = 0; i < 11; ++i)
        EXPECT_LT(Distance(entries[19 + i].toObject()["lon"].toDouble(), lines[i].trimmed().toDouble()), 0.00001) << i;
    // An unknown name is rejected with exit code 2 even beside a valid one.
    EXPECT_EQ(Cli(Berlin("13:00") + QStringList{"--points", "Pa,Xx"}).exitCode, 2);
}

// Stars with their conjunctions: every valid body within the orb of a star
// is listed, none outside; Regulus equals swetest's star.
TEST(PointsCli, StarsAndTheirConjunctions) {
    // 22 August 2000, noon UT: the Sun at the end of Leo, within a degree of Regulus.
    const QJsonObject root = Json({"chart", "--date", "22.8.2000", "--time", "13:00", "--tz", "+1", "--lon", "13e24",
                                   "--lat", "52n30", "--stars", "--json"});
    const QJsonArray stars = root["stars"].toArray();
    ASSERT_EQ(stars.size(), 17);
    const auto entries = ByCode(root["entries"].toArray());
    int contacts = 0;
    for (const QJsonValue& v : stars) {
        const QJsonObject s = v.toObject();
        ASSERT_TRUE(s.contains("lon")) << s["name"].toString().toStdString();
        std::map<int, double> listed;
        for (const QJsonValue& c : s["conjunctions"].toArray())
            listed[c.toObject()["point"].toInt()] = c.toObject()["orb"].toDouble();
        for (const auto& [code, e] : entries) {
            // Besides codes below 100, only 101 and 110 are compared; for 110 the longitude comes
            // from the root's midheaven field, not from the entry.
            if (code > 100 && code != 101 && code != 110)
                continue;
            if (!e["valid"].toBool())
                continue;
            const double lon = code == 110 ? root["midheaven"].toDouble() : e["lon"].toDouble();
            const double d = Distance(lon, s["lon"].toDouble());
            // The orb is one degree inclusive: a point is listed exactly when its distance to the
            // star is at most 1.0.
            EXPECT_EQ(listed.count(code) == 1, d <= 1.0) << s["name"].toString().toStdString() << " " << code;
            if (listed.count(code)) {
                // The reported orb must equal the plain distance to 1e-9.
                EXPECT_NEAR(listed[code], d, 1e-9);
                ++contacts;
            }
        }
    }
    EXPECT_GE(contacts, 1);  // the Sun and Regulus at least
    const QJsonObject named = Json(Berlin("13:00") + QStringList{"--stars=Regulus,Nosuchstar", "--json"});
    const QJsonArray two = named["stars"].toArray();
    ASSERT_EQ(two.size(), 2);
    // toBool(true) defaults to true, so a missing available key fails just as a true one would;
    // the unknown star keeps its second place in the list.
    EXPECT_FALSE(two[1].toObject()["available"].toBool(true));
    const QString swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    if (swetest.isEmpty())
        GTEST_SKIP() << "swetest is not installed";
    QProcess p;
    p.start(swetest, {QStringLiteral("-bj%1").arg(named["jd_ut"].toDouble(), 0, 'f', 8), "-ut", "-pf", "-xfRegulus",
                      "-fl", "-head", "-edir/usr/share/libswe/ephe"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_LT(Distance(two[0].toObject()["lon"].toDouble(), p.readAllStandardOutput().trimmed().toDouble()), 0.0001);
    EXPECT_NEAR(two[0].toObject()["mag"].toDouble(), 1.4, 0.01);  // the catalogue's V magnitude
}

// Fortune and Spirit by day and by night, worked from the entries; the
// sect named as the Sun's side of the horizon.
TEST(PointsCli, LotsFollowTheSect) {
    // One run by day and one by night, so both branches of each formula are taken.
    for (const char* time : {"13:00", "01:00"}) {
        const QJsonObject root = Json(Berlin(time) + QStringList{"--lots", "--json"});
        const auto e = ByCode(root["entries"].toArray());
        const double sun = e.at(0)["lon"].toDouble(), moon = e.at(1)["lon"].toDouble();
        const double asc = root["ascendant"].toDouble();
        // Day when the Sun lies in the half from the descendant on to the ascendant: with the
        // ascendant at 10 and the Sun at 250, Norm(250 - 190) = 60 is under 180, so day.
        const bool day = Norm(sun - (asc + 180.0)) < 180.0;
        EXPECT_EQ(day, QLatin1String(time) == QLatin1String("13:00"));
        EXPECT_EQ(root["sect"].toString(), day ? "day" : "night");
        std::map<QString, QJsonObject> lots;
        for (const QJsonValue& v : root["lots"].toArray())
            lots[v.toObject()["name"].toString()] = v.toObject();
        // Lots are keyed by name, so a duplicate name would shrink the map and fail this count of
        // ten.
        ASSERT_EQ(lots.size(), 10u);
        // By night the two formulas swap; the raw sums can leave 0 to 360, so they are normalised
        // before comparison.
        const double fortune = day ? asc + moon - sun : asc + sun - moon;
        const double spirit = day ? asc + sun - moon : asc + moon - sun;
        EXPECT_LT(Distance(lots["Fortune"]["lon"].toDouble(), Norm(fortune)), 1e-9) << time;
        EXPECT_LT(Distance(lots["Spirit"]["lon"].toDouble(), Norm(spirit)), 1e-9) << time;
        EXPECT_EQ(lots["Fortune"]["reversed"].toBool(), !day);
        EXPECT_EQ(lots["Fortune"]["formula"].toString(), day ? "AC + Mo - So" : "AC + So - Mo");
        EXPECT_TRUE(lots["Nemesis"]["source"].toString().contains("Paulus"));
        EXPECT_EQ(root["night"].toBool(), !day);
    }
}

// Parallels among the bodies equal the pairs worked from the entries'
// declinations; antiscia are the reflections of the entries.
TEST(PointsCli, ParallelsAndAntiscia) {
    const QJsonObject root = Json(Berlin("13:00") + QStringList{"--parallels", "--antiscia", "--json"});
    std::vector<QJsonObject> bodies;
    // Codes from 100 to 200 and invalid entries are left out; this filter alone decides which
    // pairs are expected.
    for (const QJsonValue& v : root["entries"].toArray())
        if (v.toObject()["code"].toInt() < 100 || v.toObject()["code"].toInt() > 200)
            if (v.toObject()["valid"].toBool())
                bodies.push_back(v.toObject());
    std::map<std::pair<int, int>, QString> expected;
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            const double a = bodies[i]["decl"].toDouble(), b = bodies[j]["decl"].toDouble();
            // Pairs are keyed in entry order, so the tool must name a and b in that same order for
            // the maps to compare equal.
            const auto key = std::pair{bodies[i]["code"].toInt(), bodies[j]["code"].toInt()};
            // Within one degree either way the closer match wins, a tie counting as parallel: for
            // declinations 0.3 and -0.2 the difference 0.5 exceeds the sum's 0.1, so the pair is
            // contraparallel.
            if (std::fabs(a - b) <= 1.0 && std::fabs(a - b) <= std::fabs(a + b))
                expected[key] = "parallel";
            else if (std::fabs(a + b) <= 1.0)
                expected[key] = "contraparallel";
        }
    std::map<std::pair<int, int>, QString> found;
    for (const QJsonValue& v : root["parallels"].toArray()) {
        const QJsonObject p = v.toObject();
        // Pairs with 101 or 110 are dropped because those entries never reach the bodies list.
        const bool angle = p["a"].toInt() == 101 || p["a"].toInt() == 110 || p["b"].toInt() == 101 || p["b"].toInt() == 110;
        if (!angle)
            found[{p["a"].toInt(), p["b"].toInt()}] = p["kind"].toString();
    }
    EXPECT_EQ(found, expected);
    // Without this, two empty maps would pass the equality above.
    EXPECT_FALSE(expected.empty());
    for (const QJsonValue& v : root["antiscia"].toArray()) {
        const QJsonObject a = v.toObject();
        for (const QJsonObject& b : bodies)
            if (b["code"].toInt() == a["point"].toInt()) {
                // The antiscion is 180 - lon and the contra-antiscion -lon, both normalised: a
                // body at 10 gives 170 and 350.
                EXPECT_NEAR(a["antiscion"].toDouble(), Norm(180.0 - b["lon"].toDouble()), 1e-9);
                EXPECT_NEAR(a["contra"].toDouble(), Norm(-b["lon"].toDouble()), 1e-9);
            }
    }
    EXPECT_TRUE(root.contains("antiscia_contacts"));
}

// The list over a star and the declination list: exact moments.
TEST(PointsCli, ListOverAStarAndParallels) {
    // Reuses the chart arguments with only the command word replaced.
    QStringList list = Berlin("13:00");
    list[0] = QStringLiteral("list");
    const QJsonObject star = Json(list + QStringList{"--moving", "Sa", "--star", "Regulus", "--from", "2005", "--to",
                                                     "2008", "--times", "ut", "--json"});
    const QJsonArray hits = star["hits"].toArray();
    ASSERT_EQ(hits.size(), 1);  // September 2006
    for (const QJsonValue& v : hits) {
        // Each hit must lie on the star's longitude within 0.0001 degrees.
        EXPECT_LT(Distance(v.toObject()["lon"].toDouble(), v.toObject()["target_value"].toDouble()), 0.0001);
        EXPECT_EQ(v.toObject()["kind"].toString(), "conjunction");
    }
    const QJsonObject parallel = Json(list + QStringList{"--moving", "Ma", "--natal", "Mo", "--parallel", "--from",
                                                         "2020", "--to", "2021", "--json"});
    ASSERT_FALSE(parallel["hits"].toArray().isEmpty());
    // A declination search is checked on decl against its target, not on longitude.
    for (const QJsonValue& v : parallel["hits"].toArray())
        EXPECT_NEAR(v.toObject()["decl"].toDouble(), v.toObject()["target_value"].toDouble(), 0.0001);
    // A star the catalogue lacks, and a progressed body, are refused.
    EXPECT_EQ(Cli(list + QStringList{"--moving", "Sa", "--star", "Nosuchstar", "--from", "2005", "--to", "2006"}).exitCode, 2);
    EXPECT_EQ(Cli(list + QStringList{"--moving", "201", "--star", "Regulus", "--from", "2005", "--to", "2006"}).exitCode, 2);
}

} // namespace
