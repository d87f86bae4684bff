/*
 * Implements the atlas and zone commands, plus LookUpPlaceZone for commands that name a place.
 * atlas lists the places of a country that match a name, with region, coordinates and zone code.
 * zone evaluates an atlas zone code at a local date and time and reports offset, summer time, zone
 * name and notes. Both find the atlas folder through CliAtlasDir. Dates and times are parsed in
 * canonical forms into a local moment. The repeated-hour question is answered from --overlap: zone
 * notes the default answer when none was given, while LookUpPlaceZone refuses.
 */
#include "AtlasCommand.h"

#include "CliDate.h"

#include "atlas/AtlasLookup.h"

#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan::cli {

namespace {

tTextContext CanonicalContext()
{
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    return ctx;
}

// Only empty, "yes" and "no" are accepted. The returned callback ignores both of its arguments and
// answers true only for "yes", so an empty value answers false (after the change).
tOverlapQuestion OverlapAnswer(const QString& overlap)
{
    if (!overlap.isEmpty() && overlap != QLatin1String("yes") && overlap != QLatin1String("no"))
        throw tUsageError(QStringLiteral("--overlap '%1' is not yes or no").arg(overlap));
    return [overlap](const QString&, const QString&) { return overlap == QLatin1String("yes"); };
}

// The zone is asked for the chart's own moment: the year as written, as the
// chart reads it, never moved into a century window ("1.7.45" is the year 45).
tLocalMoment ReadMoment(const QString& date, const QString& time)
{
    const std::optional<tDateParts> d = ParseCliDate(date);
    if (!d)
        throw tUsageError(QStringLiteral("--date '%1' is not a date day.month.year").arg(Quoted(date)));
    tTimeParts t;
    // An empty time is allowed and leaves the time parts default-constructed; only a non-empty
    // time must parse as hour:minute.
    if (!time.isEmpty() && !ParseTimeText(CanonicalContext(), time, t))
        throw tUsageError(QStringLiteral("--time '%1' is not a time hour:minute").arg(Quoted(time)));
    return ZoneMomentFromParts(*d, t);
}

QString SkippedHourNote()
{
    return QStringLiteral("the time lies in the skipped hour at the start of summer time (the clocks "
                          "were put forward across it): read as summer time, as after the change");
}

// Offsets are hhmm integers: -530 gives "-5:30" and 100 gives "+1:00". Hours are a / 100 and
// minutes are a % 100, padded to two digits; local mean time prints as "L".
QString OffsetText(int offset)
{
    if (offset == kLocalMeanTime)
        return QStringLiteral("L");
    const int a = std::abs(offset);
    return QStringLiteral("%1%2:%3").arg(offset < 0 ? "-" : "+").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString CliAtlasDir(const tCliEnvironment& env, const tCliArgs& args)
{
    // An explicit --atlas wins. Otherwise dirs.ini is read over the base directories, and its
    // atlas folder is used.
    if (args.Has(QStringLiteral("atlas")))
        return args.Value(QStringLiteral("atlas"));
    tDirectories dirs = BaseDirectories(env.programDir);
    ReadDirsIni(dirs);
    return dirs.AtlasDir;
}

int RunAtlasCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out)
{
    const tCliArgs args(rawArgs, {QStringLiteral("atlas")}, {QStringLiteral("json")});
    // Exactly two arguments are needed. The country code is upper-cased, so "de" and "DE" find the
    // same places.
    if (args.Positional().size() != 2)
        throw tUsageError(QStringLiteral("atlas needs a country code and a name (example: atlas DE München)"));
    const QString country = args.Positional()[0].toUpper();
    const QString dir = CliAtlasDir(env, args);
    QList<tPlaceRecord> places;
    QString error;
    // A false return is a lookup failure, and its text becomes the usage error. An empty list is a
    // success: text output says "no place found" and JSON output is an empty array.
    if (!FindPlaces(dir, country, args.Positional()[1], places, error))
        throw tUsageError(error);
    bool noRegions = true;
    // ReadRegions sets noRegions, which is then passed with the region list to every region and
    // list-entry text.
    const QStringList regions = ReadRegions(dir, country, noRegions);
    QString text;
    if (args.Has(QStringLiteral("json"))) {
        QJsonArray list;
        for (const tPlaceRecord& p : places)
            list.append(QJsonObject{{"name", p.name},
                                    {"region", RegionText(p, country, regions, noRegions)},
                                    {"region_name", country == QLatin1String("US")
                                                        ? UsStateName(RegionText(p, country, regions, noRegions))
                                                        : RegionText(p, country, regions, noRegions)},
                                    {"lon", p.lon},
                                    {"lat", p.lat},
                                    {"zone", ZoneCodeOf(p, country)}});
        text = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
    } else {
        for (const tPlaceRecord& p : places)
            text += QStringLiteral("%1  %2 %3  zone %4\n")
                        .arg(PlaceListEntry(p, country, regions, noRegions), -40)
                        .arg(p.lon, 10, 'f', 4).arg(p.lat, 9, 'f', 4).arg(ZoneCodeOf(p, country));
        if (places.isEmpty())
            text = QStringLiteral("no place found\n");
    }
    WriteText(out, text);
    return 0;
}

int RunZoneCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out)
{
    const tCliArgs args(rawArgs,
                        {QStringLiteral("atlas"), QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("overlap")},
                        {QStringLiteral("json")});
    if (args.Positional().size() != 1)
        throw tUsageError(QStringLiteral("zone needs a zone code (example: zone de --date 1.7.1990 --time 12:00)"));
    const QString code = args.Positional()[0];
    const tLocalMoment t = ReadMoment(args.Required(QStringLiteral("date")), args.Value(QStringLiteral("time")));
    const QString overlap = args.Value(QStringLiteral("overlap"));
    tZoneAnswer a;
    try {
        // A zone file that cannot be read is turned into a usage error that names the code and
        // carries the file error's message.
        a = EvaluateZoneCode(CliAtlasDir(env, args), code, t, false, OverlapAnswer(overlap));
    } catch (const tZoneFileError& e) {
        throw tUsageError(QStringLiteral("zone file of '%1' cannot be read: %2").arg(code, QString::fromUtf8(e.what())));
    }
    QStringList notes = a.notes;
    // The unknown-day-code note goes first, ahead of the evaluator's own notes.
    if (a.ruleError)
        notes.prepend(QStringLiteral("the zone file has an unknown day code; day 1 of the month was used"));
    // A non-empty askedKeys means the moment fell in the repeated hour. The default answer is
    // noted only when no --overlap was given.
    if (!a.askedKeys.isEmpty() && overlap.isEmpty())
        notes.append(QStringLiteral("the time lies in the repeated hour at the end of summer time; "
                                    "answered as after the change (--overlap yes for before)"));
    if (!a.skippedKey.isEmpty())
        notes.append(SkippedHourNote());
    QString text;
    if (args.Has(QStringLiteral("json"))) {
        const QJsonObject o{{"description", a.description},
                            {"offset", OffsetText(a.offset)},
                            {"offset_minutes", a.offset == kLocalMeanTime
                                                   ? QJsonValue()
                                                   : QJsonValue((a.offset / 100) * 60 + a.offset % 100)},
                            {"dst", a.dst},
                            {"name", a.name},
                            {"notes", QJsonArray::fromStringList(notes)}};
        text = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    } else {
        // The text form shows the evaluator's tzText as the offset, while the JSON form uses
        // OffsetText.
        text = QStringLiteral("Zone:            %1\nDaylight saving: %2\nOffset:          %3\nZone name:       %4\n")
                   .arg(a.description, a.dst, a.tzText, a.name);
        for (const QString& n : notes)
            text += QStringLiteral("Note:            %1\n").arg(n);
    }
    WriteText(out, text);
    return 0;
}

