/*
 * Three commands on a natal chart: primary directions, time-lord periods, and the void-of-course
 * periods of the Moon. Each command parses its own options on top of the chart options and reads
 * the chart from a file or from options. It checks every option, opens the session, computes, and
 * closes the ephemeris. Only then does it write the ICS, CSV and JSON outputs, or aligned text
 * tables when none of these is asked for. An output named "-" goes to standard output, and at most
 * one output may do so. The chart's zone gives the clock of the shown times.
 */
#include "TimingCommands.h"

#include "ChartOptions.h"
#include "ExportOutput.h"

#include "export/TimingExport.h"

#include "timing/LordRequest.h"
#include "timing/PrimaryDirections.h"
#include "timing/TimeLords.h"
#include "timing/VoidMoon.h"

#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace ortolan::cli {

using namespace ortolan::timing;

namespace {

// Zero or one positional argument is allowed. A file is read with the language file from the
// program directory; with no file, the chart comes from the options.
tChartOptions ReadChart(const tCliEnvironment& env, const tCliArgs& args) {
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(Quoted(args.Positional()[1])));
    if (args.Positional().isEmpty())
        return ReadChartOptions(args);
    tLangData fileLang;
    fileLang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    return ReadChartOptionsFromFile(args, args.Positional().first(), fileLang);
}

// The chart's own clock: its zone, or local mean time of its longitude.
tTimingClock ClockOf(const tChartOptions& o) {
    // A dTZ of 99.0 selects local mean time, giving an offset of lon/15 hours; otherwise the
    // zone's hours are used. For example, longitude 15 gives 1 hour, that is 3600 seconds, and a
    // zone of -3.5 gives -12600 seconds. The offset is rounded to whole seconds.
    const double hours = o.instant.dTZ == 99.0 ? o.place.lon / 15.0 : o.instant.dTZ;
    return {qint64(std::llround(hours * 3600.0))};
}

// Reads a double option within the inclusive range low..high, or returns the fallback when it is
// absent. The negated range test also rejects NaN, because both comparisons on NaN are false.
double ReadNumber(const tCliArgs& args, const QString& name, double fallback, double low, double high) {
    if (!args.Has(name))
        return fallback;
    bool ok = false;
    const double v = args.Value(name).toDouble(&ok);
    if (!ok || !(v >= low && v <= high))
        throw tUsageError(QStringLiteral("--%1 '%2' is not a number from %3 to %4")
                              .arg(name, Quoted(args.Value(name)))
                              .arg(low)
                              .arg(high));
    return v;
}

// The value is trimmed and lowercased, and the first allowed entry is the default, so list order
// sets the default. For example, " Placidus " is read as "placidus".
QString Choice(const tCliArgs& args, const QString& name, const QStringList& allowed) {
    const QString v = args.Value(name, allowed.first()).trimmed().toLower();
    if (!allowed.contains(v))
        throw tUsageError(
            QStringLiteral("--%1 '%2' is not %3").arg(name, Quoted(args.Value(name)), allowed.join(QStringLiteral(", "))));
    return v;
}

// At most one of --json, --csv -, --ics - writes to standard output.
void CheckOneStdout(const tCliArgs& args, const std::initializer_list<const char*>& fileOptions) {
    // --json counts as one standard-output user, and each listed file option whose value is "-"
    // adds one. For example, "--json --csv -" fails, while "--csv - --ics out.ics" passes.
    int n = args.Has(QStringLiteral("json")) ? 1 : 0;
    for (const char* o : fileOptions)
        if (args.Has(QLatin1String(o)) && args.Value(QLatin1String(o)) == QLatin1String("-"))
            ++n;
    if (n > 1)
        throw tUsageError(QStringLiteral("only one output can go to standard output"));
}

