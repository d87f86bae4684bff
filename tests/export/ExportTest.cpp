// Lists and tables as they leave the program: calendars read back with
// libical's parser, CSV read back with a quote-aware reader.
#include "CsvReader.h"
#include "ListFixture.h"

#include "export/ChartTables.h"
#include "export/CollectionTables.h"
#include "export/ListCalendar.h"
#include "export/ListTable.h"

#include "timeseries/ListDetails.h"

#include "core/FormatSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <libical/ical.h>

#include <cmath>
#include <map>
#include <set>

namespace ortolan::test {
namespace {

// A file that fails to load is recorded as a test failure, but the language data is still returned
// so the fixture can be built.
tLangData Language(const char* file) {
    tLangData lang;
    EXPECT_TRUE(lang.LoadLangFile(QStringLiteral(ORTOLAN_RESOURCES "/") + QLatin1String(file)));
    return lang;
}

// One event of a calendar read back.
struct tReadEvent {
    QString uid, summary, description, category;
    qint64 start = 0;  // seconds since 1970, UT
};

// Reads each VEVENT of the calendar in order, keeping its UID, summary, description, first
// CATEGORIES value and DTSTART. Every start is expected as a UTC date-time, not a bare date. On a
// parse failure it records the failure and returns no events.
std::vector<tReadEvent> ParseCalendar(const QByteArray& ics) {
    std::vector<tReadEvent> events;
    icalcomponent* cal = icalparser_parse_string(ics.constData());
    EXPECT_NE(cal, nullptr);
    if (!cal)
        return events;
    EXPECT_EQ(icalcomponent_isa(cal), ICAL_VCALENDAR_COMPONENT);
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        tReadEvent r;
        r.uid = QString::fromUtf8(icalcomponent_get_uid(e));
        r.summary = QString::fromUtf8(icalcomponent_get_summary(e));
        r.description = QString::fromUtf8(icalcomponent_get_description(e));
        // Only the first CATEGORIES property is read; an event without one keeps an empty
        // category.
        if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_CATEGORIES_PROPERTY))
            r.category = QString::fromUtf8(icalproperty_get_categories(p));
        const icaltimetype start = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(icaltime_is_utc(start));
        EXPECT_FALSE(start.is_date);
        // Turns the UTC start into whole seconds since 1970, the unit the tests compare against.
        r.start = icaltime_as_timet_with_zone(start, icaltimezone_get_utc_timezone());
        events.push_back(r);
    }
    // The strings were already copied into QStrings, so the parsed tree can be freed here.
    icalcomponent_free(cal);
    return events;
}

// Builds lists over the chart ListChart(1950, 3, 12, 13.5) and exports them with English texts.
class Export : public EphemerisTest {
protected:
    tSlotList MakeList(const tListCase& c, const QString& heading = QStringLiteral("Transits")) {
        tSlotList list;
        // The heading and sub-heading open each calendar description, which the first test checks
        // as "Transits\nover the chart\n".
        list.heading = heading;
        list.subHeading = QStringLiteral("over the chart");
        list.request = ListRequest(ListChart(1950, 3, 12, 13.5), c);
        list.result = RunList(list.request);
        list.valid = true;
        return list;
    }
    // The time stamp is fixed by default, so DTSTAMP and the rest of the output repeat from run to
    // run. The details callback fills each row from the details panel's info, using this list and
    // the fixture's English texts and context.
    QByteArray Calendar(const tSlotList& list, const tExportTexts& texts,
                        const QDateTime& stamp = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), QTimeZone::utc())) {
        tCalendarOptions o;
        o.stamp = stamp;
        o.details = [&](int row) { return ListDetailsFor(list, row, {}, en_, ctx_).info; };
        return ListCalendar(list, texts, o);
    }
    void SetUp() override {
        EphemerisTest::SetUp();
        // Fixed format settings keep number and date texts independent of the machine running the
        // tests.
        ctx_.fs = CanonicalFormatSettings();
        texts_ = ExportTextsFor(en_, tAngleNames());
    }
    // Loaded when the fixture is constructed, before SetUp builds texts_ from it.
    tLangData en_ = Language("res.lng");
    tTextContext ctx_;
    tExportTexts texts_;
};

