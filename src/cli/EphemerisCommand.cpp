/*
 * Reads everything the graphic ephemeris needs and writes its events as JSON. That means the natal
 * chart, the period, the dial, the moving bodies and the chart's clock. ReadCliEphemeris turns the
 * options into a tCliEphemeris: the period's days become instants on the chart's clock, and the
 * natal chart is computed into the query. RunEphemerisCommand then passes the query to
 * FindEphemerisEvents. It keeps the meetings of the chosen dial and writes each meeting and
 * station with its time on that clock.
 */
#include "EphemerisCommand.h"

#include "AtlasCommand.h"
#include "CliDate.h"

#include "atlas/ChartZone.h"

#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace ortolan::cli {

namespace {

// If the option is missing, the fallback is returned. If it is present but unreadable, the command
// fails instead of using the fallback.
tDateParts ReadDay(const tCliArgs& args, const QString& name, const tDateParts& fallback) {
    if (!args.Has(name))
        return fallback;
    const auto d = ParseCliDate(args.Value(name));
    if (!d)
        throw tUsageError(QStringLiteral("--%1 '%2' is not a date day.month.year (example: 1.1.2026)")
                              .arg(name, Quoted(args.Value(name))));
    return *d;
}

std::vector<int> ReadBodies(const tCliArgs& args, tLilith lilith) {
    if (!args.Has(QStringLiteral("bodies")))
        return DefaultEphemerisBodies();
    std::vector<int> bodies;
    for (const QString& part : args.Value(QStringLiteral("bodies")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Short names are compared in lower case, so "Sa" and "sa" name the same body.
        const int index = ShortCodeIndex(part.trimmed().toLower());
        if (index < 0 || index >= kBodyCount)
            throw tUsageError(QStringLiteral("--bodies: '%1' is no body short name such as Sa, Ur, Ne, Pl")
                                  .arg(Quoted(part)));
        // The moving node is the mean node, as in the lists.
        const int c = index == ListPosOf(code::TrueNode) ? code::MeanNode : BodyCodeAt(index, lilith);
        // Bodies named twice appear once, in the order they were first given. For example,
        // "Sa,Ur,sa" gives Saturn and Uranus.
        if (std::find(bodies.begin(), bodies.end(), c) == bodies.end())
            bodies.push_back(c);
    }
    // A value made only of commas, such as ",,", ends up here.
    if (bodies.empty())
        throw tUsageError(QStringLiteral("--bodies names no body"));
    return bodies;
}

QString IsoDate(const tCalendarMoment& m) {
    return QStringLiteral("%1-%2-%3").arg(m.year, 4, 10, QLatin1Char('0')).arg(m.month, 2, 10, QLatin1Char('0'))
        .arg(m.day, 2, 10, QLatin1Char('0'));
}

// Date and time of an instant on the chart's clock, with its zone.
void AddMoment(QJsonObject& o, double jdUt, const tCliEphemeris& e) {
    const tShownTime shown = ShownTimeOn(e.clock, jdUt);
    const tCalendarMoment m = CalendarMoment(shown.localJd, e.chart.gregflag == 1);
    // Seconds are rounded to the nearest second. The cap keeps a time just before midnight from
    // printing as 24:00:00. For example, 23.99995 hours gives 86400, which is cut to 86399,
    // printed as 23:59:59.
    const int seconds = std::min(86399, static_cast<int>(m.hour * 3600.0 + 0.5));
    o.insert("jd_ut", jdUt);
    o.insert("date", IsoDate(m));
    o.insert("time", QStringLiteral("%1:%2:%3").arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                         .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0')));
    o.insert("offset_minutes", shown.offsetMinutes);
    // The zone name appears only when the clock has one. The offset is always written.
    if (!shown.zoneName.isEmpty())
        o.insert("zone", shown.zoneName);
}

} // namespace

std::set<QString> EphemerisValueOptions() {
    return {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("dial"), QStringLiteral("bodies"),
            QStringLiteral("ephe")};
}

tChartOptions ReadEphemerisChart(const tCliEnvironment& env, const tCliArgs& args) {
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional()[1]));
    if (args.Positional().isEmpty())
        return ReadChartOptions(args);
    tLangData fileLang;
    fileLang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    return ReadChartOptionsFromFile(args, args.Positional().first(), fileLang);
}

