/*
 * Turns a chart's input texts into a chart file and writes it. InputOfOptions formats options into
 * the canonical texts the chart-file writer takes. WriteChartFile first reports, on standard
 * error, any text the format will alter. It then serialises the chart with WriteAAF and checks
 * that every field reads back the same. It writes the file only when that check passes, and
 * otherwise throws tOutputError.
 */
#include "ChartFileOutput.h"

#include "core/CoordFileText.h"
#include "core/CoordText.h"
#include "core/DateText.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"
#include "files/AafFile.h"
#include "files/AafStorable.h"
#include "files/AafWriter.h"

#include <cstdio>

namespace ortolan::cli {

namespace {

// Formatting, writing and the read-back check all use this one canonical context, so the written
// text and the re-read text agree.
tTextContext Canonical() {
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    return ctx;
}

} // namespace

tChartInput InputOfOptions(const tCliArgs& args, const tChartOptions& o, const QString& name) {
    const tTextContext ctx = Canonical();
    const tInstant& t = o.instant;
    tChartInput in;
    in.person = name;
    in.kind = 0;
    in.date = FormatDateText(ctx, {t.iyear, t.imonth, t.iday, false, t.gregflag == 0}, false, false);
    // An unknown time is written as an empty time text.
    in.time = t.timeUnknown ? QString() : FormatTimeText(ctx, {t.ihour, t.imin, t.isec});
    in.tz = FormatZoneText(t.iTZ);
    // With --place, the coordinates are formatted from the atlas's decimal values. Otherwise the
    // typed --lon and --lat texts are parsed and formatted again.
    if (args.Has(QStringLiteral("place"))) {
        // The atlas's place: its name, country, coordinates and the zone in force then.
        in.place = o.placeName;
        // The country code is stored in upper case.
        in.country = o.country.toUpper();
        in.tzname = o.zoneName;
        in.dstState = o.dstState;
        in.lon = FormatCoordValue(ctx, o.place.lon, true, kDegreeSign, false);
        in.lat = FormatCoordValue(ctx, o.place.lat, false, kDegreeSign, false);
        return in;
    }
    in.lon = FormatCoordText(ctx, ParseCoordFileText(args.Value(QStringLiteral("lon")), true), kDegreeSign);
    in.lat = FormatCoordText(ctx, ParseCoordFileText(args.Value(QStringLiteral("lat")), false), kDegreeSign);
    return in;
}

void WriteChartFile(const QString& path, const tChartInput& input, const tChartCollections& collections,
                    const tChartList& planets, int houseSystem, const tLangData& lang) {
    // Texts the file cannot hold as given are named before anything is written.
    const tAafStorable storable = AafStorable(input, &collections);
    // A changed text is reported, but it does not stop the file from being written.
    for (const tAafStoredText& c : storable.changes)
        std::fprintf(stderr, "ortolan-cli: the chart file cannot hold %s \"%s\" as given; it writes \"%s\"\n",
                     qPrintable(LangText(lang, c.fieldKey).toLower()), c.typed.toUtf8().constData(),
                     c.written.toUtf8().constData());
    QStringList lines{AafHeaderLine()};
    WriteAAF(lines, false, {&input, &planets, &collections, houseSystem}, Canonical(), lang);
    // The check compares against storable.input, which holds the texts as they will be written. So
    // the changes reported above do not count as differences.
    const QStringList differing =
        AafFieldsReadDifferently(lines, storable.input, &storable.collections, Canonical(), lang);
    if (!differing.isEmpty()) {
        QStringList labels;
        for (const QString& key : differing)
            labels << LangText(lang, key);
        throw tOutputError(QStringLiteral("not written: '%1' would not read back the same in %2")
                               .arg(Quoted(path), labels.join(QStringLiteral(", "))));
    }
    // An empty failure text means the lines were written.
    const QString failure = WriteAafLines(path, lines);
    if (!failure.isEmpty())
        throw tOutputError(QStringLiteral("cannot write '%1': %2").arg(Quoted(path), failure));
}

} // namespace ortolan::cli