TEST_F(Export, CalendarHasOneEventPerLineAtItsInstant) {
    const tSlotList list = MakeList({code::Saturn, code::Sun, code::None, 2024, 2030});
    ASSERT_GT(list.result.hits.size(), 5u);
    const QByteArray ics = Calendar(list, texts_);
    const auto events = ParseCalendar(ics);
    // One event per hit and in hit order, so index i pairs each event with its hit below.
    ASSERT_EQ(events.size(), list.result.hits.size());
    std::set<QString> uids;
    for (size_t i = 0; i < events.size(); ++i) {
        const tListHit& h = list.result.hits[i];
        // Julian day 2440587.5 is 1970-01-01 00:00 UT, so (When - 2440587.5) × 86400 gives Unix
        // seconds; half a second of play covers rounding to the whole second.
        const double exact = (h.hit.When - 2440587.5) * 86400.0;
        EXPECT_LE(std::abs(double(events[i].start) - exact), 0.5) << h.line.toStdString();
        uids.insert(events[i].uid);
        EXPECT_TRUE(events[i].description.startsWith(QStringLiteral("Transits\nover the chart\n")));
        if (h.event == tHitEvent::Aspect) {
            EXPECT_TRUE(events[i].summary.startsWith(QStringLiteral("Saturn ")) &&
                        events[i].summary.contains(QStringLiteral(" Sun"))) << events[i].summary.toStdString();
            EXPECT_EQ(events[i].category, QStringLiteral("Aspect"));
            // The orb period of the details panel and the natal position.
            EXPECT_TRUE(events[i].description.contains(LangText(en_, QStringLiteral("MsgOrb1"))))
                << events[i].description.toStdString();
            EXPECT_TRUE(events[i].description.contains(QStringLiteral("\nSun 21\u00B0")))
                << events[i].description.toStdString();
        }
    }
    // Each event must have its own UID.
    EXPECT_EQ(uids.size(), events.size());
    // Saturn met the Sun of 12 March 1950 (21°24' Pisces) on 6 March 2025, 20:40 UT.
    const auto conjunction = std::find_if(events.begin(), events.end(), [](const tReadEvent& e) {
        return e.summary == QStringLiteral("Saturn \u260C Sun");
    });
    ASSERT_NE(conjunction, events.end());
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(conjunction->start, QTimeZone::utc()).toString(Qt::ISODate).left(16),
              QStringLiteral("2025-03-06T20:40"));
    EXPECT_EQ(conjunction->category, QStringLiteral("Aspect"));
    // libical folds the long lines: no line longer than 75 octets.
    for (const QByteArray& line : ics.split('\n'))
        EXPECT_LE(line.size(), 76) << line.toStdString();
    // Calendar lines end with CR LF.
    EXPECT_TRUE(ics.contains("\r\n"));
}

TEST_F(Export, UidsStayForTheSameEventOfTheSameChart) {
    const tSlotList list = MakeList({code::Mars, code::Sun, code::None, 2024, 2026});
    const auto first = ParseCalendar(Calendar(list, texts_));
    const auto second = ParseCalendar(Calendar(list, texts_));
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].uid, second[i].uid);

    // Exported again later (another day, another second): the same UIDs, so
    // that a calendar that imports both keeps each event once; only the
    // time stamp tells the exports apart.
    const QDateTime later(QDate(2025, 6, 30), QTime(23, 59, 58), QTimeZone::utc());
    const QByteArray laterIcs = Calendar(list, texts_, later);
    EXPECT_TRUE(laterIcs.contains("DTSTAMP:20250630T235958Z"));
    EXPECT_FALSE(laterIcs.contains("DTSTAMP:20250102T030405Z"));
    const auto exportedLater = ParseCalendar(laterIcs);
    ASSERT_EQ(exportedLater.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(exportedLater[i].uid, first[i].uid) << first[i].summary.toStdString();

    // A list recomputed over other years gives the events they share the same UIDs.
    const auto longer = ParseCalendar(Calendar(MakeList({code::Mars, code::Sun, code::None, 2023, 2026}), texts_));
    std::map<qint64, QString> byStart;
    for (const tReadEvent& e : longer)
        byStart[e.start / 60] = e.uid;
    int shared = 0;
    for (const tReadEvent& e : first)
        if (byStart.count(e.start / 60)) {
            EXPECT_EQ(byStart[e.start / 60], e.uid) << e.summary.toStdString();
            ++shared;
        }
    EXPECT_GT(shared, int(first.size()) / 2);

    // Another chart: other UIDs.
    tSlotList other = list;
    // Moving the chart's moment by one day makes a different chart, and its first event must get
    // another UID.
    other.request.tjdut += 1.0;
    const auto moved = ParseCalendar(Calendar(other, texts_));
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(moved[0].uid, first[0].uid);
}

