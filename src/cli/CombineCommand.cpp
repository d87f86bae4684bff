/*
 * Computes the two charts behind a composite or Davison chart and prints them. ReadChartPair
 * builds both chart option sets from the command line or chart files. ComputeCliComposite turns
 * them into planet lists, builds their composite and decides day or night. CompositeCommand prints
 * that composite's positions, and DavisonCommand prints the single combination moment and place of
 * the two charts. Both commands accept the same set of options and flags.
 */
#include "CombineCommand.h"

#include "ChartJson.h"
#include "DrawSetup.h"

#include "core/AngleMath.h"
#include "core/DateText.h"
#include "core/Ephemeris.h"
#include "core/TimeText.h"

#include <QJsonDocument>

#include <cmath>

namespace ortolan::cli {

// The partner options are the ordinary chart value options with "partner-" in front, for example
// "partner-date", plus the one extra name "partner-file".
std::set<QString> PartnerSourceOptions() {
    std::set<QString> names = ChartValueOptions(QStringLiteral("partner-"));
    names.insert(QStringLiteral("partner-file"));
    return names;
}

// Only one positional argument, the first chart's file, is allowed. A second one is rejected
// before any file is read.
tChartPair ReadChartPair(const tCliEnvironment& env, const tCliArgs& args) {
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional()[1]));
    tLangData lang;
    // The language data is loaded only so that chart files can be read. Option-built charts do not
    // use it.
    lang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    tChartPair pair;
    pair.one = args.Positional().isEmpty() ? ReadChartOptions(args)
                                           : ReadChartOptionsFromFile(args, args.Positional().first(), lang);
    if (args.Has(QStringLiteral("partner-file"))) {
        // A partner file and loose partner values would describe the same chart twice, so any
        // pairing of the two is refused.
        for (const char* name : {"partner-date", "partner-time", "partner-tz", "partner-lon", "partner-lat"})
            if (args.Has(QLatin1String(name)))
                throw tUsageError(QStringLiteral("--%1 cannot be given with --partner-file").arg(QLatin1String(name)));
        const QString path = args.Value(QStringLiteral("partner-file"));
        // The partner file is read with empty arguments, so no option from this command line can
        // override what the file holds.
        pair.two = ReadChartOptionsFromFile(tCliArgs({}, {}, {}), path, lang);
    } else {
        pair.two = ReadChartOptions(args, QStringLiteral("partner-"));
    }
    // Midpoints of two charts only mean something in one house system and zodiac.
    pair.two.settings = pair.one.settings;
    return pair;
}

// Both source charts are computed in full, because the composite is built from their planet lists.
tCliComposite ComputeCliComposite(const tChartPair& pair) {
    tCliComposite c;
    c.one = ComputeChart(pair.one.instant.jdUt, pair.one.place, pair.one.settings, pair.one.instant.timeUnknown);
    c.two = ComputeChart(pair.two.instant.jdUt, pair.two.place, pair.two.settings, pair.two.instant.timeUnknown);
    c.composite = ComputeComposite(c.one.planets, c.two.planets);
    // If either birth time is unknown, the composite counts as having no valid houses.
    c.timeUnknown = pair.one.instant.timeUnknown || pair.two.instant.timeUnknown;
    // The Sun above the horizon line of the composite wheel makes a day chart.
    const double wheelOffset = c.timeUnknown ? 0.0 : c.composite.cusps[1];
    // The Sun's distance from the ascendant is reduced into 0..360. Under 180 puts it in houses 1
    // to 6, below the horizon, which means night. For example, Sun 100 and ascendant 50 gives 50,
    // so night. Sun 250 and ascendant 40 gives 210, so day.
    c.night = ReduceMod(c.composite.planets[0].PlanetPos - wheelOffset + 360.0, 360.0) < 180.0;
    return c;
}

namespace {

// These are the value options both commands accept: chart values, partner sources, "ephe" and
// "aspects".
std::set<QString> CombineValueOptions() {
    std::set<QString> values = ChartValueOptions();
    const std::set<QString> partner = PartnerSourceOptions();
    values.insert(partner.begin(), partner.end());
    values.insert(QStringLiteral("ephe"));
    values.insert(QStringLiteral("aspects"));
    return values;
}

std::set<QString> CombineFlags() {
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("json"));
    return flags;
}

} // namespace

int CompositeCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    const tCliArgs args(rawArgs, CombineValueOptions(), CombineFlags());
    const tChartPair pair = ReadChartPair(env, args);
    const tAspectSwitches switches = ReadAspectSwitches(args);
    const tCliSession s = OpenSession(env, args, pair.one.settings.houseSystem);
    const tCliComposite c = ComputeCliComposite(pair);
    // The ephemeris is closed as soon as the charts are computed. Everything after this only
    // formats results.
    CloseEphemeris();

    const tChartList& list = c.composite.planets;
    // Only the Julian day of the combination moment is needed here, so zero coordinates are
    // passed.
    const double jd = CombinationMoment(pair.one.instant.jdUt, 0, 0, pair.two.instant.jdUt, 0, 0).jdUt;
    if (args.Has(QStringLiteral("json"))) {
        tChartJsonInput in;
        in.jdUt = jd;
        in.timeUnknown = c.timeUnknown;
        in.planets = &list;
        in.ascendant = list[kAscendantPos].PlanetPos;
        in.midheaven = list[kMidheavenPos].MCPos;
        in.night = c.night;
        in.switches = switches;
        WriteText(out, QString::fromUtf8(QJsonDocument(ChartJson(s, in)).toJson(QJsonDocument::Indented)));
        return 0;
    }
    QString text = QStringLiteral("Composite   %1 houses, %2 chart\n\n")
                       .arg(QString(QLatin1Char(HouseSystemLetter(pair.one.settings.houseSystem))),
                            c.night ? "night" : "day");
    for (const tPlanet& p : list) {
        // The midheaven keeps its longitude in MCPos. Every other body keeps it in PlanetPos.
        const double pos = p.PlanetNo == code::Midheaven ? p.MCPos : p.PlanetPos;
        text += QStringLiteral("%1 %2\n")
                    .arg(BodyName(s.lang, s.angles, p.PlanetNo), -16)
                    .arg(p.Valid ? QString::number(pos, 'f', 4) : QStringLiteral("not valid (no ephemeris data)"));
    }
    WriteText(out, text);
    return 0;
}

int DavisonCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    const tCliArgs args(rawArgs, CombineValueOptions(), CombineFlags());
    const tChartPair pair = ReadChartPair(env, args);
    const tCombination m = CombinationMoment(pair.one.instant.jdUt, pair.one.place.lon, pair.one.place.lat,
                                             pair.two.instant.jdUt, pair.two.place.lon, pair.two.place.lat);
    // The combination time is Universal Time in the Gregorian calendar.
    const tCalendarMoment cal = CalendarMoment(m.jdUt, true);
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    const QString date = FormatDateText(ctx, {cal.year, cal.month, cal.day, false, false}, false, false);
    const bool timeUnknown = pair.one.instant.timeUnknown || pair.two.instant.timeUnknown;
    // Minutes are truncated, not rounded. For example, cal.hour 14.755 gives hour 14 and minute
    // 45, and the seconds are dropped.
    const int hour = int(std::trunc(cal.hour));
    // If either chart's time is unknown, the time is left empty. The text output then prints
    // "unknown".
    const QString time = timeUnknown ? QString()
                                     : FormatTimeText(ctx, {hour, int(std::trunc((cal.hour - hour) * 60.0)), 0});
    if (args.Has(QStringLiteral("json"))) {
        const QJsonObject root{{"jd_ut", m.jdUt}, {"date", date}, {"time", time}, {"zone", "0"},
                               {"lon", m.lon},    {"lat", m.lat}};
        WriteText(out, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
        return 0;
    }
    WriteText(out, QStringLiteral("JD (UT) %1\ndate %2\ntime %3\nzone 0\nlongitude %4\nlatitude %5\n")
                       .arg(QString::number(m.jdUt, 'f', 6), date, time.isEmpty() ? QStringLiteral("unknown") : time,
                            QString::number(m.lon, 'f', 6), QString::number(m.lat, 'f', 6)));
    return 0;
}

} // namespace ortolan::cli
