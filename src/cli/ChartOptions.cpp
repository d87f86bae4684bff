/*
 * Reads a chart's date, time, zone, place and settings into tChartOptions, either from
 * command-line options or from a chart file's texts. ChartValueOptions and ChartFlags name the
 * accepted options, putting a prefix before every name except atlas. ReadChartOptions takes a
 * date, an optional time, and either an atlas place or --tz, --lon and --lat. ChartOptionsOfFile
 * takes the same from a file. Both end with ReadSettings for the house system, zodiac and Lilith.
 * Bad values throw tUsageError, with an example where one helps.
 */
#include "ChartOptions.h"

#include "AafCommand.h"
#include "CliDate.h"
#include "AtlasCommand.h"

#include <QCoreApplication>

#include "core/ConversionError.h"
#include "core/CoordText.h"
#include "core/CoordFileText.h"
#include "core/DateText.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"

namespace ortolan::cli {

std::set<QString> ChartValueOptions(const QString& prefix) {
    std::set<QString> names;
    for (const char* n : {"date", "time", "tz", "lon", "lat", "house", "lilith", "place", "country", "overlap"})
        names.insert(prefix + QLatin1String(n));
    // atlas carries no prefix, so one atlas folder serves every prefix.
    names.insert(QStringLiteral("atlas"));
    return names;
}

std::set<QString> ChartFlags(const QString& prefix) { return {prefix + "sidereal"}; }

namespace {

// Text that does not parse as a coordinate is a usage error. Any other text becomes signed decimal
// degrees.
double ReadCoordinate(const tCliArgs& args, const QString& name, bool isLongitude) {
    const QString text = args.Required(name);
    const tCoordParts parts = ParseCoordFileText(text, isLongitude);
    if (parts.kind == ckInvalid)
        throw tUsageError(QStringLiteral("--%1 '%2' is not a valid %3 (example: %4)")
                              .arg(name, Quoted(text), isLongitude ? "longitude" : "latitude",
                                   isLongitude ? "13e24 or 73w59:30" : "52n31 or 33s52"));
    return SignedDegrees(parts);
}

// The position in "PKRCOE" is the house-system number, so P gives 0 and E gives 5. The size check
// also rejects multi-letter values such as "PK", which indexOf would find at 0.
int ReadHouseSystem(const QString& value) {
    const int index = QStringLiteral("PKRCOE").indexOf(value.toUpper());
    if (value.size() != 1 || index < 0)
        throw tUsageError(QStringLiteral("--house '%1' is not one of P, K, R, C, O, E").arg(value));
    return index;
}

} // namespace

namespace {

// The house system defaults to P and Lilith to mean. Any Lilith text other than mean or
// interpolated is refused.
tChartSettings ReadSettings(const tCliArgs& args, const QString& prefix) {
    tChartSettings settings;
    settings.houseSystem = ReadHouseSystem(args.Value(prefix + "house", QStringLiteral("P")));
    settings.sidereal = args.Has(prefix + "sidereal");
    const QString lilith = args.Value(prefix + "lilith", QStringLiteral("mean"));
    if (lilith == QLatin1String("mean"))
        settings.lilith = tLilith::Mean;
    else if (lilith == QLatin1String("interpolated"))
        settings.lilith = tLilith::Interpolated;
    else
        throw tUsageError(QStringLiteral("--%1lilith '%2' is not mean or interpolated").arg(prefix, lilith));
    return settings;
}

} // namespace

tChartSettings ReadChartSettings(const tCliArgs& args, const QString& prefix) { return ReadSettings(args, prefix); }

// A chart file supplies these five values, so giving them as options too is refused. Settings
// options such as --house still apply.
tChartOptions ReadChartOptionsFromFile(const tCliArgs& args, const QString& path, const tLangData& lang) {
    for (const char* name : {"date", "time", "tz", "lon", "lat"})
        if (args.Has(QLatin1String(name)))
            throw tUsageError(QStringLiteral("--%1 cannot be given with a chart file").arg(QLatin1String(name)));
    return ChartOptionsOfFile(args, ReadCliChartFile(path, lang), path);
}

// An incomplete file is refused with its own problem text. Only a zone conversion error is turned
// into a usage error that names the file and the zone.
tChartOptions ChartOptionsOfFile(const tCliArgs& args, const tCliChartFile& file, const QString& path) {
    if (!file.Complete())
        throw tUsageError(file.Problem(path));
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    tChartOptions o;
    // The file's coordinates are parsed in the canonical format, and the longitude is passed on
    // for local mean time.
    const tLonLat place = ParseLonLat(ctx, file.input.lon, file.input.lat, kDegreeSign);
    o.place = {place.lon, place.lat};
    try {
        o.instant = ReadInstant(ctx, file.input.date, file.input.time, file.input.tz, place.lon);
    } catch (const tConversionError&) {
        throw tUsageError(QStringLiteral("'%1': the zone '%2' is not valid").arg(path, file.input.tz));
    }
    o.settings = ReadSettings(args, QString());
    o.placeName = file.input.place;
    o.country = file.input.country;
    // A chart file keeps the zone text as it was typed (or taken): the same source as --tz.
    o.zoneSource = o.instant.iTZ == kLocalMeanTime ? QStringLiteral("local mean time") : QStringLiteral("typed");
    return o;
}

tChartOptions ReadChartOptions(const tCliArgs& args, const QString& prefix) {
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();

    tChartOptions o;
    const QString dateName = prefix + "date";
    const QString date = args.Required(dateName);
    const std::optional<tDateParts> d = ParseCliDate(date);
    if (!d)
        throw tUsageError(QStringLiteral("--%1 '%2' is not a date day.month.year (example: 12.3.1950, "
                                         "5.4.1550j, 15.3.-43j)").arg(dateName, Quoted(date)));

    const QString timeName = prefix + "time";
    // The time may be left out. Empty text gives default time parts, and InstantFromParts is told
    // the time is unknown.
    const QString time = args.Value(timeName);
    tTimeParts t;
    if (!time.isEmpty() && !ParseTimeText(ctx, time, t))
        throw tUsageError(QStringLiteral("--%1 '%2' is not a time hour:minute[:second] (example: 14:30)")
                              .arg(timeName, Quoted(time)));
    if (time.isEmpty())
        t = tTimeParts{};

    // The atlas branch takes the place, coordinates and zone from the lookup. It passes the raw
    // date and time texts and the --overlap answer for the repeated hour.
    if (args.Has(prefix + "place")) {
        // The place, its coordinates and its zone at the chart's moment from the atlas.
        for (const char* n : {"tz", "lon", "lat"})
            if (args.Has(prefix + QLatin1String(n)))
                throw tUsageError(QStringLiteral("--%1%2 cannot be given with --%1place").arg(prefix, QLatin1String(n)));
        const QString atlasDir = CliAtlasDir(tCliEnvironment{QCoreApplication::applicationDirPath()}, args);
        const tPlaceZone pz = LookUpPlaceZone(atlasDir, args.Required(prefix + "country"), args.Value(prefix + "place"),
                                              date, time, args.Value(prefix + "overlap"));
        o.place.lon = pz.place.lon;
        o.place.lat = pz.place.lat;
        o.instant = InstantFromParts(*d, t, time.isEmpty(), ParseZoneText(pz.zoneText), o.place.lon);
        o.atlasZone = pz.zoneText;
        o.placeName = pz.place.name;
        o.country = args.Required(prefix + "country");
        o.zoneSource = o.instant.iTZ == kLocalMeanTime ? QStringLiteral("local mean time") : QStringLiteral("atlas");
        o.zoneCode = pz.zoneCode;
        o.zoneNote = pz.note;
        // The atlas DST text "0:30" is stored as 3. Any other text is parsed as an integer, so "1"
        // gives 1, and non-numeric text gives 0 under QString::toInt.
        o.dstState = pz.dst == QLatin1String("0:30") ? 3 : pz.dst.toInt();
        o.zoneName = pz.zoneName;
        o.settings = ReadSettings(args, prefix);
        return o;
    }

    const QString zoneName = prefix + "tz";
    const QString zone = args.Required(zoneName);
    // ParseCliZone returns nothing for text it cannot read, and that becomes the usage error
    // below.
    const std::optional<int> zoneValue = ParseCliZone(zone);
    if (!zoneValue)
        throw tUsageError(QStringLiteral("--%1 '%2' is not a zone of at most 15:59 hours (examples: +1, -3:30, "
                                         "5:45, L)").arg(zoneName, Quoted(zone)));

    // The longitude is read before the instant is built, because local mean time depends on it.
    o.place.lon = ReadCoordinate(args, prefix + "lon", true);
    o.place.lat = ReadCoordinate(args, prefix + "lat", false);
    o.instant = InstantFromParts(*d, t, time.isEmpty(), *zoneValue, o.place.lon);
    o.zoneSource = *zoneValue == kLocalMeanTime ? QStringLiteral("local mean time") : QStringLiteral("typed");

    o.settings = ReadSettings(args, prefix);
    return o;
}

// The help for the chart options, shared by every command that reads them.
QString ChartOptionsHelpText() {
    return QStringLiteral(
        "  --date D.M.Y     date, day.month.year; astronomical years (0 = 1 BC);\n"
        "                   a date before 15.10.1582 is Julian as in the window\n"
        "                   (5.4.1550 = 5.4.1550j); a trailing g forces the\n"
        "                   Gregorian calendar (5.4.1550g)\n"
        "  --time H:MM[:SS] local clock time; leave out for an unknown time (12:00)\n"
        "  --tz ZONE        offset from UT in force: +1, -3:30, 5:45, or L for\n"
        "                   local mean time\n"
        "  --lon DDeMM      longitude, e or w: 13e24, 73w59:30\n"
        "  --lat DDnMM      latitude, n or s: 52n31, 33s52\n"
        "  --place NAME --country CC\n"
        "                   instead of --lon, --lat and --tz: the first place of the\n"
        "                   atlas matching NAME and its zone at the chart's moment;\n"
        "                   --overlap yes|no answers the repeated hour at the end of\n"
        "                   summer time (--atlas DIR: another atlas folder)\n"
        "  --house X        house system: P Placidus (default), K Koch,\n"
        "                   R Regiomontanus, C Campanus, O Porphyry, E equal\n"
        "  --sidereal       sidereal zodiac (the ephemeris's default ayanamsa)\n"
        "  --lilith MODE    mean (default) or interpolated apogee\n");
}

} // namespace ortolan::cli