// A table as aligned columns for the terminal.
QString AlignedText(const tTable& table) {
    // One width per header column, taken as the longest cell in that column over the header and
    // all rows. Cells beyond the header's count are not measured.
    std::vector<qsizetype> widths(size_t(table.header.size()), 0);
    const auto measure = [&](const QStringList& row) {
        for (qsizetype i = 0; i < row.size() && i < qsizetype(widths.size()); ++i)
            widths[size_t(i)] = std::max(widths[size_t(i)], row[i].size());
    };
    measure(table.header);
    for (const QStringList& r : table.rows)
        measure(r);
    QString text;
    const auto line = [&](const QStringList& row) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i)
            cells << row[i].leftJustified(widths[size_t(std::min<qsizetype>(i, qsizetype(widths.size()) - 1))]);
        text += cells.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    };
    line(table.header);
    for (const QStringList& r : table.rows)
        line(r);
    return text;
}

// Returns a copy of the set with the names added. Names already present stay single.
std::set<QString> WithNames(std::set<QString> set, std::initializer_list<const char*> names) {
    for (const char* n : names)
        set.insert(QLatin1String(n));
    return set;
}

} // namespace

QString TimingHelpText() {
    return QStringLiteral(
        "  directions [FILE.aaf] [--method placidus|regiomontanus]\n"
        "                   [--key naibod|ptolemy|solar] [--zodiacal|--mundane]\n"
        "                   [--with-latitude] [--converse] [--from-age A] [--to-age B]\n"
        "                   [--json] [--csv FILE] [--ics FILE] [--speculum-csv FILE]\n"
        "                   the speculum (RA, declination, ascensional difference,\n"
        "                   meridian distance, semi-arc, pole) and the primary\n"
        "                   directions of the bodies, nodes and Fortune to the angles\n"
        "                   and bodies over an age range (default 0-90); zodiacal\n"
        "                   without latitude and Naibod's key by default; --converse\n"
        "                   adds the converse directions\n"
        "  timelords [FILE.aaf] --technique profections|firdaria|releasing\n"
        "                   [--lot spirit|fortune] [--levels N] [--year-days 360|365.25]\n"
        "                   [--from-age A --to-age B] [--quadrant] [--nodes-after-mars]\n"
        "                   [--capricorn-30] [--json] [--csv FILE] [--ics FILE]\n"
        "                   the time-lord periods: profections (whole signs from the\n"
        "                   Ascendant; --quadrant: the signs of the house cusps),\n"
        "                   firdaria (day or night order; --nodes-after-mars in a night\n"
        "                   chart), zodiacal releasing (levels 1-3, 4 with --levels 4,\n"
        "                   years of 360 days unless --year-days 365.25)\n"
        "  list [FILE.aaf] --void-moon [--modern] --from YEAR --to YEAR\n"
        "                   the void-of-course periods of the Moon: from its last exact\n"
        "                   Ptolemaic aspect to Sun-Saturn (--modern: to Pluto) to its\n"
        "                   next ingress, in the chart's zone or UT; --json, --csv FILE,\n"
        "                   --ics FILE (events with start and end)\n");
}

int RunDirectionsCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    // The value options and flags are the chart's own plus those of this command.
    const tCliArgs args(rawArgs,
                        WithNames(ChartValueOptions(), {"ephe", "method", "key", "from-age", "to-age", "csv", "ics",
                                                        "speculum-csv"}),
                        WithNames(ChartFlags(), {"json", "zodiacal", "mundane", "converse", "with-latitude"}));
    const tChartOptions o = ReadChart(env, args);
    // --csv, --ics and --speculum-csv may each name "-", so all three take part in the
    // standard-output check.
    CheckOneStdout(args, {"csv", "ics", "speculum-csv"});
    if (args.Has(QStringLiteral("zodiacal")) && args.Has(QStringLiteral("mundane")))
        throw tUsageError(QStringLiteral("--zodiacal and --mundane exclude each other"));
    tDirectionOptions d;
    // Placidus is the default method, because it is listed first.
    d.method = Choice(args, QStringLiteral("method"), {QStringLiteral("placidus"), QStringLiteral("regiomontanus")}) ==
                       QLatin1String("placidus")
                   ? tDirectionMethod::Placidus
                   : tDirectionMethod::Regiomontanus;
    const QString key =
        Choice(args, QStringLiteral("key"), {QStringLiteral("naibod"), QStringLiteral("ptolemy"), QStringLiteral("solar")});
    // Naibod is the default key, and "solar" selects the solar arc.
    d.key = key == QLatin1String("naibod") ? tTimeKey::Naibod
            : key == QLatin1String("ptolemy") ? tTimeKey::Ptolemy
                                              : tTimeKey::SolarArc;
    // Directions are zodiacal unless --mundane is given. --zodiacal only serves the exclusion
    // check above.
    d.kind = args.Has(QStringLiteral("mundane")) ? tDirectionKind::Mundane : tDirectionKind::Zodiacal;
    d.withLatitude = args.Has(QStringLiteral("with-latitude"));
    if (d.withLatitude && d.kind == tDirectionKind::Mundane)
        throw tUsageError(QStringLiteral("--with-latitude is for zodiacal directions"));
    d.converse = args.Has(QStringLiteral("converse"));
    // Ages lie between 0 and 150, with 0 to 90 by default. Equal ages pass the check below.
    d.fromAge = ReadNumber(args, QStringLiteral("from-age"), 0.0, 0.0, 150.0);
    d.toAge = ReadNumber(args, QStringLiteral("to-age"), 90.0, 0.0, 150.0);
    if (d.toAge < d.fromAge)
        throw tUsageError(QStringLiteral("--to-age lies before --from-age"));

    const tCliSession s = OpenSession(env, args, o.settings.houseSystem);
    // A Sun position at birth is computed only to check, through the session, that the chart can
    // be computed.
    RequireComputableChart(s, ComputeBody(o.instant.jdUt, code::Sun, kSpeedFlag, 23.44));
    const tSpeculum speculum = ComputeSpeculum(o.instant.jdUt, o.place.lat, o.place.lon);
    // The arc-to-age conversion gets the key, the birth instant and the upper age.
    const tArcToAge arcToAge(d.key, o.instant.jdUt, d.toAge);
    const std::vector<tDirection> directions = ComputeDirections(speculum, d, arcToAge);
    // Every direction is computed before this point; what follows only formats and writes.
    CloseEphemeris();

    const tTimingTexts texts = TimingTextsFor(s.lang, s.angles);
    const tTimingClock clock = ClockOf(o);
    bool wrote = false;
    // Exports are written in the order ICS, CSV, speculum CSV, then JSON. The text tables appear
    // only when there is no export and no JSON. For example, "--csv out.csv" alone writes no
    // table.
    if (args.Has(QStringLiteral("ics"))) {
        WriteExport(args.Value(QStringLiteral("ics")), DirectionsCalendar(directions, texts, QDateTime::currentDateTimeUtc()),
                    out);
        wrote = true;
    }
    if (args.Has(QStringLiteral("csv"))) {
        WriteExport(args.Value(QStringLiteral("csv")), CsvBytes(DirectionsTable(directions, texts, clock)), out);
        wrote = true;
    }
    if (args.Has(QStringLiteral("speculum-csv"))) {
        WriteExport(args.Value(QStringLiteral("speculum-csv")), CsvBytes(SpeculumTable(speculum, texts)), out);
        wrote = true;
    }
    if (args.Has(QStringLiteral("json")))
        WriteExport(QStringLiteral("-"), DirectionsJson(speculum, directions, clock), out);
    else if (!wrote)
        WriteText(out, AlignedText(SpeculumTable(speculum, texts)) + QLatin1Char('\n') +
                           AlignedText(DirectionsTable(directions, texts, clock)));
    return 0;
}

int RunTimeLordsCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    const tCliArgs args(rawArgs,
                        WithNames(ChartValueOptions(), {"ephe", "technique", "lot", "levels", "year-days", "from-age",
                                                        "to-age", "csv", "ics"}),
                        WithNames(ChartFlags(), {"json", "quadrant", "nodes-after-mars", "capricorn-30"}));
    const tChartOptions o = ReadChart(env, args);
    CheckOneStdout(args, {"csv", "ics"});
    // --technique is required, even though Choice would otherwise fall back to profections.
    if (!args.Has(QStringLiteral("technique")))
        throw tUsageError(QStringLiteral("--technique profections, firdaria or releasing is required"));
    const QString technique = Choice(args, QStringLiteral("technique"),
                                     {QStringLiteral("profections"), QStringLiteral("firdaria"), QStringLiteral("releasing")});
    const bool releasing = technique == QLatin1String("releasing");
    // The lot defaults to spirit. An explicit --lot is rejected for techniques other than
    // releasing.
    const QString lot = Choice(args, QStringLiteral("lot"), {QStringLiteral("spirit"), QStringLiteral("fortune")});
    if (args.Has(QStringLiteral("lot")) && !releasing)
        throw tUsageError(QStringLiteral("--lot is for --technique releasing"));
    // Releasing takes 1 to 4 levels, with 3 by default; the other techniques take 1 or 2, with 2
    // by default. The value is truncated, so 2.7 gives 2.
    const int levels = int(ReadNumber(args, QStringLiteral("levels"), releasing ? 3 : 2, 1, releasing ? 4 : 2));
    double yearDays = 0.0;  // the technique's own
    // Only the exact texts "360" and "365.25" are accepted, so "365" fails.
    if (args.Has(QStringLiteral("year-days"))) {
        const QString v = args.Value(QStringLiteral("year-days")).trimmed();
        if (v != QLatin1String("360") && v != QLatin1String("365.25"))
            throw tUsageError(QStringLiteral("--year-days '%1' is not 360 or 365.25").arg(Quoted(v)));
        yearDays = v.toDouble();
    }
    const double fromAge = ReadNumber(args, QStringLiteral("from-age"), 0.0, 0.0, 150.0);
    const double toAge = ReadNumber(args, QStringLiteral("to-age"), 90.0, 0.0, 150.0);
    if (toAge < fromAge)
        throw tUsageError(QStringLiteral("--to-age lies before --from-age"));

    const tCliSession s = OpenSession(env, args, o.settings.houseSystem);
    // The full chart is computed, with its unknown-time state, because the lords need the houses,
    // the sect and the lights.
    const tComputedChart chart = ComputeChart(o.instant.jdUt, o.place, o.settings, o.instant.timeUnknown);
    const tPlanet* sun = FindEntry(chart.planets, code::Sun);
    const tPlanet* moon = FindEntry(chart.planets, code::Moon);
    // The computability check uses the Sun when it was found, and an empty planet otherwise.
    RequireComputableChart(s, sun ? *sun : tPlanet{});
    CloseEphemeris();

    tLordChart lc;
    lc.birthJd = o.instant.jdUt;
    // The Ascendant is read from cusp 1, and every cusp is copied. A missing Moon is given as
    // longitude 0.
    lc.asc = chart.houses.cusps[1];
    lc.sun = sun->PlanetPos;
    lc.moon = moon ? moon->PlanetPos : 0.0;
    std::copy(chart.houses.cusps.begin(), chart.houses.cusps.end(), lc.cusps.begin());
    lc.night = chart.night;
    tLordChoice choice;
    choice.technique = technique == QLatin1String("profections") ? tLordTechnique::Profections
                       : technique == QLatin1String("firdaria")  ? tLordTechnique::Firdaria
                                                                 : tLordTechnique::Releasing;
    // choice.spirit is also true for techniques other than releasing, because the lot defaults to
    // spirit.
    choice.spirit = lot == QLatin1String("spirit");
    choice.levels = levels;
    choice.yearDays = yearDays;
    choice.quadrant = args.Has(QStringLiteral("quadrant"));
    choice.nodesAfterMars = args.Has(QStringLiteral("nodes-after-mars"));
    choice.capricorn30 = args.Has(QStringLiteral("capricorn-30"));
    choice.fromAge = fromAge;
    choice.toAge = toAge;
    // Ages from fromAge to toAge are passed to LordPeriods through choice.
    const std::vector<tLordPeriod> kept = LordPeriods(lc, choice);

    const tTimingTexts texts = TimingTextsFor(s.lang, s.angles);
    const tTimingClock clock = ClockOf(o);
    bool wrote = false;
    // Output order and rules match the directions command: ICS, CSV, then JSON or the table.
    if (args.Has(QStringLiteral("ics"))) {
        WriteExport(args.Value(QStringLiteral("ics")),
                    PeriodsCalendar(kept, texts, technique, QDateTime::currentDateTimeUtc()), out);
        wrote = true;
    }
    if (args.Has(QStringLiteral("csv"))) {
        WriteExport(args.Value(QStringLiteral("csv")), CsvBytes(PeriodsTable(kept, texts, clock)), out);
        wrote = true;
    }
    if (args.Has(QStringLiteral("json")))
        WriteExport(QStringLiteral("-"), PeriodsJson(technique, kept, clock), out);
    else if (!wrote)
        WriteText(out, AlignedText(PeriodsTable(kept, texts, clock)));
    return 0;
}