TEST_F(Export, LunationsNameTheirPhaseAndEclipse) {
    tListCase c{code::Moon, code::Sun, code::None, 2024, 2024};
    c.cycle = true;
    const tSlotList list = MakeList(c);
    const auto events = ParseCalendar(Calendar(list, texts_));
    ASSERT_EQ(events.size(), list.result.hits.size());
    // Finds the first event on the given UTC day that is not a quarter, that is the new or full
    // moon of that day.
    const auto at = [&](int month, int day) -> const tReadEvent* {
        for (const tReadEvent& e : events) {
            const QDate d = QDateTime::fromSecsSinceEpoch(e.start, QTimeZone::utc()).date();
            if (d == QDate(2024, month, day) && !e.summary.contains(QStringLiteral("Quarter")))
                return &e;
        }
        return nullptr;
    };
    const struct {
        int month, day;
        const char* summary;
        const char* category;
    } cases[] = {
        {4, 8, "New Moon 19\u00B0 Aries \u2014 total solar eclipse", "Eclipse"},
        {10, 2, "New Moon 10\u00B0 Libra \u2014 annular solar eclipse", "Eclipse"},
        {1, 11, "New Moon 20\u00B0 Capricorn", "Lunation"},
        {1, 25, "Full Moon 5\u00B0 Leo", "Lunation"},
    };
    for (const auto& k : cases) {
        const tReadEvent* e = at(k.month, k.day);
        ASSERT_NE(e, nullptr) << k.summary;
        EXPECT_EQ(e->summary, QString::fromUtf8(k.summary));
        EXPECT_EQ(e->category, QString::fromUtf8(k.category));
    }
    // The quarters between: First after New, Last after Full.
    QString syzygy;
    for (const tReadEvent& e : events) {
        if (e.summary.startsWith(QStringLiteral("First Quarter")) && !syzygy.isEmpty()) {
            EXPECT_TRUE(syzygy.startsWith(QStringLiteral("New Moon"))) << syzygy.toStdString();
        }
        if (e.summary.startsWith(QStringLiteral("Last Quarter")) && !syzygy.isEmpty()) {
            EXPECT_TRUE(syzygy.startsWith(QStringLiteral("Full Moon"))) << syzygy.toStdString();
        }
        if (e.summary.startsWith(QStringLiteral("New Moon")) || e.summary.startsWith(QStringLiteral("Full Moon")))
            syzygy = e.summary;
    }
    // The list may hold events outside 2024, so only the first quarters dated in 2024 are counted.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const tReadEvent& e) {
                                return e.summary.startsWith(QStringLiteral("First Quarter")) &&
                                       QDateTime::fromSecsSinceEpoch(e.start, QTimeZone::utc()).date().year() == 2024;
                            }),
              12);
}

TEST_F(Export, StationsAndIngressesAreEventsOfTheirOwnKind) {
    const tSlotList list = MakeList({code::Mercury, code::EphemerisOnly, code::None, 2024, 2024});
    const auto events = ParseCalendar(Calendar(list, texts_));
    ASSERT_EQ(events.size(), list.result.hits.size());
    std::map<QString, int> categories;  // of 2024 (the list starts with a lead-in)
    for (const tReadEvent& e : events)
        if (QDateTime::fromSecsSinceEpoch(e.start, QTimeZone::utc()).date().year() == 2024)
            categories[e.category]++;
    EXPECT_EQ(categories["Station"], 7);  // turns of January, April, August, November and December 2024
    EXPECT_GE(categories["Ingress"], 12);
    // Mercury turned retrograde on 1 April 2024 near 22:14 UT, at 27°13' Aries.
    const auto station = std::find_if(events.begin(), events.end(), [](const tReadEvent& e) {
        return e.summary == QStringLiteral("Mercury stations retrograde") &&
               QDateTime::fromSecsSinceEpoch(e.start, QTimeZone::utc()).date().month() == 4;
    });
    ASSERT_NE(station, events.end());
    const QDateTime when = QDateTime::fromSecsSinceEpoch(station->start, QTimeZone::utc());
    EXPECT_EQ(when.date(), QDate(2024, 4, 1));
    // Minutes of the day, allowed to differ from 22:14 by up to ten minutes.
    EXPECT_NEAR(when.time().hour() * 60 + when.time().minute(), 22 * 60 + 14, 10);
    EXPECT_TRUE(station->description.contains(QStringLiteral("Mercury 27\u00B013' Aries"))) << station->description.toStdString();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const tReadEvent& e) {
        return e.summary == QStringLiteral("Mercury stations direct");
    }));
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const tReadEvent& e) {
        return e.summary == QStringLiteral("Mercury enters Taurus");
    }));
}

