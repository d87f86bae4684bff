/*
 * Implements the list command. RunListCommand reads the chart from options or from a chart file,
 * resolves the moving, natal and midpoint bodies to positions in the selection lists, checks them,
 * and derives a year range that --from and --to may override. With --void-moon it hands off to the
 * void-Moon list, and with --star or --parallel to RunPointList. Otherwise it runs the transit
 * search, drawing a progress line when stderr is a terminal, and filters the hits by --within. The
 * --ics and --csv exports are written while the ephemeris is still open; only after it closes are
 * the JSON or the plain lines printed.
 */
#include "ListCommand.h"

#include "AtlasCommand.h"
#include "ChartOptions.h"
#include "ExportOutput.h"
#include "PointListCommand.h"
#include "TimingCommands.h"

#include "atlas/ChartZone.h"

#include "export/ListCalendar.h"
#include "export/ListTable.h"

#include "timeseries/ListDetails.h"
#include "timeseries/ShownTime.h"
#include "timeseries/ListStart.h"
#include "timeseries/TransitSearch.h"

#include "core/ChartClock.h"
#include "core/Clock.h"
#include "core/Ephemeris.h"
#include "core/SelectionLists.h"

#include <QDateTime>

#include <unistd.h>

namespace ortolan::cli {

namespace {

// The English short names beside the program's own codes ("So" is the Sun
// in both languages, "Su" too; "Nn" the node, "Li" Lilith).
struct tAlias {
    const char* alias;
    const char* code;
};
// Aliases are matched after trimming and lowering, so "Nn", " NO " and "nn" all become the code
// "tn"; a text that is no alias passes through unchanged.
constexpr tAlias kShortAliases[] = {{"su", "so"}, {"nn", "tn"}, {"no", "tn"}, {"li", "ll"}};

// Trims and lowers the text, swaps an English alias for the program's code, then looks up the
// index; for example " Su " becomes "su", then "so". ReadCode treats the index 255 as no match.
int ShortNameIndex(const QString& text) {
    QString lower = text.trimmed().toLower();
    for (const tAlias& a : kShortAliases)
        if (lower == QLatin1String(a.alias))
            lower = QLatin1String(a.code);
    return ShortCodeIndex(lower);
}

// Lists the accepted short names for the usage error: the codes of the first 19 entries of
// BodyCodeAt with mean Lilith, with " or Su" added to the first, then AC and MC, joined by commas.
QString ShortNamesText() {
    QStringList names;
    for (int i = 0; i < 19; ++i)
        names << BodyShortCode(BodyCodeAt(i, tLilith::Mean));
    names[0] += QStringLiteral(" or Su");
    names << QStringLiteral("AC") << QStringLiteral("MC");
    return names.join(QStringLiteral(", "));
}

// A body code of the selection lists, given as its number or short name.
int ReadCode(const tCliArgs& args, const QString& name, int fallback, int (*listCode)(int, tLilith),
             int listSize, tLilith lilith, int& position) {
    // A blank or absent option gives the fallback code. A number is taken as a code as it stands;
    // any other text goes through the short names, where index 19 means the Ascendant, 20 the
    // Midheaven, and every other index goes to BodyCodeAt with the chart's Lilith choice.
    const QString text = args.Value(name).trimmed();
    int c = fallback;
    if (!text.isEmpty()) {
        bool ok = false;
        c = text.toInt(&ok);
        if (!ok) {
            const int index = ShortNameIndex(text);
            if (index == 255)
                throw tUsageError(QStringLiteral("--%1 '%2' is neither a body code nor a short name; "
                                                 "short names: %3").arg(name, text, ShortNamesText()));
            c = index == 19 ? code::Ascendant : index == 20 ? code::Midheaven : BodyCodeAt(index, lilith);
        }
    }
    // Every code, the fallback included, must be one that listCode yields for some position below
    // listSize. Its position is stored in position and the code is returned, so a short name for a
    // body that the list does not offer is still refused.
    for (int pos = 0; pos < listSize; ++pos)
        if (listCode(pos, lilith) == c) {
            position = pos;
            return c;
        }
    throw tUsageError(QStringLiteral("--%1 '%2' is not offered in that list").arg(name, text));
}

// An absent option gives the fallback. A present one must parse as an integer from -5000 to 5000
// inclusive, so "--from 1990.5" or "--to 6000" is a usage error.
int ReadYear(const tCliArgs& args, const QString& name, int fallback) {
    if (!args.Has(name))
        return fallback;
    bool ok = false;
    const int year = args.Value(name).toInt(&ok);
    if (!ok || year < -5000 || year > 5000)
        throw tUsageError(QStringLiteral("--%1 '%2' is not a year").arg(name, args.Value(name)));
    return year;
}

// Compared after trimming and lowering, so "UT" and " Zone " are accepted; an absent or empty
// --times means the place clock.
tListTimes ReadTimesChoice(const tCliArgs& args) {
    const QString text = args.Value("times").trimmed().toLower();
    if (text.isEmpty() || text == QLatin1String("place"))
        return tListTimes::PlaceClock;
    if (text == QLatin1String("zone"))
        return tListTimes::ChartZone;
    if (text == QLatin1String("ut"))
        return tListTimes::UT;
    throw tUsageError(QStringLiteral("--times '%1' is not place, zone or ut").arg(args.Value("times")));
}

// The --ics and --csv outputs of a list; true when one of them took the
// place of the printed lines. Details need the ephemeris: before it closes.
bool WriteListExports(const tCliArgs& args, const tSlotList& list, const tCliSession& s, const tTextContext& ctx,
                      FILE* out) {
    // Counts the outputs bound for standard output: --json always goes there, while --ics and
    // --csv count only with "-". For example, --json together with --csv - counts 2 and is
    // refused, because both would write into the same stream.
    int toStdout = args.Has("json") ? 1 : 0;
    for (const char* o : {"ics", "csv"})
        if (args.Has(o) && args.Value(o) == QLatin1String("-"))
            ++toStdout;
    if (toStdout > 1)
        throw tUsageError(QStringLiteral("only one of --json, --ics -, --csv - can go to standard output"));
    const tExportTexts texts = SessionExportTexts(s);
    // The note names the file and its line count. It is printed only when nothing at all goes to
    // standard output, so it never mixes into JSON, calendar or CSV text written there.
    const auto written = [&](const QString& target) {
        if (target != QLatin1String("-") && toStdout == 0)
            WriteText(out, target + " written (" + Counted(list.result.hits.size(), "line", "lines") + ")\n");
    };
    if (args.Has("ics")) {
        // Checked before anything is written, so a list the calendar cannot hold leaves no partial
        // calendar file behind.
        if (!CalendarCanHold(list))
            throw tUsageError(QStringLiteral("the calendar cannot hold this list: iCalendar dates have the years 1 to "
                                             "9999; write it with --csv instead"));
        tCalendarOptions options;
        // The stamp is the present UTC moment, so two runs produce different calendar bytes even
        // for the same list.
        options.stamp = QDateTime::currentDateTimeUtc();
        // The lambda captures list, s and ctx by reference; all three outlive the ListCalendar
        // call that invokes it.
        options.details = [&](int row) { return ListDetailsFor(list, row, s.sabians, s.lang, ctx).info; };
        WriteExport(args.Value("ics"), ListCalendar(list, texts, options), out);
        written(args.Value("ics"));
    }
    if (args.Has("csv")) {
        // The CSV needs no details, so it is built from the table of the list alone.
        WriteExport(args.Value("csv"), CsvBytes(ListTable(list, texts)), out);
        written(args.Value("csv"));
    }
    // True tells the caller that an export took the place of the printed lines; with --json the
    // caller still writes the JSON.
    return args.Has("ics") || args.Has("csv");
}

} // namespace

QString ListOptionsHelpText() {
    return QStringLiteral(
        "  --moving CODE    moving body: a code of the moving-body list (6 Saturn,\n"
        "                   201 progressed Moon, 301 directed Moon) or a short name\n"
        "                   (Sa); default 9 (Pluto)\n"
        "  --natal CODE     target: a code of the natal list (0 Sun, 110 MC, 120 all\n"
        "                   cusps, 150 all bodies, 180 none) or a short name; default 0\n"
        "  --midpoint CODE  midpoint partner of the target\n"
        "  --cycle          cycle mode: two moving bodies (lunations, returns)\n"
        "  --short          conjunctions only, no bounds lines\n"
        "  --event          the chart is an event chart\n"
        "  --from YEAR, --to YEAR  years of the list (default from the chart); as in\n"
        "                   the window, the first line past the last year is listed\n"
        "                   too, and a line of the year before may lead in; a list\n"
        "                   covers at most 100 years, from the first year on\n"
        "  --within         only the lines dated within --from and --to (by the\n"
        "                   shown clock), in every output\n"
        "  --times CLOCK    the clock of the shown times: place (default; the clock\n"
        "                   time of the chart's place with the summer time of\n"
        "                   each date, when the atlas knows the place), zone (the\n"
        "                   chart's own zone for every line) or ut\n"
        "  --json           one JSON object, one hit per line, with the shown\n"
        "                   offset of each hit (offset_minutes) and the clock (times)\n"
        "  --ics FILE       write the list as a calendar (iCalendar, one event per\n"
        "                   line); '-' for standard output\n"
        "  --csv FILE       write the list as a CSV table; '-' for standard output\n");
}

// Checked on the raw arguments before any list option is parsed, so none of the checks below apply
// to the void-Moon list.
int RunListCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    if (rawArgs.contains(QStringLiteral("--void-moon")))
        return RunVoidMoonList(env, rawArgs, out);
    // The list's own value options and flags extend the chart's sets, and tCliArgs parses the raw
    // arguments against both sets.
    std::set<QString> values = ChartValueOptions();
    for (const char* n : {"ephe", "moving", "natal", "midpoint", "from", "to", "times", "ics", "csv", "star"})
        values.insert(QLatin1String(n));
    std::set<QString> flags = ChartFlags();
    for (const char* n : {"json", "cycle", "short", "event", "within", "parallel"})
        flags.insert(QLatin1String(n));
    const tCliArgs args(rawArgs, values, flags);
    // At most one positional argument, the chart file, is accepted; "list a.chart b.chart" names
    // b.chart in the error.
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional()[1]));

    // The language file is loaded only when a chart file is given, since only the chart-file
    // reader takes it.
    tLangData fileLang;
    if (!args.Positional().isEmpty())
        fileLang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    const tChartOptions o = args.Positional().isEmpty()
                                ? ReadChartOptions(args)
                                : ReadChartOptionsFromFile(args, args.Positional().first(), fileLang);
    // The session is opened with the chart's house system, after the chart options are known.
    const tCliSession s = OpenSession(env, args, o.settings.houseSystem);

    const tLilith lilith = o.settings.lilith;
    tSelections sel;
    // Moving defaults to Pluto and natal to the Sun. Only the list positions written into sel are
    // kept; the codes used later come back from CheckSelections as check.movingCode and its
    // siblings.
    ReadCode(args, "moving", code::Pluto, &TransitListCode, kTransitListSize, lilith, sel.transitPos);
    ReadCode(args, "natal", code::Sun, &BirthListCode, kBirthListSize, lilith, sel.birthPos);
    // Without --midpoint the position is 0 and ReadCode is not called, so no fallback code is
    // checked against the midpoint list.
    sel.midpointPos = 0;
    if (args.Has("midpoint"))
        ReadCode(args, "midpoint", code::None, &MidpointListCode, kMidpointListSize, lilith, sel.midpointPos);

    tSelectionOptions so;
    so.cycleMode = args.Has("cycle");
    so.eventChart = args.Has("event");
    so.shortOutput = args.Has("short");
    so.lilith = lilith;
    // Errors come back as language keys; each is turned into the session's text, and all are
    // joined into one usage error.
    const tSelectionCheck check = CheckSelections(sel, so, o.instant.iyear);
    if (!check.errors.isEmpty()) {
        QStringList texts;
        for (const QString& key : check.errors)
            texts << LangText(s.lang, key);
        throw tUsageError(texts.join(' '));
    }
    if (check.natalCode == code::SabianSymbols)
        throw tUsageError(QStringLiteral("--natal 181 (the degree images) is no list"));

    // The heading is built from the checked codes. A refused selection carries its reason in
    // heading.heading, which becomes the error text.
    const tListHeading heading = ListHeadingFor(s.lang, s.angles, tOneTwoCo::one, so.cycleMode,
                                                check.movingCode, check.natalCode, check.midpointCode,
                                                check.H12Transit);
    if (heading.refused)
        throw tUsageError(heading.heading);

    // The other chart of a fresh program is the present moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The present moment as a Julian day from its date and the hour as a fraction of the day; for
    // example, 13:30 is 48,600,000 ms, which gives 13.5 hours.
    const double nowJd = JulianDay(now.date().year(), now.date().month(), now.date().day(),
                                   now.time().msecsSinceStartOfDay() / 3600000.0, true);
    // The default range comes from the moving body, the chart kind, the chart's moment and year,
    // and the present day and year.
    tListRange range = ListRangeFor(check.movingCode, so.eventChart, o.instant.jdUt, o.instant.iyear,
                                    nowJd, now.date().year(), check.endYear, now.date().year());
    // --from moves the start to 1 January, 0h, of that year, minus FixedZoneDays for the chart's
    // zone and longitude. Without --to, a last year before the new first year is raised to it; for
    // example, a default last year of 2030 with --from 2040 gives 2040 to 2040.
    if (args.Has("from")) {
        range.firstYear = ReadYear(args, "from", range.firstYear);
        range.transitDay =
            JulianDay(range.firstYear, 1, 1, 0.0, true) - FixedZoneDays(o.instant.dTZ, o.place.lon);
        if (!args.Has("to"))
            range.lastYear = std::max(range.lastYear, range.firstYear);
    }
    // --to is read last and may still be refused when it lies before the first year, whether that
    // year is a default or came from --from.
    range.lastYear = ReadYear(args, "to", range.lastYear);
    if (range.lastYear < range.firstYear)
        throw tUsageError(QStringLiteral("--to lies before the first year %1").arg(range.firstYear));
    // The search covers at most kMaxListYears: a longer range is said, not cut silently.
    if (range.lastYear - range.firstYear + 1 > kMaxListYears)
        WriteText(stderr, QStringLiteral("note: a list covers at most %1 years; this one ends with %2 (continue with "
                                         "--from %3)\n")
                              .arg(kMaxListYears)
                              .arg(range.firstYear + kMaxListYears - 1)
                              .arg(range.firstYear + kMaxListYears));

    tListChart chart;
    // The chart is computed from the options read above. Its settings, place, moment, zone and
    // calendar flag are copied beside it, because the search request is built from them.
    chart.chart = ComputeChart(o.instant.jdUt, o.place, o.settings, o.instant.timeUnknown);
    chart.settings = o.settings;
    chart.place = o.place;
    chart.jdUt = o.instant.jdUt;
    chart.dTZ = o.instant.dTZ;
    chart.gregflag = o.instant.gregflag;
    tListOptions options;
    options.cycleMode = so.cycleMode;
    options.shortOutput = so.shortOutput;
    tTransitRequest request = TransitRequestFor(chart, check, range, options);
    const tListTimes times = ReadTimesChoice(args);
    std::optional<tPlaceClock> clock;
    // The place clock needs a named place for the atlas lookup; without a name, clock stays empty
    // when it reaches TimeDisplayFor.
    if (times == tListTimes::PlaceClock && !o.placeName.isEmpty())
        clock = ChartPlaceClock(CliAtlasDir(env, args), o.country, o.placeName, o.place.lon, o.place.lat,
                                o.instant.jdUt, o.instant.iTZ, false);
    request.times = TimeDisplayFor(s.lang, times, o.instant.dTZ, clock);
    // Star and parallel lists leave here with the request's clock already set; RunPointList closes
    // the ephemeris itself.
    if (args.Has("star") || args.Has("parallel"))
        return RunPointList(args, s, request, chart.chart, check.natalCode, range.lastYear, out);

    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    const tListTexts texts = ListTextsFor(s.lang, s.angles, ctx);
    tTransitSearch search(request, texts);
    // The progress line redraws itself with a carriage return, so it is shown only when stderr is
    // a terminal. Its total is capped at kMaxListYears, the most a search covers.
    const bool showProgress = isatty(fileno(stderr));
    const tTransitResult result = search.Run(nullptr, [&](int years) {
        if (showProgress)
            std::fprintf(stderr, "\r%3d of %d years", years, std::min(kMaxListYears, range.lastYear - range.firstYear + 1));
    });
    if (showProgress)
        std::fprintf(stderr, "\n");
    // result stays unfiltered and decides the exit code; shown is the copy that --within filters
    // and that every output uses.
    tTransitResult shown = result;
    if (args.Has("within")) {
        // Only the lines dated in the years asked for, by the shown clock.
        std::erase_if(shown.hits, [&](const tListHit& h) {
            // The year is taken from the hit's shown local time, not from UT. For example, a hit
            // at 23:30 UT on 31 December, shown in a zone one hour ahead, falls on 1 January of
            // the next year and is dropped when that year lies past --to.
            const int year = CalendarMoment(ShownTimeOf(request, h.hit.When).localJd, request.gregflag == 1).year;
            return year < range.firstYear || year > range.lastYear;
        });
    }
    tSlotList list;
    list.heading = heading.heading;
    list.subHeading = heading.description;
    list.result = shown;
    list.request = request;
    list.valid = true;
    // The exports are written before CloseEphemeris, because the calendar details are computed
    // while the calendar is written.
    const bool wroteFiles = WriteListExports(args, list, s, ctx, out);
    CloseEphemeris();

    // JSON goes to out even when files were written; the plain lines are printed only when no
    // export took their place, with a final newline only when there are hits.
    if (args.Has("json"))
        WriteExport(QStringLiteral("-"), ListJson(list), out);
    else if (!wroteFiles)
        WriteText(out, shown.Lines().join('\n') + (shown.hits.empty() ? "" : "\n"));
    // Exits with 1 only when the search failed and found nothing; a failed search that still found
    // hits exits with 0.
    return result.failed && result.hits.empty() ? 1 : 0;
}

} // namespace ortolan::cli