int RunVoidMoonList(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    const tCliArgs args(rawArgs, WithNames(ChartValueOptions(), {"ephe", "from", "to", "csv", "ics", "times"}),
                        WithNames(ChartFlags(), {"json", "void-moon", "modern"}));
    // A chart is optional: it gives the clock of the shown times.
    const bool withChart = !args.Positional().isEmpty() || args.Has(QStringLiteral("date"));
    // A chart is read only with a positional file or --date. Otherwise default options are used,
    // and they serve only for the session's house system.
    const tChartOptions o = withChart ? ReadChart(env, args) : tChartOptions{};
    CheckOneStdout(args, {"csv", "ics"});
    const int thisYear = QDate::currentDate().year();
    // Years lie between -5000 and 5000, truncated to integers. --from defaults to the current
    // year, and --to defaults to --from.
    const int from = int(ReadNumber(args, QStringLiteral("from"), thisYear, -5000, 5000));
    const int to = int(ReadNumber(args, QStringLiteral("to"), from, -5000, 5000));
    if (to < from)
        throw tUsageError(QStringLiteral("--to lies before --from"));
    // The default is "zone" with a chart and "ut" without one. "ut" and "zone" are listed again so
    // that both are accepted; without a chart, "zone" still gives the UT clock.
    const QString times = Choice(args, QStringLiteral("times"), {withChart ? QStringLiteral("zone") : QStringLiteral("ut"),
                                                                  QStringLiteral("ut"), QStringLiteral("zone")});
    const tTimingClock clock = withChart && times == QLatin1String("zone") ? ClockOf(o) : tTimingClock{};

    const tCliSession s = OpenSession(env, args, o.settings.houseSystem);
    // The years in the shown clock.
    const double offsetDays = double(clock.offsetSeconds) / 86400.0;
    // The years are taken in the shown clock. For example, a clock of +1 hour is 3600 seconds, or
    // 1/24 day, so from 2025 starts at 0:00 on 1 January 2025 local time, which is 1/24 day before
    // 0:00 UT. toJd is the start of the year after --to, so whole years are covered.
    const double fromJd = JulianDay(from, 1, 1, 0.0, true) - offsetDays;
    const double toJd = JulianDay(to + 1, 1, 1, 0.0, true) - offsetDays;
    // A Moon longitude at both ends checks that the ephemeris covers the whole range before the
    // search.
    if (!BodyLongitude(fromJd, code::Moon, 0) || !BodyLongitude(toJd, code::Moon, 0))
        throw tUsageError(QStringLiteral("the ephemeris files do not cover the years %1 to %2").arg(from).arg(to));
    tVoidOptions vo;
    // --modern extends the aspected bodies to Pluto.
    vo.modern = args.Has(QStringLiteral("modern"));
    const std::vector<tVoidPeriod> periods = FindVoidPeriods(fromJd, toJd, vo);
    CloseEphemeris();

    const tTimingTexts texts = TimingTextsFor(s.lang, s.angles);
    bool wrote = false;
    // Output order and rules match the other commands: ICS, CSV, then JSON or the table.
    if (args.Has(QStringLiteral("ics"))) {
        WriteExport(args.Value(QStringLiteral("ics")), VoidCalendar(periods, texts, QDateTime::currentDateTimeUtc()), out);
        wrote = true;
    }
    if (args.Has(QStringLiteral("csv"))) {
        WriteExport(args.Value(QStringLiteral("csv")), CsvBytes(VoidTable(periods, texts, clock)), out);
        wrote = true;
    }
    if (args.Has(QStringLiteral("json")))
        WriteExport(QStringLiteral("-"), VoidJson(periods, clock), out);
    else if (!wrote)
        WriteText(out, AlignedText(VoidTable(periods, texts, clock)));
    return 0;
}

} // namespace ortolan::cli