TEST_F(Export, GermanTexts) {
    const tLangData de = Language("res_de.lng");
    const tExportTexts texts = ExportTextsFor(de, tAngleNames());
    const tSlotList list = MakeList({code::Mercury, code::EphemerisOnly, code::None, 2024, 2024});
    const auto events = ParseCalendar(Calendar(list, texts));
    std::set<QString> summaries;
    for (const tReadEvent& e : events)
        summaries.insert(e.summary);
    EXPECT_TRUE(summaries.count(QStringLiteral("Merkur wird rückläufig")));
    EXPECT_TRUE(summaries.count(QStringLiteral("Merkur tritt ins Zeichen Stier ein")));
    // A summary is built straight from a line event, without a list. The first check uses the
    // German texts; the second uses the fixture's English texts, where direction -1 adds ",
    // retrograde".
    tLineEvent square;
    square.moving = code::Saturn;
    square.aspect = 4;
    square.target = code::Sun;
    EXPECT_EQ(EventSummary(texts, square), QStringLiteral("Saturn \u25A1 Sonne"));
    square.direction = -1;
    EXPECT_EQ(EventSummary(texts_, square), QStringLiteral("Saturn \u25A1 Sun, retrograde"));
}

TEST_F(Export, CsvHoldsTheCalendarsMomentsInBothClocks) {
    const tSlotList list = MakeList({code::Mercury, code::EphemerisOnly, code::None, 2024, 2024});
    const auto events = ParseCalendar(Calendar(list, texts_));
    const auto rows = ReadCsv(QString::fromUtf8(CsvBytes(ListTable(list, texts_))));
    // A header row and then one row per hit.
    ASSERT_EQ(rows.size(), list.result.hits.size() + 1);
    EXPECT_EQ(rows[0], texts_.listColumns);
    EXPECT_EQ(rows[0].first(), QStringLiteral("Date"));
    for (size_t i = 1; i < rows.size(); ++i) {
        const QStringList& r = rows[i];
        // Columns as checked here: 0–2 local date, time and offset, 3–4 UT date and time, 5 moving
        // body, 9 position, 11 category, 12 summary.
        ASSERT_EQ(r.size(), 13);
        const QDateTime utc = QDateTime::fromSecsSinceEpoch(events[i - 1].start, QTimeZone::utc());
        EXPECT_EQ(r[3], utc.date().toString(Qt::ISODate));
        EXPECT_EQ(r[4], utc.time().toString(QStringLiteral("HH:mm:ss")));
        const QDateTime local = utc.addSecs(3600);  // the chart's zone, +1
        EXPECT_EQ(r[0], local.date().toString(Qt::ISODate));
        EXPECT_EQ(r[1], local.time().toString(QStringLiteral("HH:mm:ss")));
        EXPECT_EQ(r[2], QStringLiteral("+01:00"));
        EXPECT_EQ(r[5], QStringLiteral("Mercury"));
        EXPECT_EQ(r[12], events[i - 1].summary);
        EXPECT_EQ(r[11], events[i - 1].category);
        EXPECT_NEAR(r[9].toDouble(), list.result.hits[i - 1].hit.Pos, 1e-6);
    }
    // Tab-separated text for the clipboard: the header and the picked lines.
    const QStringList tab = TabText(ListTable(list, texts_, {2, 0})).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(tab.size(), 3);
    EXPECT_EQ(tab[0].split('\t'), texts_.listColumns);
    EXPECT_EQ(tab[1].split('\t'), rows[3]);
    EXPECT_EQ(tab[2].split('\t'), rows[1]);
}

