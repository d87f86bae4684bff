#include "ChartCommand.h"

#include "ChartFileOutput.h"
#include "ChartOptions.h"
#include "AafCommand.h"
#include "DrawSetup.h"

#include "drawing/AspectDrawing.h"
#include "drawing/WheelLayout.h"

#include "core/Bodies.h"
#include "core/Directories.h"
#include "core/Ephemeris.h"
#include "core/Lang.h"
#include "core/ZodiacText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan::cli {

namespace {

QJsonObject EntryJson(const tPlanet& p, const QString& name) {
    return QJsonObject{{"code", p.PlanetNo},
                       {"name", name},
                       {"lon", p.PlanetPos},
                       {"lat", p.PlanetLat},
                       {"decl", p.PlanetDecl},
                       {"speed", p.Speed},
                       {"valid", p.Valid},
                       {"retrograde", p.Retrograde},
                       {"out_of_bounds", p.OutOfBounds},
                       {"moon_phase", p.MoonPhase}};
}

QString TableText(const tCliSession& s, const tChartOptions& o, const tComputedChart& c) {
    const QChar asked = QLatin1Char(HouseSystemLetter(o.settings.houseSystem));
    const QChar used = QLatin1Char(UsedHouseSystemLetter(o.settings.houseSystem, c.houses));
    const QString houses = asked == used ? QString(asked) + " houses"
                                         : QStringLiteral("%1 houses (undefined at this latitude: %2 used)").arg(asked, used);
    QString text = QStringLiteral("JD (UT) %1   %2, %3 chart\n\n")
                       .arg(QString::number(o.instant.jdUt, 'f', 6), houses, c.night ? "night" : "day");
    text += QStringLiteral("%1 %2 %3 %4 %5  %6\n")
                .arg("Body", -16).arg("Position", 14).arg("Latitude", 10)
                .arg("Declination", 12).arg("Speed", 10).arg("Notes");
    for (const tPlanet& p : c.planets) {
        const bool cusp = p.PlanetNo > 100;
        const QString name = BodyName(s.lang, s.angles, p.PlanetNo);
        if (!p.Valid) {
            text += QStringLiteral("%1 %2\n").arg(name, -16).arg("not valid (no ephemeris data)", 14);
            continue;
        }
        QStringList notes;
        if (p.Retrograde) notes << "R";
        if (p.OutOfBounds) notes << "out of bounds";
        if (p.MoonPhase >= 0) notes << QStringLiteral("phase %1").arg(p.MoonPhase);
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

} // namespace

int RunChartCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    std::set<QString> values = ChartValueOptions();
    values.insert(QStringLiteral("ephe"));
    values.insert(QStringLiteral("aspects"));
    values.insert(QStringLiteral("o"));
    values.insert(QStringLiteral("name"));
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("json"));
    const tCliArgs args(rawArgs, values, flags);
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional()[1]));

    tLangData fileLang;
    if (!args.Positional().isEmpty() || args.Has(QStringLiteral("o")))
        fileLang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    const tChartOptions o = args.Positional().isEmpty() ? ReadChartOptions(args)
                                                        : ReadChartOptionsFromFile(args, args.Positional().first(), fileLang);
    const tAspectSwitches switches = ReadAspectSwitches(args);
    const tCliSession s = OpenSession(env, args, o.settings.houseSystem);
    const tComputedChart c = ComputeChart(o.instant.jdUt, o.place, o.settings, o.instant.timeUnknown);
    RequireComputableChart(s, c.planets[0]);

    if (args.Has(QStringLiteral("o"))) {
        // Save the chart as the program saves it: from the file's own texts,
        // places and events, or from the options.
        const QString target = args.Value(QStringLiteral("o"));
        tChartInput input;
        tChartCollections collections;
        if (args.Positional().isEmpty()) {
            input = InputOfOptions(args, o, args.Value(QStringLiteral("name"), QStringLiteral("Chart")));
        } else {
            const tCliChartFile file = ReadCliChartFile(args.Positional().first(), fileLang);
            input = file.input;
            collections = file.collections;
            if (args.Has(QStringLiteral("name")))
                input.person = args.Value(QStringLiteral("name"));
        }
        CloseEphemeris();
        WriteChartFile(target, input, collections, c.planets, o.settings.houseSystem, fileLang);
        WriteText(out, QStringLiteral("%1 written\n").arg(target));
        return 0;
    }

    QString text;
    if (args.Has(QStringLiteral("json"))) {
        QJsonArray entries;
        for (const tPlanet& p : c.planets)
            entries.append(EntryJson(p, BodyName(s.lang, s.angles, p.PlanetNo)));
        tAspectOptions aspectOptions;
        aspectOptions.switches = switches;
        aspectOptions.shown = tDrawOptions().minors;
        aspectOptions.timeUnknown = o.instant.timeUnknown;
        QJsonArray aspects;
        for (const tAspectLine& line : AspectLines(c.planets, c.planets, false, aspectOptions))
            aspects.append(QJsonObject{{"a", line.refCode},
                                       {"b", line.chartCode},
                                       {"family", QString::fromLatin1(line.item)},
                                       {"width", StrokeWidth(tWheelLayout::Screen(), line.width)}});
        const QJsonObject root{{"jd_ut", o.instant.jdUt},
                               {"aspects", aspects},
                               {"time_unknown", o.instant.timeUnknown},
                               {"entries", entries},
                               {"ascendant", c.houses.ascmc[0]},
                               {"midheaven", c.houses.ascmc[1]},
                               {"night", c.night},
                               {"house_system", QString(QLatin1Char(HouseSystemLetter(o.settings.houseSystem)))},
                               {"house_system_used", QString(QLatin1Char(UsedHouseSystemLetter(o.settings.houseSystem, c.houses)))}};
        text = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
    } else {
        text = TableText(s, o, c);
    }
    CloseEphemeris();
    WriteText(out, text);
    return 0;
}


} // namespace ortolan::cli
