/*
 * Renders one chart, or a chart with a partner for synastry, to a PNG file named by -o. Options
 * are parsed against the chart options, their "partner-" forms, the drawing options and --ephe.
 * Every chart is computed and the ephemeris closed before any drawing starts. The "sheet" view
 * composes a print page with header information. The other views draw the chart once and take one
 * of the picture's three display lists. On success, a line with the file name and the image size
 * goes to out.
 */
#include "RenderCommand.h"

#include "DrawSetup.h"

#include "drawing/ChartDrawing.h"
#include "drawing/ChartSheet.h"
#include "drawing/Painter.h"

#include "core/Ephemeris.h"

#include <QDate>
#include <QGuiApplication>

namespace ortolan::cli {

// The value options are the union of the chart options, their "partner-" forms, the drawing
// options and "ephe", so a value given for any of them is read. The flags add only
// "partner-sidereal" to the chart flags.
int RenderCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    std::set<QString> values = ChartValueOptions();
    const std::set<QString> partnerValues = ChartValueOptions(QStringLiteral("partner-"));
    values.insert(partnerValues.begin(), partnerValues.end());
    const std::set<QString> drawValues = DrawValueOptions();
    values.insert(drawValues.begin(), drawValues.end());
    values.insert(QStringLiteral("ephe"));
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("partner-sidereal"));
    const tCliArgs args(rawArgs, values, flags);
    // No positional argument is accepted: the chart comes from options alone.
    if (!args.Positional().isEmpty())
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional().first()));

    const QString file = args.Required(QStringLiteral("o"));
    const QString view = args.Value(QStringLiteral("view"), QStringLiteral("wheel"));
    if (!QStringList{"wheel", "scales", "dignity", "sheet"}.contains(view))
        throw tUsageError(QStringLiteral("--view '%1' is not wheel, scales, dignity or sheet").arg(view));
    // The presence of --partner-date alone turns the picture into a synastry.
    const bool withPartner = args.Has(QStringLiteral("partner-date"));

    tDrawOptions options;
    options.aspects = ReadAspectSwitches(args);
    const tChartOptions first = ReadChartOptions(args);
    options.houseSystem = first.settings.houseSystem;
    if (withPartner)
        ReadChartOptions(args, QStringLiteral("partner-"));  // reports bad partner options before any work

    const tCliSession session = OpenSession(env, args, first.settings.houseSystem);
    const tCliChart chart = ComputeCliChart(args, QString());
    std::optional<tCliChart> partner;
    if (withPartner)
        partner = ComputeCliChart(args, QStringLiteral("partner-"));
    // Both charts are computed by this point, so the ephemeris is closed before the drawing code
    // runs.
    CloseEphemeris();

    const tDrawTexts texts = MakeDrawTexts(session);
    const tSlotDrawInput in = MakeSlotInput(chart, partner ? &*partner : nullptr, texts);

    QImage image;
    if (view == QLatin1String("sheet")) {
        tSheetInfo info;
        info.chart.person = chart.name;
        info.synastry = partner.has_value();
        if (partner)
            info.other.person = partner->name;
        info.zodiacText = texts.Text(first.settings.sidereal ? QStringLiteral("Sidereal") : QStringLiteral("Tropical"));
        info.houseSystemText = texts.Text(QStringLiteral("HouseSystem%1").arg(first.settings.houseSystem));
        info.printDate = QDate::currentDate();
        info.chart.date = args.Value(QStringLiteral("date"));
        info.chart.time = args.Value(QStringLiteral("time"));
        // --tz falls back to the zone the chart options took from the atlas.
        info.chart.tz = args.Value(QStringLiteral("tz"), first.atlasZone);
        info.chart.lon = args.Value(QStringLiteral("lon"));
        info.chart.lat = args.Value(QStringLiteral("lat"));
        image = ComposePrintPage(DrawSheetSurfaces(in, options, texts, info));
    } else {
        tChartDrawing drawing(in, options, texts, false);
        const tChartPicture picture = drawing.Draw();
        // The last branch is "dignity". "sheet" is handled above, and any other view is rejected
        // when the options are read.
        const tDisplayList& list = view == QLatin1String("wheel") ? picture.wheel
                                   : view == QLatin1String("scales") ? picture.scales
                                                                     : picture.dignity;
        // The display list is rendered at a scale factor of 2.0.
        image = RenderDisplayList(list, 2.0);
    }
    // A failed save is reported as a usage error that names the file.
    if (!image.save(file, "PNG"))
        throw tUsageError(QStringLiteral("cannot write '%1'").arg(file));
    WriteText(out, QStringLiteral("%1 written (%2 x %3)\n").arg(file).arg(image.width()).arg(image.height()));
    return 0;
}

} // namespace ortolan::cli
