// Every kind of list through its records: the line written from a record,
// and the calendar, CSV and JSON made from the same records, with the aspect
// each export names checked against the angle of the positions it exports.
#include "CsvReader.h"
#include "ListFixture.h"

#include "export/ListCalendar.h"
#include "export/ListTable.h"

#include "timeseries/ListLine.h"

#include "core/FormatSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include <libical/ical.h>
#include <swephexp.h>

#include <cmath>
#include <map>

namespace ortolan::test {
namespace {

// A file that fails to load is recorded as a test failure, and the language data is returned
// anyway.
tLangData English() {
    tLangData lang;
    EXPECT_TRUE(lang.LoadLangFile(QStringLiteral(ORTOLAN_RESOURCES "/res.lng")));
    return lang;
}

// The exact angles (target minus moving body) of each aspect, by its English
// name and by its calendar symbol: a table worked by hand.
const std::map<QString, std::vector<int>>& AnglesByName() {
    // Both a and 360 − a are listed because target minus moving can fall on either side of the
    // moving body.
    static const std::map<QString, std::vector<int>> m{
        {"conjunction", {0}},          {"opposition", {180}},         {"trine", {120, 240}},
        {"square", {90, 270}},         {"sextile", {60, 300}},        {"quincunx", {150, 210}},
        {"semisquare", {45, 315}},     {"sesquiquadrate", {135, 225}}, {"semisextile", {30, 330}}};
    return m;
}
const std::map<QString, std::vector<int>>& AnglesBySymbol() {
    static const std::map<QString, std::vector<int>> m{
        {"\u260C", {0}},        {"\u260D", {180}},      {"\u25B3", {120, 240}}, {"\u25A1", {90, 270}},
        {"\u26B9", {60, 300}},  {"\u26BB", {150, 210}}, {"\u2220", {45, 315}},  {"\u26BC", {135, 225}},
        {"\u26BA", {30, 330}}};
    return m;
}

// Degrees from `angle` to the nearest of `exact`.
double OffBy(double angle, const std::vector<int>& exact) {
    // std::remainder maps each difference into [-180, 180], so its absolute value is the shorter
    // arc: an angle of 355 against {0} gives 5. With an empty list the result stays 360.
    double best = 360;
    for (int e : exact)
        best = std::min(best, std::abs(std::remainder(angle - e, 360.0)));
    return best;
}

struct tCalendarEvent {
    QString summary, description;
};

// Unlike ParseCalendar this checks nothing. A parse failure yields no events, which the size
// assertion in the test then catches.
std::vector<tCalendarEvent> ReadCalendar(const QByteArray& ics) {
    std::vector<tCalendarEvent> events;
    icalcomponent* cal = icalparser_parse_string(ics.constData());
    if (!cal)
        return events;
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
        events.push_back({QString::fromUtf8(icalcomponent_get_summary(e)),
                          QString::fromUtf8(icalcomponent_get_description(e))});
    icalcomponent_free(cal);
    return events;
}

// The longitudes a calendar description shows ("Saturn 21°24' Pisces"), in
// their order: the moving body, then the target where it is shown.
std::vector<double> DescribedPositions(const QString& description, const QStringList& signs) {
    // Matches lines such as "Saturn 21°24' Pisces", with an optional ", …" tail, and keeps only
    // those whose last word is a sign in the list. With Pisces at index 11 this gives 30 × 11 + 21
    // + 24/60 = 351.4.
    static const QRegularExpression re(QStringLiteral("^\\S.* (\\d+)\u00B0(\\d\\d)' (\\w+)(, .*)?$"));
    std::vector<double> out;
    for (const QString& line : description.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = re.match(line);
        if (m.hasMatch() && signs.contains(m.captured(3)))
            out.push_back(30.0 * signs.indexOf(m.captured(3)) + m.captured(1).toInt() + m.captured(2).toInt() / 60.0);
    }
    return out;
}

double SweLongitude(double jdUt, int body, double* speed = nullptr) {
    double xx[6];
    char serr[AS_MAXCH];
    // With SEFLG_SPEED, xx[0] holds the ecliptic longitude and xx[3] its speed in degrees per day.
    swe_calc_ut(jdUt, body, SEFLG_SPEED, xx, serr);
    if (speed)
        *speed = xx[3];
    return xx[0];
}

struct tKindCase {
    const char* name;
    tListCase list;
    bool aspects;  // the list holds exact aspects whose angle can be checked
};

// Runs one test for each kind of list given in the instantiation below.
class ListRecords : public EphemerisTest, public ::testing::WithParamInterface<tKindCase> {
protected:
    void SetUp() override {
        EphemerisTest::SetUp();
        ctx_.fs = CanonicalFormatSettings();
        texts_ = ExportTextsFor(en_, tAngleNames());
    }
    tSlotList MakeList(const tListCase& c) {
        tSlotList list;
        list.heading = QStringLiteral("List");
        list.request = ListRequest(ListChart(1950, 3, 12, 13.5), c);
        list.result = RunList(list.request);
        list.valid = true;
        return list;
    }
    QByteArray Calendar(const tSlotList& list) {
        tCalendarOptions o;
        // A fixed stamp keeps the calendars of repeated calls identical.
        o.stamp = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
        return ListCalendar(list, texts_, o);
    }
    tLangData en_ = English();
    tTextContext ctx_;
    tExportTexts texts_;
};

TEST_P(ListRecords, LineAndExportsComeFromTheRecordAndNameTheAspectFormed) {
    const tKindCase& c = GetParam();
    const tSlotList list = MakeList(c.list);
    const auto& hits = list.result.hits;
    ASSERT_FALSE(hits.empty()) << c.name;
    const tTransitRequest& r = list.request;

    const auto calendar = ReadCalendar(Calendar(list));
    const auto csv = ReadCsv(QString::fromUtf8(CsvBytes(ListTable(list, texts_))));
    const QJsonArray json = QJsonDocument::fromJson(ListJson(list)).object()["hits"].toArray();
    ASSERT_EQ(calendar.size(), hits.size()) << c.name;
    ASSERT_EQ(csv.size(), hits.size() + 1) << c.name;
    ASSERT_EQ(json.size(), qsizetype(hits.size())) << c.name;

    int checkedAngles = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        const tListHit& h = hits[i];
        const std::string where = std::string(c.name) + ": " + h.line.toStdString();
        const QJsonObject o = json[qsizetype(i)].toObject();
        const QStringList& row = csv[i + 1];

        // Record -> line.
        EXPECT_EQ(h.line, ListLineOf(h, r, PlainTexts())) << where;
        EXPECT_EQ(o["line"].toString(), h.line) << where;
        // The JSON kind is the first two characters of the line.
        EXPECT_EQ(o["kind"].toString(), h.line.left(2)) << where;
        if (h.event == tHitEvent::Station) {
            // The motion it turns into, from the ephemeris a day later.
            double speed = 0;
            // The sign of the speed a day after the station decides the motion it turns into:
            // negative gives " R S" at the end of the line and direction 1 in the CSV, otherwise "
            // S" and direction 0.
            SweLongitude(h.hit.When + 1.0, h.moving, &speed);
            EXPECT_EQ(h.stationDir, speed < 0 ? -1 : 1) << where;
            EXPECT_TRUE(h.line.endsWith(speed < 0 ? " R S" : "   S")) << where;
            EXPECT_EQ(row[10], texts_.directions.value(speed < 0 ? 1 : 0)) << where;
        }
        if (h.event == tHitEvent::Ingress) {
            double speed = 0;
            SweLongitude(h.hit.When, h.moving, &speed);
            EXPECT_EQ(h.retrograde, speed < 0) << where;
            EXPECT_EQ(row[10], texts_.directions.value(speed < 0 ? 1 : 0)) << where;
        }
        if (h.event == tHitEvent::Bounds) {
            EXPECT_EQ(row[11], texts_.kinds.value(5)) << where;
        }
        // For a body below 10 in a list that is not mundane, the exported longitude must match the
        // ephemeris at the hit's moment.
        if (r.iTransit < 10 && !r.isMundane) {
            EXPECT_NEAR(o["lon"].toDouble(), SweLongitude(h.hit.When, r.iTransit), 1e-4) << where;
        }

        // Only Aspect and End records lie at an exact aspect, so only they are checked for their
        // angle.
        const bool exact = h.event == tHitEvent::Aspect || h.event == tHitEvent::End;
        if (!c.aspects || !exact)
            continue;
        // JSON: the aspect code's exact angle against its two positions.
        ASSERT_TRUE(o.contains("target_lon")) << where;
        // Target minus moving body. It is compared against the JSON angle rounded to whole degrees
        // and against the angles of the CSV aspect name.
        const double angle = o["target_lon"].toDouble() - o["lon"].toDouble();
        EXPECT_LT(OffBy(angle, {int(std::lround(o["angle"].toDouble()))}), 1e-3) << where;
        // CSV: the aspect's name against the same angle.
        ASSERT_TRUE(AnglesByName().count(row[6])) << where << " / " << row[6].toStdString();
        EXPECT_LT(OffBy(angle, AnglesByName().at(row[6])), 1e-3) << where << " / " << row[6].toStdString();
        // A natal target stands where the ephemeris had it at the chart's moment.
        if (!r.isMundane && r.iMidpoint < 0 && h.target < 10) {
            EXPECT_NEAR(o["target_lon"].toDouble(), SweLongitude(r.tjdut, h.target), 1e-4) << where;
        }
        // Calendar: the summary's symbol against the positions its description shows.
        const std::vector<double> shown = DescribedPositions(calendar[i].description, texts_.signs);
        // Lunations and events that show fewer than two positions are left out of the symbol
        // check.
        if (!h.lunation && shown.size() >= 2) {
            // "Saturn □ Sun", "Progr. Moon ⚹ Sun": the symbol stands between the names.
            QString symbol;
            for (const QString& word : calendar[i].summary.split(QLatin1Char(' ')))
                if (symbol.isEmpty() && AnglesBySymbol().count(word))
                    symbol = word;
            ASSERT_FALSE(symbol.isEmpty()) << where << " / " << calendar[i].summary.toStdString();
            // Positions to the minute: two minutes of play.
            EXPECT_LT(OffBy(shown[1] - shown[0], AnglesBySymbol().at(symbol)), 2.0 / 60)
                << where << " / " << calendar[i].summary.toStdString();
        }
        ++checkedAngles;
    }
    if (c.aspects) {
        EXPECT_GT(checkedAngles, 0) << c.name;
    }
}

// Turns the case into a cycle list between the two bodies over the given years.
tListCase Cycle(int moving, int natal, int from, int to) {
    tListCase c{moving, natal, code::None, from, to};
    c.cycle = true;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ListRecords,
    ::testing::Values(tKindCase{"transits", {code::Saturn, code::Sun, code::None, 2024, 2030}, true},
                      tKindCase{"midpoint", {code::Saturn, code::Sun, code::Moon, 2024, 2034}, true},
                      tKindCase{"progressions", {201, code::Sun, code::None, 1950, 1990}, true},
                      tKindCase{"directions", {301, code::Venus, code::None, 1950, 2030}, true},
                      tKindCase{"all bodies", {code::Mars, code::AllPlanets, code::None, 2024, 2026}, true},
                      tKindCase{"degree within the sign", {code::Saturn, code::AllPlanets, code::None, 2025, 2025}, true},
                      tKindCase{"all cusps", {code::Jupiter, code::AllHouses, code::None, 2024, 2030}, true},
                      tKindCase{"stations and ingresses", {code::Mercury, code::EphemerisOnly, code::None, 2024, 2024}, false},
                      tKindCase{"bounds", {code::Moon, code::EphemerisOnly, code::None, 2024, 2024}, false},
                      tKindCase{"lunations with eclipses", Cycle(code::Moon, code::Sun, 2024, 2024), true},
                      tKindCase{"cycle", Cycle(code::Jupiter, code::Saturn, 1990, 2030), true}),
    [](const ::testing::TestParamInfo<tKindCase>& info) {
        // Spaces become underscores so that each name can serve as a test name.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// The degree within the sign: Saturn meets the bodies of the chart at their
// degree in other signs, and the aspect is that of the whole signs between,
// not a conjunction.
TEST_F(ListRecords, DegreeWithinTheSignNamesTheWholeSignAspect) {
    const tSlotList list = MakeList({code::Saturn, code::AllPlanets, code::None, 2025, 2025});
    std::map<int, int> byAspect;
    for (const tListHit& h : list.result.hits) {
        if (h.event != tHitEvent::Aspect)
            continue;
        // Adding 720 brings any difference down to -720 into [0, 360). The arc is then rounded to
        // whole signs: 89.9995° gives 3 signs, and the check requires it to lie within 1e-3° of
        // 90.
        const double arc = std::fmod(h.targetPos - h.hit.Pos + 720.0, 360.0);
        const int signs = int(std::lround(arc / 30.0)) % 12;
        EXPECT_LT(std::abs(std::remainder(arc - 30.0 * signs, 360.0)), 1e-3) << h.line.toStdString();
        ++byAspect[h.aspect];
    }
    // More than one aspect code must occur.
    EXPECT_GT(byAspect.size(), 1u);
    EXPECT_EQ(byAspect.count(12), 0u);
}

// The exports read the records: another wording of the lines leaves them
// as they were, save the fields that quote the line itself.
TEST_F(ListRecords, RewordedLinesLeaveTheExportsUnchanged) {
    const tListCase cases[] = {{code::Saturn, code::AllPlanets, code::None, 2025, 2025},
                               {code::Mars, code::Sun, code::None, 2024, 2026},
                               {code::Mercury, code::EphemerisOnly, code::None, 2024, 2024},
                               Cycle(code::Moon, code::Sun, 2024, 2024)};
    tListTexts other = PlainTexts();
    // Rewords body names, the near text and the phase abbreviations, and switches to German
    // weekday names.
    other.bodyName = [](int c) { return QStringLiteral("Body%1").arg(c); };
    other.nearText = QStringLiteral("close");
    other.phaseShort.replaceInStrings(QStringLiteral("NM"), QStringLiteral("New"));
    other.ctx.fs.locale = QLocale(QLocale::German);  // weekday names
    // Removes the JSON "line" field, the only field that quotes the line.
    const auto withoutLine = [](QByteArray bytes) {
        QJsonArray hits = QJsonDocument::fromJson(bytes).object()["hits"].toArray();
        for (qsizetype i = 0; i < hits.size(); ++i) {
            QJsonObject o = hits[i].toObject();
            o.remove("line");
            hits[i] = o;
        }
        return hits;
    };
    const auto calendarWithoutLine = [&](const tSlotList& list) {
        auto events = ReadCalendar(Calendar(list));
        for (tCalendarEvent& e : events) {
            QStringList lines = e.description.split(QLatin1Char('\n'));
            // Drops the description lines that quote the line under its label.
            lines.removeIf([&](const QString& l) { return l.startsWith(texts_.lineLabel + QStringLiteral(": ")); });
            e.description = lines.join(QLatin1Char('\n'));
        }
        return events;
    };
    for (const tListCase& c : cases) {
        const tSlotList list = MakeList(c);
        tSlotList reworded = list;
        WriteListLines(reworded.result, reworded.request, other);
        int changed = 0;
        for (size_t i = 0; i < list.result.hits.size(); ++i)
            changed += list.result.hits[i].line != reworded.result.hits[i].line;
        // At least one line must change; otherwise the comparisons below would show nothing.
        EXPECT_GT(changed, 0) << c.moving;

        // The CSV must stay byte for byte the same.
        EXPECT_EQ(CsvBytes(ListTable(list, texts_)), CsvBytes(ListTable(reworded, texts_))) << c.moving;
        EXPECT_EQ(withoutLine(ListJson(list)), withoutLine(ListJson(reworded))) << c.moving;
        const auto a = calendarWithoutLine(list), b = calendarWithoutLine(reworded);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].summary, b[i].summary);
            EXPECT_EQ(a[i].description, b[i].description);
        }
    }
}

} // namespace
} // namespace ortolan::test
