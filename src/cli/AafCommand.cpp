/*
 * Reads a chart file the way the program would and prints what was understood, either as labelled
 * text rows or as one JSON object. ReadCliChartFile loads the lines. ReadCliChartLines cuts a
 * multi-chart file down to its first chart, then runs ReadAAF with canonical format settings. The
 * reader's code, messages and conversion error are kept in a tCliChartFile. AafCommand prints that
 * reading first and only then refuses an incomplete file. After that it rebuilds the chart options
 * from the file and checks that the Sun can be computed at the chart's instant, so aaf refuses
 * what chart would.
 */
#include "AafCommand.h"

#include "ChartOptions.h"
#include "CliSession.h"

#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"

#include "core/ConversionError.h"
#include "files/AafFile.h"
#include "files/AafReader.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan::cli {

namespace {

// The chart kind index 0..4 picks one of these codes; an index outside that range prints as an
// empty kind in both the text and the JSON output.
const char* const kKinds[] = {"m", "w", "o", "e", "k"};

// Canonical format settings make dates, times and zones read and print in fixed forms, whatever a
// user's own settings are.
tTextContext CanonicalContext() {
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    return ctx;
}

// Kept relocation places and stored events become arrays of objects; each event's lines go in as a
// string array.
QJsonObject Json(const tCliChartFile& f) {
    const tChartInput& in = f.input;
    QJsonArray places;
    for (const tRelocPlace& p : f.collections.places)
        places.append(QJsonObject{{"place", p.place}, {"country", p.country}, {"lon", p.lon}, {"lat", p.lat}});
    QJsonArray events;
    for (const tStoredEvent& e : f.collections.events)
        events.append(QJsonObject{{"name", e.name}, {"lines", QJsonArray::fromStringList(e.lines)}});
    return {{"result", f.result},
            {"messages", QJsonArray::fromStringList(f.messages)},
            {"person", in.person},
            {"kind", in.kind >= 0 && in.kind < 5 ? kKinds[in.kind] : ""},
            {"date", in.date},
            {"time", in.time},
            {"zone", in.tz},
            {"dst", in.dstState},
            {"place", in.place},
            {"country", in.country},
            {"lon", in.lon},
            {"lat", in.lat},
            {"zone_name", in.tzname},
            {"source", in.source},
            {"note", in.via},
            {"comment", in.comment},
            {"places", places},
            {"events", events}};
}

QString Text(const tCliChartFile& f) {
    const tChartInput& in = f.input;
    QString t;
    // The label is left-aligned in 12 characters, then a space and the value, so "Date" gives
    // "Date         12.3.1950".
    const auto row = [&](const char* label, const QString& value) {
        t += QStringLiteral("%1 %2\n").arg(QLatin1String(label), -12).arg(value);
    };
    row("Result", QString::number(f.result));
    for (const QString& m : f.messages)
        row("Message", m);
    row("Person", in.person);
    row("Kind", in.kind >= 0 && in.kind < 5 ? QLatin1String(kKinds[in.kind]) : QString());
    row("Date", in.date);
    // An empty time means the birth time is unknown and prints as "unknown".
    row("Time", in.time.isEmpty() ? QStringLiteral("unknown") : in.time);
    row("Zone", in.tz);
    row("DST", QString::number(in.dstState));
    row("Place", in.place);
    row("Country", in.country);
    row("Longitude", in.lon);
    row("Latitude", in.lat);
    row("Zone name", in.tzname);
    row("Source", QString::number(in.source));
    row("Note", in.via);
    // Each CRLF in the comment becomes a newline plus 13 spaces (12 for the label and 1
    // separator), so continuation lines start under the value column.
    row("Comment", QString(in.comment).replace(QLatin1String("\r\n"), QLatin1String("\n             ")));
    for (const tRelocPlace& p : f.collections.places)
        row("Place kept", p.place + " (" + p.country + ") " + p.lon + " " + p.lat);
    for (const tStoredEvent& e : f.collections.events)
        row("Event", e.name);
    return t;
}

} // namespace

tCliChartFile ReadCliChartFile(const QString& path, const tLangData& lang) {
    QString reason;
    const auto lines = ReadAafLines(path, &reason);
    if (!lines)
        throw tUsageError(QStringLiteral("cannot read the chart file '%1': %2").arg(Quoted(path), reason));
    return ReadCliChartLines(*lines, lang);
}

tCliChartFile ReadCliChartLines(QStringList lines, const tLangData& lang) {
    // A file of several charts (a return series) is read as its first chart:
    // the reader takes records up to the end of the text, so the later
    // charts' zone names, comments and places would land on the first.
    bool chartSeen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains(QLatin1String("#A93:")))
            continue;
        if (chartSeen) {
            lines.resize(i);
            break;
        }
        chartSeen = true;
    }
    tCliChartFile f;
    // ReadAAF fills the input and collections in place; its result code, messages and conversion
    // error are copied alongside.
    const tAafReadResult r = ReadAAF(lines, f.input, f.collections, CanonicalContext(), lang);
    f.result = r.code;
    f.messages = r.messages;
    f.conversionError = r.conversionError;
    return f;
}

QString tCliChartFile::Problem(const QString& path) const {
    // A conversion error is named in preference to the result code, because it says which field
    // stopped the reading.
    if (!conversionError.isEmpty())
        return QStringLiteral("'%1': %2").arg(path, conversionError);
    return QStringLiteral("'%1' is not a complete chart file (reader result %2)").arg(path).arg(result);
}

int AafCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    const tCliArgs args(rawArgs, {}, {"json"});
    if (args.Positional().size() != 1)
        throw tUsageError(QStringLiteral("aaf needs exactly one chart file"));
    tLangData lang;
    tDirectories dirs = BaseDirectories(env.programDir);
    lang.LoadLangFile(dirs.CurrDir + "res.lng");
    const QString path = args.Positional().first();
    const tCliChartFile f = ReadCliChartFile(path, lang);
    // The reading is written out before the completeness check, so even a refused file shows what
    // was understood.
    WriteText(out, args.Has(QStringLiteral("json")) ? QString::fromUtf8(QJsonDocument(Json(f)).toJson()) : Text(f));
    if (!f.Complete())
        throw tUsageError(f.Problem(path));
    // What chart would refuse for this file, aaf refuses too.
    const tChartOptions o = ReadChartOptionsFromFile(args, path, lang);
    const tCliSession session = OpenSession(env, args, o.settings.houseSystem);
    tPlanet sun;
    // Only Valid is set on this planet: it records whether a Sun longitude came back for the
    // chart's UT Julian day with the chart's flags.
    sun.Valid = BodyLongitude(o.instant.jdUt, code::Sun, ortolan::ChartFlags(o.settings)).has_value();
    CloseEphemeris();
    RequireComputableChart(session, sun);
    return 0;
}

} // namespace ortolan::cli