TEST_F(Export, ShownTimeOffsets) {
    tSlotList list;
    list.result.hits.resize(1);
    list.result.hits[0].hit.When = 2460399.5;  // 2024-03-30 00:00 UT
    const struct {
        double dTZ, glon;
        qint64 offset;
        const char* text;
    } cases[] = {{1.0, 0, 3600, "+01:00"}, {-3.5, 0, -12600, "-03:30"}, {99.0, 13.4, 3216, "+00:53:36"},
                 {99.0, -74.0, -17760, "-04:56"}};
    for (const auto& c : cases) {
        list.request.dTZ = c.dTZ;
        list.request.glon = c.glon;
        const tLineTime t = LineTimeOf(list, 0);
        EXPECT_EQ(t.utSeconds, QDateTime(QDate(2024, 3, 30), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch());
        EXPECT_EQ(t.offsetSeconds, c.offset);
        EXPECT_EQ(OffsetText(t.offsetSeconds), QLatin1String(c.text));
    }
    EXPECT_EQ(IsoDate(0), QStringLiteral("1970-01-01"));
    // Negative seconds wrap into the previous day: -1 shows as the last second of the day.
    EXPECT_EQ(IsoTime(-1), QStringLiteral("23:59:59"));
}

TEST(ExportTables, NamesWithCommasAndQuotesRoundTrip) {
    // Names that hold a comma and quotes, a line break, and text that starts like a spreadsheet
    // formula.
    std::vector<tSearchHit> hits{{"12le05", "Doe, \"Jim\"", "family/", "/c/family/Doe, \"Jim\".aaf"},
                                 {"01vi00", "line\nbreak", "", "/c/x.aaf"},
                                 {"15sc00", "=SUM(A1)", "old/", "/c/old/=SUM(A1).aaf"}};
    tExportTexts texts;
    texts.searchColumns = {"Position", "Name", "Folder", "File"};
    const auto rows = ReadCsv(QString::fromUtf8(CsvBytes(SearchResultsTable(hits, texts))));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], texts.searchColumns);
    // The folder "family/" comes out without its trailing slash.
    EXPECT_EQ(rows[1], (QStringList{"12le05", "Doe, \"Jim\"", "family", "/c/family/Doe, \"Jim\".aaf"}));
    EXPECT_EQ(rows[2], (QStringList{"01vi00", "line\nbreak", "", "/c/x.aaf"}));
    // A spreadsheet would run a name that starts like a formula.
    EXPECT_EQ(rows[3][1], QStringLiteral("'=SUM(A1)"));
    // The header is written first, and records end with CR LF.
    EXPECT_TRUE(CsvBytes(SearchResultsTable(hits, texts)).startsWith("Position,Name,Folder,File\r\n"));
}

TEST(ExportTables, AnalysisCountsAndWeightsPerCell) {
    tAnalysisResult result;
    result.charts = 5;
    const auto cell = [&](int body, int sign) -> tAnalysisCell& {
        // A cell's index is the Signs block plus 12 per body plus the sign.
        return result.cells[size_t(analysis_block::Signs + body * 12 + sign)];
    };
    cell(0, 0) = {3, 30};   // Sun in Aries
    cell(1, 0) = {1, 8};    // Moon in Aries
    cell(1, 11) = {4, 32};  // Moon in Pisces
    tExportTexts texts;
    texts.analysisColumns = {"Body", "Category", "Count", "Weighted"};
    texts.signs = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
    tAnalysisTableInput in;
    in.result = &result;
    in.kind = tAnalysisKind::Signs;
    in.bodies = {0, 1};
    in.bodyNames = {"Sun", "Moon"};
    in.categoryNames = AnalysisCategoryNames(in.kind, texts, {});
    in.totalLabel = "All";
    const tTable table = AnalysisTable(in, texts);
    // 36 rows: 12 signs for each of the two bodies, then 12 total rows.
    ASSERT_EQ(table.rows.size(), 36u);
    EXPECT_EQ(table.rows[0], (QStringList{"Sun", "Ar", "3", "30"}));
    EXPECT_EQ(table.rows[12 + 11], (QStringList{"Moon", "Pi", "4", "32"}));
    // The totals add the bodies per sign: Aries has 3 + 1 = 4 charts and a weight of 30 + 8 = 38.
    EXPECT_EQ(table.rows[24], (QStringList{"All", "Ar", "4", "38"}));
    EXPECT_EQ(table.rows[35], (QStringList{"All", "Pi", "4", "32"}));
}

TEST_F(Export, PositionsTableAndJson) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    const auto rows = ReadCsv(QString::fromUtf8(CsvBytes(PositionsTable(chart.chart.planets, texts_))));
    // A header row and 31 entries, the same count the JSON holds below.
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[1][0], QStringLiteral("Sun"));
    EXPECT_TRUE(rows[1][2].endsWith(QStringLiteral(" Pisces"))) << rows[1][2].toStdString();
    EXPECT_NEAR(rows[1][1].toDouble(), chart.chart.planets[0].PlanetPos, 1e-6);
    // The cusps carry their position only.
    EXPECT_FALSE(rows[31][2].isEmpty());
    EXPECT_TRUE(rows[31][3].isEmpty());
    tPositionsJsonInput in;
    in.jdUt = chart.jdUt;
    in.planets = &chart.chart.planets;
    const QJsonObject o = QJsonDocument::fromJson(PositionsJson(in, texts_)).object();
    ASSERT_EQ(o["entries"].toArray().size(), 31);
    EXPECT_EQ(o["entries"].toArray()[0].toObject()["name"].toString(), QStringLiteral("Sun"));
}

} // namespace
} // namespace ortolan::test
