/*
 * Reads the options of a derived chart and computes the chart that was asked for. A derived chart
 * is a progression, a transit on a progression or a direction. ReadDerivedOptions accepts at most
 * one mode flag and turns "--at", "--at-time" and "--at-tz" into the target instant. The zone
 * comes from AtZone. ComputeRequestedChart always computes the natal chart first. It returns that
 * chart in natal mode, and otherwise passes it to ComputeDerivedChart.
 */
#include "DerivedOptions.h"
#include "CliDate.h"

#include "core/ChartInstant.h"
#include "AtlasCommand.h"

#include "core/ConversionError.h"
#include "core/DateText.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"

#include <QCoreApplication>

namespace ortolan::cli {

std::set<QString> DerivedValueOptions() { return {"at", "at-time", "at-tz"}; }

std::set<QString> DerivedFlags() { return {"progressed", "transit-on-progression", "directed"}; }

namespace {

// The zone of the target moment: --at-tz; else the zone of the chart's atlas
// place at that moment (its rules, summer time included), as the window reads
// a moment at the place; else the chart's own zone.
QString AtZone(const tCliArgs& args, const tChartOptions& natal, const QString& date, const QString& time) {
    // An explicit zone comes first. Next is the zone the atlas gives for the place at that date
    // and time. Last is the natal chart's own fixed zone.
    if (args.Has(QStringLiteral("at-tz")))
        return args.Value(QStringLiteral("at-tz"));
    if (args.Has(QStringLiteral("place"))) {
        // The atlas folder is found from the running application's folder, so a QCoreApplication
        // must already exist when this runs.
        const QString atlasDir = CliAtlasDir(tCliEnvironment{QCoreApplication::applicationDirPath()}, args);
        // When "--place" is given, "--country" becomes required. The time may be empty here.
        return LookUpPlaceZone(atlasDir, args.Required(QStringLiteral("country")), args.Value(QStringLiteral("place")),
                               date, time, QString())
            .zoneText;
    }
    return FormatZoneText(natal.instant.iTZ);
}

} // namespace

tDerivedOptions ReadDerivedOptions(const tCliArgs& args, const tChartOptions& natal) {
    tDerivedOptions d;
    // The loop counts the mode flags that were given. With more than one, d.mode holds the last
    // match, but the check below throws before it is used.
    int given = 0;
    const std::pair<const char*, tChartMode> modes[] = {{"progressed", tChartMode::Progressed},
                                                        {"transit-on-progression", tChartMode::TransitOnProgression},
                                                        {"directed", tChartMode::Directed}};
    for (const auto& [name, mode] : modes) {
        if (args.Has(QLatin1String(name))) {
            d.mode = mode;
            ++given;
        }
    }
    if (given > 1)
        throw tUsageError(QStringLiteral("give only one of --progressed, --transit-on-progression, --directed"));
    // In natal mode, any target option means the user forgot a mode flag, so it is reported
    // instead of being silently ignored.
    if (given == 0) {
        for (const QString& name : DerivedValueOptions())
            if (args.Has(name))
                throw tUsageError(QStringLiteral("--%1 needs --progressed, --transit-on-progression or --directed")
                                      .arg(name));
        return d;
    }

    // The target reads as the chart's own date does: any year the
    // ephemeris covers, negative ones and calendar marks included.
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    const QString date = args.Required(QStringLiteral("at"));
    const std::optional<tDateParts> dp = ParseCliDate(date);
    if (!dp)
        throw tUsageError(QStringLiteral("--at '%1' is not a date day.month.year (example: 12.3.1990, 15.3.-43j)")
                              .arg(date));
    const QString time = args.Value(QStringLiteral("at-time"));
    tTimeParts tp;
    if (!time.isEmpty() && !ParseTimeText(ctx, time, tp))
        throw tUsageError(QStringLiteral("--at-time '%1' is not a time hour:minute[:second] (example: 14:30)").arg(time));
    // With no time given, the time parts go back to their defaults and the instant is marked as
    // time unknown.
    if (time.isEmpty())
        tp = tTimeParts{};
    const QString zone = AtZone(args, natal, date, time);
    const std::optional<int> zoneValue = ParseCliZone(zone);
    if (!zoneValue)
        throw tUsageError(QStringLiteral("--at-tz '%1' is not a zone (examples: +1, -3:30, 5:45, L)").arg(zone));
    // The natal place's longitude lets a local mean time zone such as "L" be resolved.
    d.target = InstantFromParts(*dp, tp, time.isEmpty(), *zoneValue, natal.place.lon);
    return d;
}

tCliComputed ComputeRequestedChart(const tChartOptions& natal, const tDerivedOptions& derived) {
    tCliComputed c;
    const tComputedChart natalChart =
        ComputeChart(natal.instant.jdUt, natal.place, natal.settings, natal.instant.timeUnknown);
    if (derived.mode == tChartMode::Natal) {
        c.chart = natalChart;
        c.jdUt = natal.instant.jdUt;
        c.timeUnknown = natal.instant.timeUnknown;
        return c;
    }
    tDerivedRequest r;
    r.mode = derived.mode;
    // The natal planet list is borrowed by pointer. natalChart must outlive the
    // ComputeDerivedChart call below, which it does because both are in this scope.
    r.natal = &natalChart.planets;
    r.natalJd = natal.instant.jdUt;
    r.targetJd = derived.target.jdUt;
    r.natalPlace = natal.place;
    c.derived = ComputeDerivedChart(r, natal.settings);
    // The derived chart is shown at the target moment. Its own progressed instant and arc stay
    // inside c.derived.
    c.chart = c.derived->chart;
    c.jdUt = derived.target.jdUt;
    c.timeUnknown = derived.target.timeUnknown;
    return c;
}

QString DerivedOptionsHelpText() {
    return QStringLiteral(
        "  --progressed     secondary progression of the chart to the moment --at\n"
        "  --transit-on-progression\n"
        "                   Sun to Mars progressed, the other bodies transiting at --at\n"
        "  --directed       solar-arc direction of the chart to the moment --at\n"
        "  --at D.M.Y, --at-time H:MM, --at-tz ZONE\n"
        "                   the moment of a derived chart, in the forms of --date,\n"
        "                   --time and --tz; the chart's place is its place. Without\n"
        "                   --at-tz the moment is read in the zone of --place then\n"
        "                   (its summer time too), else in the chart's own zone\n");
}

} // namespace ortolan::cli
