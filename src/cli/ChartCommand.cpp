#include "ChartCommand.h"

#include "ChartJson.h"
#include "ChartOptions.h"
#include "DerivedOptions.h"
#include "DrawSetup.h"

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

QString TableText(const tCliSession& s, const tChartOptions& o, const tCliComputed& r) {
    const tComputedChart& c = r.chart;
    QString text = QStringLiteral("JD (UT) %1   %2 houses, %3 chart\n")
                       .arg(QString::number(r.jdUt, 'f', 6),
                            QString(QLatin1Char(HouseSystemLetter(o.settings.houseSystem))),
                            c.night ? "night" : "day");
    if (r.derived)
        text += QStringLiteral("progressed JD (UT) %1   solar arc %2\n")
                    .arg(QString::number(r.derived->progressedJd, 'f', 6), QString::number(r.derived->arc, 'f', 6));
    text += QStringLiteral("\n");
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
    const std::set<QString> derivedValues = DerivedValueOptions();
    values.insert(derivedValues.begin(), derivedValues.end());
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("json"));
    const std::set<QString> derivedFlags = DerivedFlags();
    flags.insert(derivedFlags.begin(), derivedFlags.end());
    const tCliArgs args(rawArgs, values, flags);
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional()[1]));

    tLangData fileLang;
    if (!args.Positional().isEmpty())
        fileLang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    const tChartOptions o = args.Positional().isEmpty() ? ReadChartOptions(args)
                                                        : ReadChartOptionsFromFile(args, args.Positional().first(), fileLang);
    const tDerivedOptions derived = ReadDerivedOptions(args, o);
    const tAspectSwitches switches = ReadAspectSwitches(args);
    const tCliSession s = OpenSession(env, args, o.settings.houseSystem);
    const tCliComputed r = ComputeRequestedChart(o, derived);

    QString text;
    if (args.Has(QStringLiteral("json"))) {
        tChartJsonInput in;
        in.jdUt = r.jdUt;
        in.timeUnknown = r.timeUnknown;
        in.planets = &r.chart.planets;
        // A progressed Ascendant is interpolated like the cusps: the entries hold it.
        in.ascendant = r.derived ? r.chart.planets[kAscendantPos].PlanetPos : r.chart.houses.ascmc[0];
        in.midheaven = r.derived ? r.chart.planets[kMidheavenPos].MCPos : r.chart.houses.ascmc[1];
        in.night = r.chart.night;
        in.switches = switches;
        text = QString::fromUtf8(QJsonDocument(ChartJson(s, in)).toJson(QJsonDocument::Indented));
    } else {
        text = TableText(s, o, r);
    }
    CloseEphemeris();
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
    return 0;
}


} // namespace ortolan::cli
