/*
 * Finds the returns of a body to its natal longitude after a start date, then prints each return
 * chart as a table or as JSON, or saves the first one as a chart file. The natal chart comes from
 * a chart file or from the chart options. ReadReturnPlace picks the place of the returns: an atlas
 * place, fixed coordinates with a fixed zone, or the birth place. tCliReturnPlace then gives the
 * clock at each return's instant, and ReturnChartInput turns each return into chart texts. Every
 * option is checked before the session is opened, and the ephemeris is closed before the output is
 * written.
 */
#include "ReturnCommand.h"

#include "AafCommand.h"
#include "AtlasCommand.h"
#include "ChartCommand.h"
#include "ChartFileOutput.h"
#include "ChartJson.h"
#include "ChartOptions.h"
#include "CliDate.h"
#include "DrawSetup.h"

#include "atlas/ChartZone.h"
#include "atlas/ZoneReading.h"
#include "atlas/PlacesDatabase.h"
#include "core/CoordFileText.h"
#include "core/CoordText.h"
#include "core/Ephemeris.h"
#include "core/ZoneText.h"
#include "timeseries/ReturnChart.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan::cli {

namespace {

// These place options are registered as value options in their "return-" forms. With a chart file,
// their plain forms are renamed to those forms.
const char* const kPlaceOptions[] = {"place", "country", "lon", "lat", "tz"};

// A text context whose only set field is the canonical format settings. It is used for every
// coordinate and return text formatted in this file.
tTextContext Canonical() {
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    return ctx;
}

// With a chart file the plain place options name the return's place: they
// are read as their "--return-" forms.
QStringList PlaceOptionsAsReturnOptions(QStringList args) {
    // An argument equal to "--lon", or starting with "--lon=", gets "return-" inserted after the
    // two dashes. For example, "--lon=13.4" becomes "--return-lon=13.4". A value given as a
    // separate argument, such as "Berlin" after "--place", is left unchanged, and "--lonx" matches
    // neither form.
    for (QString& a : args)
        for (const char* n : kPlaceOptions) {
            const QString plain = QStringLiteral("--") + QLatin1String(n);
            if (a == plain || a.startsWith(plain + QLatin1Char('=')))
                a.insert(2, QStringLiteral("return-"));
        }
    return args;
}

// Only the first 19 short codes map to a body, with Lilith taken as mean. Any other code gives -1
// before the IsReturnBody check. The error message lists the accepted codes.
int ReadBody(const QString& text) {
    const int index = ShortCodeIndex(text.toLower());
    const int body = index >= 0 && index < 19 ? BodyCodeAt(index, tLilith::Mean) : -1;
    if (!IsReturnBody(body))
        throw tUsageError(QStringLiteral("--body '%1' is not one of So, Mo, Me, Ve, Ma, Ju, Sa, Ur, Ne, Pl, Ch")
                              .arg(Quoted(text)));
    return body;
}

// Gives the start of the search as a Julian day at 0:00: 1 January of --year, the --after date, or
// today. --after and --year exclude each other.
double ReadAfter(const tCliArgs& args) {
    if (args.Has(QStringLiteral("after")) && args.Has(QStringLiteral("year")))
        throw tUsageError(QStringLiteral("--after and --year cannot be given together"));
    if (args.Has(QStringLiteral("year"))) {
        bool ok = false;
        const int year = args.Value(QStringLiteral("year")).toInt(&ok);
        if (!ok || year < -5000 || year > 5000)
            throw tUsageError(QStringLiteral("--year '%1' is not a year").arg(Quoted(args.Value(QStringLiteral("year")))));
        // The calendar flag is set here, as it is for an --after date without a Julian mark.
        return JulianDay(year, 1, 1, 0.0, true);
    }
    if (!args.Has(QStringLiteral("after"))) {
        const QDate today = QDate::currentDate();
        return JulianDay(today.year(), today.month(), today.day(), 0.0, true);
    }
    const auto d = ParseCliDate(args.Value(QStringLiteral("after")));
    if (!d)
        throw tUsageError(QStringLiteral("--after '%1' is not a date day.month.year (example: 1.1.2027)")
                              .arg(Quoted(args.Value(QStringLiteral("after")))));
    return JulianDay(d->year, d->month, d->day, 0.0, !d->julianMark);
}

// Reads an integer option within the inclusive range low..high, or returns the fallback when the
// option is absent. A non-integer or out-of-range value throws. For example, --count 0 fails the
// range 1..1000.
int ReadInt(const tCliArgs& args, const QString& name, int fallback, int low, int high) {
    if (!args.Has(name))
        return fallback;
    bool ok = false;
    const int v = args.Value(name).toInt(&ok);
    if (!ok || v < low || v > high)
        throw tUsageError(QStringLiteral("--%1 '%2' is not a number from %3 to %4")
                              .arg(name, Quoted(args.Value(name))).arg(low).arg(high));
    return v;
}

// The place of the returns and how its clock is found: the atlas zone of
// the place, or a fixed zone.
struct tCliReturnPlace {
    // The place's coordinates and their texts, as shown in each return chart.
    tReturnPlace place;
    QString atlasDir, zoneCode;  // empty zone code: the fixed zone
    int fixedZone = 0;
    // With no zone code, only the fixed zone makes the clock. Otherwise the zone file is read
    // again on each call, so every return gets the zone's rules for its own instant. A zone file
    // that cannot be read fails at the first return that needs it.
    tReturnClock ClockAt(double jdUt) const {
        if (zoneCode.isEmpty())
            return ReturnClockOn({}, fixedZone, jdUt);
        const std::optional<tPlaceZoneFile> zone = ReadPlaceZone(atlasDir, zoneCode);
        if (!zone)
            throw tUsageError(QStringLiteral("the zone file of '%1' cannot be read").arg(zoneCode));
        return ReturnClockOn(ClockOfZone(zone, false), fixedZone, jdUt);
    }
};

// Parses a required coordinate option into signed degrees, and writes its canonical text into
// text.
double ReadCoord(const tCliArgs& args, const QString& name, bool isLongitude, QString& text) {
    const tCoordParts parts = ParseCoordFileText(args.Required(name), isLongitude);
    if (parts.kind == ckInvalid)
        throw tUsageError(QStringLiteral("--%1 '%2' is not a valid %3").arg(name, Quoted(args.Value(name)),
                                                                              isLongitude ? "longitude" : "latitude"));
    text = FormatCoordText(Canonical(), parts, kDegreeSign);
    return SignedDegrees(parts);
}

// Three cases in priority order. First, --return-place, which needs --return-country and excludes
// the coordinate and zone options. Second, any of --return-lon, --return-lat or --return-tz.
// Third, the birth place.
tCliReturnPlace ReadReturnPlace(const tCliEnvironment& env, const tCliArgs& args, const tChartInput& natal,
                                const tChartOptions& natalOptions) {
    tCliReturnPlace r;
    r.atlasDir = CliAtlasDir(env, args);
    const tTextContext ctx = Canonical();
    if (args.Has(QStringLiteral("return-place"))) {
        for (const char* n : {"return-lon", "return-lat", "return-tz"})
            if (args.Has(QLatin1String(n)))
                throw tUsageError(QStringLiteral("a place from the atlas and --lon, --lat or --tz exclude each other"));
        const QString country = args.Required(QStringLiteral("return-country")).toUpper();
        const QString name = args.Value(QStringLiteral("return-place"));
        QList<tPlaceRecord> places;
        QString error;
        if (!FindPlaces(r.atlasDir, country, name, places, error))
            throw tUsageError(error);
        // Only the first match is used. An empty result, or a first record marked invalid, is an
        // error.
        if (places.isEmpty() || !places.first().valid)
            throw tUsageError(QStringLiteral("no place '%1' in country %2").arg(name, country));
        const tPlaceRecord& p = places.first();
        r.place = {SelectedPlaceText(p, country), country, FormatCoordValue(ctx, p.lon, true, kDegreeSign, false),
                   FormatCoordValue(ctx, p.lat, false, kDegreeSign, false), p.lon, p.lat};
        // The atlas zone code makes ClockAt follow the zone's rules at each return.
        r.zoneCode = ZoneCodeOf(p, country);
        return r;
    }
    // Any one of the three options opens this case, and Required then demands all three. For
    // example, --return-lon alone fails on the missing --return-lat.
    if (args.Has(QStringLiteral("return-lon")) || args.Has(QStringLiteral("return-lat")) ||
        args.Has(QStringLiteral("return-tz"))) {
        r.place.lon = ReadCoord(args, QStringLiteral("return-lon"), true, r.place.lonText);
        r.place.lat = ReadCoord(args, QStringLiteral("return-lat"), false, r.place.latText);
        const auto zone = ParseCliZone(args.Required(QStringLiteral("return-tz")));
        if (!zone)
            throw tUsageError(QStringLiteral("--tz '%1' is not a zone (examples: +1, -3:30, L)")
                                  .arg(Quoted(args.Value(QStringLiteral("return-tz")))));
        r.fixedZone = *zone;
        return r;
    }
    // The birth place, with its zone's rules when the atlas knows the place.
    r.place = {natal.place, natal.country, natal.lon, natal.lat, natalOptions.place.lon, natalOptions.place.lat};
    // The natal zone is kept as the fixed zone even when the atlas zone is found below, because
    // ReturnClockOn receives both.
    r.fixedZone = natalOptions.instant.iTZ;
    // The atlas is searched by country, place name and natal coordinates. When nothing is found,
    // the zone code stays empty and the natal zone alone gives the clock.
    if (const auto zone = FindPlaceZone(r.atlasDir, natal.country, natal.place, r.place.lon, r.place.lat))
        r.zoneCode = zone->zoneCode;
    return r;
}

} // namespace

int RunReturnCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    std::set<QString> values = ChartValueOptions();
    for (const char* n : {"ephe", "aspects", "o", "name", "body", "after", "year", "count", "offset"})
        values.insert(QLatin1String(n));
    for (const char* n : kPlaceOptions)
        values.insert(QStringLiteral("return-") + QLatin1String(n));
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("json"));
    // A chart file given: the plain place options are the return's place.
    const bool fromFile = !tCliArgs(rawArgs, values, flags).Positional().isEmpty();
    // The arguments are parsed a second time, with the plain place options renamed only when the
    // first parse found a chart file.
    const tCliArgs args(fromFile ? PlaceOptionsAsReturnOptions(rawArgs) : rawArgs, values, flags);
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional()[1]));

    // The language file from the program directory serves both for reading a chart file and for
    // writing one with -o.
    tLangData fileLang;
    fileLang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    tChartOptions natal;
    tChartInput natalInput;
    // From a file, both the options and the chart texts come from the file. Otherwise the texts
    // are built from the options, with the name defaulting to "Chart".
    if (!args.Positional().isEmpty()) {
        const QString path = args.Positional().first();
        natal = ReadChartOptionsFromFile(args, path, fileLang);
        natalInput = ReadCliChartFile(path, fileLang).input;
    } else {
        natal = ReadChartOptions(args);
        const tTextContext ctx = Canonical();
        natalInput.person = args.Value(QStringLiteral("name"), QStringLiteral("Chart"));
        natalInput.place = args.Value(QStringLiteral("place"));
        natalInput.country = args.Value(QStringLiteral("country")).toUpper();
        natalInput.lon = FormatCoordValue(ctx, natal.place.lon, true, kDegreeSign, false);
        natalInput.lat = FormatCoordValue(ctx, natal.place.lat, false, kDegreeSign, false);
    }

    tReturnRequest rq;
    rq.body = ReadBody(args.Required(QStringLiteral("body")));
    rq.natalJd = natal.instant.jdUt;
    // The range check and the modulo check together allow only 0, 90, 180 and 270. For example, 45
    // passes the range but fails the modulo. A non-zero offset is then limited to the Sun and the
    // Moon.
    rq.offset = ReadInt(args, QStringLiteral("offset"), 0, 0, 270);
    if (int(rq.offset) % 90 != 0)
        throw tUsageError(QStringLiteral("--offset must be 0, 90, 180 or 270"));
    if (rq.offset != 0 && rq.body != code::Sun && rq.body != code::Moon)
        throw tUsageError(QStringLiteral("--offset (half and quarter returns) is for the Sun and the Moon"));
    // The speed flag is always set; the sidereal flag is added when the natal chart is sidereal.
    rq.iFlag = kSpeedFlag | (natal.settings.sidereal ? kSiderealFlag : 0);
    const double after = ReadAfter(args);
    const int count = ReadInt(args, QStringLiteral("count"), 1, 1, 1000);
    const tAspectSwitches switches = ReadAspectSwitches(args);
    // The place is read, and its atlas lookups done, before the session opens, so a bad place
    // option fails first.
    const tCliReturnPlace place = ReadReturnPlace(env, args, natalInput, natal);

    const tCliSession s = OpenSession(env, args, natal.settings.houseSystem);
    // The natal longitude is required before any search, and it is reported as "natal_lon" in the
    // JSON.
    const auto natalLon = NatalReturnLongitude(rq);
    if (!natalLon)
        throw tUsageError(QStringLiteral("the ephemeris cannot give the natal position of %1")
                              .arg(BodyShortCode(rq.body)));
    // Up to count returns are found after the start day. An empty result is reported as lying
    // outside the ephemeris years.
    const std::vector<tReturn> returns = FindReturnsAfter(rq, after, count);
    if (returns.empty())
        throw tUsageError(QStringLiteral("no return within the years the ephemeris covers"));

    const tTextContext ctx = Canonical();
    const tReturnTexts texts = ReturnTextsOf(s.lang, s.angles);
    QJsonArray jsonReturns;
    QString text;
    for (size_t i = 0; i < returns.size(); ++i) {
        const tReturn& r = returns[i];
        // The clock is taken per return, so each return gets the offset its zone has at that
        // instant.
        const tReturnClock clock = place.ClockAt(r.jdUt);
        const tChartInput input = ReturnChartInput(ctx, texts, rq, r, place.place, clock, natalInput.person);
        tCliComputed computed;
        computed.jdUt = r.jdUt;
        // Each chart is computed at the return instant and at the return place, with the natal
        // settings.
        computed.chart = ComputeChart(r.jdUt, {place.place.lon, place.place.lat}, natal.settings, false);
        // With -o, only the first return is used. The loop returns here, so --json, --count and
        // the remaining returns give no output. The chart file holds the computed planets and the
        // natal house system.
        if (i == 0 && args.Has(QStringLiteral("o"))) {
            CloseEphemeris();
            WriteChartFile(args.Value(QStringLiteral("o")), input, {}, computed.chart.planets,
                           natal.settings.houseSystem, fileLang);
            WriteText(out, QStringLiteral("%1 written\n").arg(args.Value(QStringLiteral("o"))));
            return 0;
        }
        if (args.Has(QStringLiteral("json"))) {
            tChartJsonInput in;
            in.jdUt = r.jdUt;
            in.planets = &computed.chart.planets;
            // The first two ascmc entries are passed as the ascendant and the midheaven.
            in.ascendant = computed.chart.houses.ascmc[0];
            in.midheaven = computed.chart.houses.ascmc[1];
            in.night = computed.chart.night;
            in.switches = switches;
            // Both the requested house system letter and the one the computed houses report are
            // written, so a difference between them is visible.
            in.houseSystem = QString(QLatin1Char(HouseSystemLetter(natal.settings.houseSystem)));
            in.houseSystemUsed =
                QString(QLatin1Char(UsedHouseSystemLetter(natal.settings.houseSystem, computed.chart.houses)));
            QJsonObject o = ChartJson(s, in);
            // Pass, passes and direction tell apart the returns made in separate passes of the
            // body around a station.
            o.insert(QStringLiteral("pass"), r.pass);
            o.insert(QStringLiteral("passes"), r.passes);
            o.insert(QStringLiteral("direction"), r.direction);
            o.insert(QStringLiteral("name"), input.person);
            o.insert(QStringLiteral("date"), input.date);
            o.insert(QStringLiteral("time"), input.time);
            o.insert(QStringLiteral("zone"), input.tz);
            o.insert(QStringLiteral("zone_name"), input.tzname);
            o.insert(QStringLiteral("dst"), input.dstState);
            o.insert(QStringLiteral("zone_from_atlas"), clock.fromAtlas);
            o.insert(QStringLiteral("place"), input.place);
            o.insert(QStringLiteral("country"), input.country);
            o.insert(QStringLiteral("lon"), place.place.lon);
            o.insert(QStringLiteral("lat"), place.place.lat);
            jsonReturns.append(o);
        } else {
            // A header line follows the name. It holds the date, the time and the zone, with the
            // zone name in parentheses only when it is non-empty, then the place and country only
            // when the place is non-empty, then the coordinate texts.
            text += QStringLiteral("%1\n%2 %3 zone %4%5%6  %7 %8\n")
                        .arg(input.person, input.date, input.time, input.tz,
                             input.tzname.isEmpty() ? QString() : " (" + input.tzname + ")",
                             input.place.isEmpty() ? QString() : "  " + input.place + " " + input.country,
                             input.lon, input.lat);
            text += ChartTableText(s, natal, computed) + QStringLiteral("\n");
        }
    }
    // Without -o, the ephemeris is closed only after every return chart is computed.
    CloseEphemeris();
    // The JSON root replaces any table text and wraps the per-return objects with the body code,
    // natal longitude, offset and zodiac.
    if (args.Has(QStringLiteral("json"))) {
        const QJsonObject root{{"body", BodyShortCode(rq.body)},
                               {"natal_lon", *natalLon},
                               {"offset", rq.offset},
                               {"sidereal", natal.settings.sidereal},
                               {"returns", jsonReturns}};
        text = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
    }
    WriteText(out, text);
    return 0;
}

QString ReturnHelpText() {
    return QStringLiteral(
        "  return [FILE.aaf] --body So|Mo|Me|Ve|Ma|Ju|Sa|Ur|Ne|Pl|Ch [--after D.M.Y | --year Y]\n"
        "                   [--count N] [--offset 90|180|270] [--sidereal] [--json] [-o FILE.aaf]\n"
        "                   the return charts of a body to its natal longitude after a\n"
        "                   date (0:00 UT; default today) or from 1 January of a year,\n"
        "                   each pass around a station its own return; the natal chart\n"
        "                   from a chart file or the chart options. The place is the\n"
        "                   birth place (with its zone's rules when the atlas knows it),\n"
        "                   or with a chart file --place NAME --country CC (atlas) or\n"
        "                   --lon, --lat, --tz (a fixed zone); without one the same as\n"
        "                   --return-place, --return-country, --return-lon, ...\n"
        "                   --offset: half and quarter returns of the Sun and the Moon;\n"
        "                   -o saves the first return as a chart file\n");
}

} // namespace ortolan::cli