tCliEphemeris ReadCliEphemeris(const tCliArgs& args, const tCliSession& session, const tChartOptions& o,
                               const QString& atlasDir) {
    tCliEphemeris e;
    // The default period ends on 31 December of the current year. Its first day takes the current
    // year and the default month and day of tDateParts.
    const int year = QDate::currentDate().year();
    tDateParts first, last;
    first.year = last.year = year;
    last.month = 12;
    last.day = 31;
    e.from = ReadDay(args, QStringLiteral("from"), first);
    e.to = ReadDay(args, QStringLiteral("to"), last);
    bool ok = true;
    // With no "--dial" the dial is 360. Text that is not a number fails the toInt check.
    e.dial = args.Value(QStringLiteral("dial"), QStringLiteral("360")).toInt(&ok);
    if (!ok || !IsEphemerisDial(e.dial))
        throw tUsageError(QStringLiteral("--dial '%1' is not 360, 90 or 45").arg(Quoted(args.Value("dial"))));

    std::optional<tPlaceClock> place;
    // A place clock is looked up only for a chart with a named place. Otherwise the chart's fixed
    // zone is used.
    if (!o.placeName.isEmpty())
        place = ChartPlaceClock(atlasDir, o.country, o.placeName, o.place.lon, o.place.lat, o.instant.jdUt,
                                o.instant.iTZ, false);
    e.clock = ChartClockOf(place, o.instant.dTZ, o.place.lon);
    const auto midnight = [&](const tDateParts& d, double hours) {
        // A date marked Julian is read in the Julian calendar, and any other date in the
        // Gregorian. The local clock time is then turned into an instant.
        return InstantOfClockTime(e.clock, JulianDay(d.year, d.month, d.day, hours, !d.julianMark));
    };
    const double fromJd = midnight(e.from, 0.0);
    // The last day counts whole.
    const double toJd = midnight(e.to, 24.0);
    e.zoneDays = ShownTimeOn(e.clock, fromJd).OffsetDays();
    if (toJd <= fromJd)
        throw tUsageError(QStringLiteral("--to lies before --from"));
    // The limit is 36600 days.
    if (toJd - fromJd > 366.0 * 100)
        throw tUsageError(QStringLiteral("the period is longer than a hundred years"));

    e.chart.chart = ComputeChart(o.instant.jdUt, o.place, o.settings, o.instant.timeUnknown);
    // The chart must be computable before any search runs. The check uses its first body.
    RequireComputableChart(session, e.chart.chart.planets[0]);
    e.chart.settings = o.settings;
    e.chart.place = o.place;
    e.chart.jdUt = o.instant.jdUt;
    e.chart.dTZ = o.instant.dTZ;
    e.chart.gregflag = o.instant.gregflag;

    // The query receives a copy of the chart, so this must come after every chart field above is
    // set.
    e.query.chart = e.chart;
    e.query.bodies = ReadBodies(args, o.settings.lilith);
    e.query.natal = EphemerisNatalPoints();
    e.query.fromJd = fromJd;
    e.query.toJd = toJd;
    e.query.ephePath = session.ephePath;
    return e;
}

QString EphemerisHelpText() {
    return QStringLiteral(
        "  ephemeris [FILE.aaf] --from D.M.Y --to D.M.Y [--dial 360|90|45]\n"
        "                   [--bodies Sa,Ur,Ne,Pl] --json\n"
        "                   the exact meetings of the moving bodies with the natal\n"
        "                   bodies, AC and MC of a chart (in the 90 dial also squares\n"
        "                   and oppositions, in the 45 dial every 45 degrees) and the\n"
        "                   stations over a period (default the current year); aspect\n"
        "                   is the moving body's distance from the natal point\n");
}

int RunEphemerisCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    std::set<QString> values = ChartValueOptions();
    const std::set<QString> own = EphemerisValueOptions();
    values.insert(own.begin(), own.end());
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("json"));
    const tCliArgs args(rawArgs, values, flags);
    // This command only writes JSON, so the flag is required instead of being assumed.
    if (!args.Has(QStringLiteral("json")))
        throw tUsageError(QStringLiteral("ephemeris writes JSON: add --json (the picture: render --view ephemeris)"));
    const tChartOptions o = ReadEphemerisChart(env, args);
    const tCliSession session = OpenSession(env, args, o.settings.houseSystem);
    const tCliEphemeris e = ReadCliEphemeris(args, session, o, CliAtlasDir(env, args));
    const tEphemerisEvents events = FindEphemerisEvents(e.query);
    CloseEphemeris();

    QJsonArray meetings;
    // Only the meetings that belong to the chosen dial are written.
    for (const tEphemerisMeeting& m : MeetingsOfDial(events, e.dial)) {
        QJsonObject j{{"body", m.body}, {"natal", m.natal}, {"aspect", m.angle}};
        AddMoment(j, m.jdUt, e);
        j.insert("lon", m.lon);
        meetings.append(j);
    }
    QJsonArray stations;
    for (const tEphemerisStation& s : events.stations) {
        QJsonObject j{{"body", s.body}};
        AddMoment(j, s.jdUt, e);
        j.insert("lon", s.lon);
        // A negative direction marks a station going retrograde. Any other value means direct.
        j.insert("dir", s.dir < 0 ? QStringLiteral("R") : QStringLiteral("D"));
        stations.append(j);
    }
    const auto day = [](const tDateParts& d) {
        return QStringLiteral("%1-%2-%3").arg(d.year, 4, 10, QLatin1Char('0')).arg(d.month, 2, 10, QLatin1Char('0'))
            .arg(d.day, 2, 10, QLatin1Char('0'));
    };
    const QJsonObject root{{"dial", e.dial},       {"from", day(e.from)},   {"to", day(e.to)},
                           {"meetings", meetings}, {"stations", stations}};
    const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), out);
    // The exit status is 1 only when the search failed and found nothing at all. Partial results
    // still count as success.
    return events.failed && meetings.isEmpty() && stations.isEmpty() ? 1 : 0;
}

} // namespace ortolan::cli
