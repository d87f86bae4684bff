/*
 * Runs "chart" from parsed options or a chart file and prints the computed chart. The options are
 * read, then the chart is computed (natal or derived) and checked. One output is chosen in this
 * order: -o saves a chart file, --csv exports the positions table, --json prints indented JSON,
 * and anything else prints the text table from ChartTableText. PointsInputOf packs the computed
 * chart for the extra-points additions. The ephemeris is closed before each output is written.
 */
#include "ChartCommand.h"

#include "AafCommand.h"
#include "ChartFileOutput.h"
#include "ChartJson.h"
#include "ChartOptions.h"
#include "DerivedOptions.h"
#include "DrawSetup.h"
#include "ExportOutput.h"
#include "PointsOptions.h"

#include "export/ChartTables.h"

#include "core/BodyDataFile.h"
#include "core/Bodies.h"
#include "core/Directories.h"
#include "core/Ephemeris.h"
#include "core/Lang.h"
#include "core/ZodiacText.h"
#include "core/ZoneText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan::cli {

// Builds the text in three parts: a header line with the instant, house system and day or night, a
// line of column titles, and then one row per entry.
QString ChartTableText(const tCliSession& s, const tChartOptions& o, const tCliComputed& r) {
    const tComputedChart& c = r.chart;
    const QChar asked = QLatin1Char(HouseSystemLetter(o.settings.houseSystem));
    // The used letter differs from the asked one when the asked system cannot be computed for the
    // chart's houses. The header then names both letters.
    const QChar used = QLatin1Char(UsedHouseSystemLetter(o.settings.houseSystem, c.houses));
    const QString houses = asked == used ? QString(asked) + " houses"
                                         : QStringLiteral("%1 houses (undefined at this latitude: %2 used)").arg(asked, used);
    QString text = QStringLiteral("JD (UT) %1   %2, %3 chart\n")
                       .arg(QString::number(r.jdUt, 'f', 6), houses, c.night ? "night" : "day");
    if (r.derived)
        text += QStringLiteral("progressed JD (UT) %1   solar arc %2\n")
                    .arg(QString::number(r.derived->progressedJd, 'f', 6), QString::number(r.derived->arc, 'f', 6));
    text += QStringLiteral("\n");
    // A negative width left-aligns the text in 16 characters, and positive widths right-align.
    // These widths match the rows below, so the columns line up.
    text += QStringLiteral("%1 %2 %3 %4 %5  %6\n")
                .arg("Body", -16).arg("Position", 14).arg("Latitude", 10)
                .arg("Declination", 12).arg("Speed", 10).arg("Notes");
    for (const tPlanet& p : c.planets) {
        // A cusp has only a position. Its latitude, declination and speed columns are blanks of
        // the same widths.
        const bool cusp = IsCuspEntry(p);
        const QString name = BodyName(s.lang, s.angles, p.PlanetNo);
        // An entry that could not be computed prints its name and the reason it is unavailable
        // instead of numbers.
        if (!p.Valid) {
            text += QStringLiteral("%1 %2\n").arg(name, -16).arg(UnavailableText(s.lang, p.PlanetNo, r.jdUt, s.ephePath));
            continue;
        }
        // The Moon-phase note shows the class number and a name looked up under "Moon" plus the
        // number divided by three. For example, phase 7 looks up Moon2.
        QStringList notes;
        if (p.Retrograde) notes << "R";
        if (p.OutOfBounds) notes << "out of bounds";
        // The class number for scripts, its name for readers.
        if (p.MoonPhase >= 0)
            notes << QStringLiteral("phase %1 (%2)").arg(p.MoonPhase).arg(LangText(s.lang, QStringLiteral("Moon%1").arg(p.MoonPhase / 3)));
        // Formats a number in fixed point with the given precision, right-aligned in the given
        // width.
        const auto num = [](double v, int width, int prec) { return QStringLiteral("%1").arg(v, width, 'f', prec); };
        text += QStringLiteral("%1 %2 %3 %4 %5  %6\n")
                    .arg(name, -16)
                    .arg(ZodiacText(p.PlanetPos, false, true, true, false), 14)
                    .arg(cusp ? QString(10, ' ') : num(p.PlanetLat, 10, 4))
                    .arg(cusp ? QString(12, ' ') : num(p.PlanetDecl, 12, 4))
                    .arg(cusp ? QString(10, ' ') : num(p.Speed, 10, 4))
                    .arg(notes.join(", "));
    }
    return text;
}

namespace {

// The input points at r.chart, so it is valid only while r lives.
tChartPointsInput PointsInputOf(const tChartOptions& o, const tCliComputed& r) {
    tChartPointsInput in;
    in.chart = &r.chart;
    in.jdUt = r.jdUt;
    in.flags = ortolan::ChartFlags(o.settings);
    in.timeUnknown = r.timeUnknown;
    return in;
}

} // namespace

int RunChartCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    // The value options and flags of chart, derived, aspect-related and points input are gathered
    // into the sets the argument parser accepts.
    std::set<QString> values = ChartValueOptions();
    values.insert(QStringLiteral("ephe"));
    values.insert(QStringLiteral("aspects"));
    values.insert(QStringLiteral("o"));
    values.insert(QStringLiteral("name"));
    values.insert(QStringLiteral("csv"));
    const std::set<QString> derivedValues = DerivedValueOptions();
    values.insert(derivedValues.begin(), derivedValues.end());
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("json"));
    const std::set<QString> derivedFlags = DerivedFlags();
    flags.insert(derivedFlags.begin(), derivedFlags.end());
    const std::set<QString> pointValues = PointsValueOptions(), pointFlags = PointsFlags();
    values.insert(pointValues.begin(), pointValues.end());
    flags.insert(pointFlags.begin(), pointFlags.end());
    const tCliArgs args(rawArgs, values, flags, PointsOptionalValues());
    // Only one positional argument is accepted: the path of a chart file.
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional()[1]));

    // The language file res.lng is loaded only when a chart file is read or written. It is used
    // for that file's texts and labels.
    tLangData fileLang;
    if (!args.Positional().isEmpty() || args.Has(QStringLiteral("o")))
        fileLang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    // With a chart file, its date, time, zone and place take the place of those options.
    const tChartOptions o = args.Positional().isEmpty() ? ReadChartOptions(args)
                                                        : ReadChartOptionsFromFile(args, args.Positional().first(), fileLang);
    const tDerivedOptions derived = ReadDerivedOptions(args, o);
    const tAspectSwitches switches = ReadAspectSwitches(args);
    const tPointsOptions points = ReadPointsOptions(args);
    const tCliSession s = OpenSession(env, args, o.settings.houseSystem);
    const tCliComputed r = ComputeRequestedChart(o, derived);
    // The first entry is checked before any output is produced.
    RequireComputableChart(s, r.chart.planets[0]);

    // -o is tested first, so it wins over --csv and --json. Only a natal chart can be saved.
    if (args.Has(QStringLiteral("o"))) {
        if (r.derived)
            throw tUsageError(QStringLiteral("-o saves a natal chart; a derived chart is not saved"));
        // Save the chart as the program saves it: from the file's own texts,
        // places and events, or from the options.
        const QString target = args.Value(QStringLiteral("o"));
        tChartInput input;
        tChartCollections collections;
        if (args.Positional().isEmpty()) {
            input = InputOfOptions(args, o, args.Value(QStringLiteral("name"), QStringLiteral("Chart")));
        } else {
            // The file is read again here for its own texts, places and events. --name replaces
            // only the person's name.
            const tCliChartFile file = ReadCliChartFile(args.Positional().first(), fileLang);
            input = file.input;
            collections = file.collections;
            if (args.Has(QStringLiteral("name")))
                input.person = args.Value(QStringLiteral("name"));
        }
        CloseEphemeris();
        WriteChartFile(target, input, collections, r.chart.planets, o.settings.houseSystem, fileLang);
        WriteText(out, QStringLiteral("%1 written\n").arg(target));
        return 0;
    }

    // The value of --csv is the export target handed to WriteExport.
    if (args.Has(QStringLiteral("csv"))) {
        const QByteArray csv = CsvBytes(PositionsTable(r.chart.planets, SessionExportTexts(s)));
        CloseEphemeris();
        WriteExport(args.Value(QStringLiteral("csv")), csv, out);
        return 0;
    }
    QString text;
    if (args.Has(QStringLiteral("json"))) {
        QJsonObject root = ChartJsonOf(s, o, r, switches);
        if (points.Any()) {
            const tChartPointsInput pin = PointsInputOf(o, r);
            // Each extra body is inserted at kBodyCount + i. The first lands just after the last
            // regular body, and each later one follows the one before, so the cusps keep their
            // order after them.
            if (!points.extraBodies.empty()) {
                // The extra bodies stand among the bodies, before the cusps.
                QJsonArray entries = root.value(QStringLiteral("entries")).toArray();
                const QJsonArray extra = ExtraBodyEntries(s, points, pin);
                for (qsizetype i = 0; i < extra.size(); ++i)
                    entries.insert(kBodyCount + i, extra[i]);
                root.insert(QStringLiteral("entries"), entries);
            }
            AddPointsJson(root, s, points, pin);
        }
        text = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
    } else {
        text = ChartTableText(s, o, r);
        if (points.Any())
            text += PointsText(s, points, PointsInputOf(o, r));
        // In text mode the zone note goes to standard error, so standard output holds only the
        // table. In JSON the note is inside the zone object.
        if (!o.zoneNote.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(o.zoneNote));
    }
    CloseEphemeris();
    WriteText(out, text);
    return 0;
}


} // namespace ortolan::cli