tPlaceZone LookUpPlaceZone(const QString& atlasDir, const QString& country, const QString& name,
                           const QString& date, const QString& time, const QString& overlap)
{
    QList<tPlaceRecord> places;
    QString error;
    if (!FindPlaces(atlasDir, country, name, places, error))
        throw tUsageError(error);
    // Only the first match is used, and it must be a valid record. A longer name list does not
    // make the lookup ambiguous.
    if (places.isEmpty() || !places.first().valid)
        throw tUsageError(QStringLiteral("no place '%1' in country %2").arg(name, country.toUpper()));
    tPlaceZone pz;
    pz.place = places.first();
    const QString code = ZoneCodeOf(pz.place, country);
    tZoneAnswer a;
    try {
        a = EvaluateZoneCode(atlasDir, code, ReadMoment(date, time), false, OverlapAnswer(overlap));
    } catch (const tZoneFileError&) {
        throw tUsageError(QStringLiteral("the zone file of '%1' cannot be read").arg(code));
    }
    // Unlike the zone command, this lookup refuses to pick a default in the repeated hour: an
    // explicit --overlap is needed.
    if (!a.askedKeys.isEmpty() && overlap.isEmpty())
        throw tUsageError(QStringLiteral("%1 %2 at %3 lies in the repeated hour at the end of summer time: "
                                         "say --overlap yes (still saving) or --overlap no")
                              .arg(date, time, pz.place.name));
    pz.zoneText = a.tzText;
    pz.dst = a.dst;
    pz.zoneName = a.name;
    pz.zoneCode = code;
    // A moment in the skipped hour is still accepted, read as summer time; the note names the
    // date, time and place.
    if (!a.skippedKey.isEmpty())
        pz.note = QStringLiteral("%1 %2 at %3: %4").arg(date, time, pz.place.name, SkippedHourNote());
    return pz;
}

QString AtlasHelpText()
{
    return QStringLiteral(
        "  atlas CC NAME    list the places of country CC whose name starts with NAME\n"
        "                   (--json: name, region, lon, lat, zone; --atlas DIR)\n"
        "  zone CODE        offset, summer time and name of a zone at --date D.M.Y\n"
        "                   --time H:MM [--overlap yes|no] (--json; --atlas DIR)\n");
}

} // namespace ortolan::cli
