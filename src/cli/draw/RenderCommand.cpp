/*
 * Implements "render". Ephemeris views go to RenderEphemeris and composite views to
 * RenderComposite. Otherwise it computes the chart, an optional synastry partner and any
 * derived-chart options, then draws the wheel, scales, dignity view or print sheet. The order is
 * fixed: validate and read the options, open the session, compute the charts, close the ephemeris,
 * and only then draw. Wheels and views are rendered at scale 2 to PNG, only the sheet may become
 * an A4 PDF, and every file is written once through WriteFileSafely.
 */
#include "RenderCommand.h"

#include "EphemerisRender.h"
#include "SlotSetup.h"

#include "cli/CombineCommand.h"
#include "cli/DerivedOptions.h"
#include "cli/DrawSetup.h"

#include "drawing/ChartDrawing.h"
#include "drawing/ChartSheet.h"
#include "drawing/Painter.h"

#include "core/Ephemeris.h"
#include "core/SafeFile.h"

#include <QBuffer>
#include <QDate>
#include <QPdfWriter>
#include <QGuiApplication>

namespace ortolan::cli {

namespace {

// The sheet printed as File > Print prints it, on a PDF page of A4 paper. It
// is made in memory, so that the one safe write puts it in place.
QByteArray PrintSheetToPdf(const tSheetSurfaces& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before bytes is returned, which finishes the PDF in the
        // buffer.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // 600 dpi, twice the resolution of the ephemeris PDF.
        writer.setResolution(600);
        if (!PrintSheet(sheet, writer))
            throw tOutputError(QStringLiteral("cannot print the sheet"));
    }
    return bytes;
}

// Writes the picture as PNG; the old file stays until the new one is complete.
void SavePng(const QImage& image, const QString& file, FILE* out) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString failure = WriteFileSafely(file, bytes);
    if (!failure.isEmpty())
        throw tOutputError(QStringLiteral("cannot write '%1': %2").arg(Quoted(file), failure));
    // For example "wheel.png written (W x H)", using the size of the rendered image.
    WriteText(out, QStringLiteral("%1 written (%2 x %3)\n").arg(file).arg(image.width()).arg(image.height()));
}

// The composite wheel of the chart and its partner, with one of them drawn
// around it when "--around one" or "--around two" asks for it.
int RenderComposite(const tCliEnvironment& env, const tCliArgs& args, const QString& file, FILE* out) {
    // Defaults to "none"; any value other than none, one or two is a usage error.
    const QString around = args.Value(QStringLiteral("around"), QStringLiteral("none"));
    if (!QStringList{"none", "one", "two"}.contains(around))
        throw tUsageError(QStringLiteral("--around '%1' is not none, one or two").arg(around));
    const tChartPair pair = ReadChartPair(env, args);
    tDrawOptions options;
    options.aspects = ReadAspectSwitches(args);
    // The house system of the first chart governs both the drawing and the session.
    options.houseSystem = pair.one.settings.houseSystem;
    const tCliSession session = OpenSession(env, args, pair.one.settings.houseSystem);
    const tCliComposite c = ComputeCliComposite(pair);
    // Closed once the composite and both source charts are computed, before any drawing.
    CloseEphemeris();

    const tDrawTexts texts = MakeDrawTexts(session);
    tSlotDrawInput in;
    // The composite goes into the co slot, with its own planets, time-unknown and night values.
    in.slot = tOneTwoCo::co;
    in.chart = &c.composite.planets;
    in.timeUnknown = c.timeUnknown;
    in.night = c.night;
    in.lilith = pair.one.settings.lilith;
    in.headerLine1 = args.Value(QStringLiteral("name"));
    if (around != QLatin1String("none")) {
        const bool one = around == QLatin1String("one");
        in.partner = one ? &c.one.planets : &c.two.planets;
        in.partnerTimeUnknown = one ? pair.one.instant.timeUnknown : pair.two.instant.timeUnknown;
        in.headerLine2 = args.Value(one ? QStringLiteral("name") : QStringLiteral("partner-name"));
        in.headerLine2Colour = colour::Partner;
    }
    tChartDrawing drawing(in, options, texts, false);
    // Only the wheel of the drawing is used, rendered at scale 2.
    SavePng(RenderDisplayList(drawing.Draw().wheel, 2.0), file, out);
    return 0;
}

} // namespace

int RenderCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    // This test runs before this command's own option set is built, so ephemeris-only options such
    // as --from are not rejected here.
    if (IsEphemerisRender(rawArgs))
        return RenderEphemeris(env, rawArgs, out);
    // The accepted value options are the union of the chart options, the partner- chart options,
    // the drawing and derived options, ephe, partner-file and around.
    std::set<QString> values = ChartValueOptions();
    const std::set<QString> partnerValues = ChartValueOptions(QStringLiteral("partner-"));
    values.insert(partnerValues.begin(), partnerValues.end());
    const std::set<QString> drawValues = DrawValueOptions();
    values.insert(drawValues.begin(), drawValues.end());
    values.insert(QStringLiteral("ephe"));
    values.insert(QStringLiteral("partner-file"));
    values.insert(QStringLiteral("around"));
    const std::set<QString> derivedValues = DerivedValueOptions();
    values.insert(derivedValues.begin(), derivedValues.end());
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("partner-sidereal"));
    const std::set<QString> derivedFlags = DerivedFlags();
    flags.insert(derivedFlags.begin(), derivedFlags.end());
    const tCliArgs args(rawArgs, values, flags);
    // Render takes no positional arguments; the first unexpected one is named in the error.
    if (!args.Positional().isEmpty())
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional().first()));

    const QString file = args.Required(QStringLiteral("o"));
    const QString view = args.Value(QStringLiteral("view"), QStringLiteral("wheel"));
    // The view defaults to "wheel"; "ephemeris" never reaches this point because of the earlier
    // test.
    if (!QStringList{"wheel", "scales", "dignity", "sheet", "composite"}.contains(view))
        throw tUsageError(QStringLiteral("--view '%1' is not wheel, scales, dignity, sheet or composite").arg(view));
    if (view == QLatin1String("composite"))
        return RenderComposite(env, args, file, out);
    // --partner-file and --around only make sense for the composite view and are rejected for
    // every other view.
    for (const char* name : {"partner-file", "around"})
        if (args.Has(QLatin1String(name)))
            throw tUsageError(QStringLiteral("--%1 belongs to --view composite").arg(QLatin1String(name)));
    // --partner-date alone turns synastry on; without it, any other partner option, including
    // --partner-sidereal and --partner-name, is a usage error.
    const bool withPartner = args.Has(QStringLiteral("partner-date"));
    if (!withPartner)
        for (const QString& name : partnerValues)
            if (args.Has(name) || args.Has(QStringLiteral("partner-sidereal")) || args.Has(QStringLiteral("partner-name")))
                throw tUsageError(QStringLiteral("partner options need --partner-date"));

    tDrawOptions options;
    options.aspects = ReadAspectSwitches(args);
    const tChartOptions first = ReadChartOptions(args);
    options.houseSystem = first.settings.houseSystem;
    if (withPartner)
        ReadChartOptions(args, QStringLiteral("partner-"));  // reports bad partner options before any work

    // The session is opened only after all options have passed their checks.
    const tCliSession session = OpenSession(env, args, first.settings.houseSystem);
    const tDerivedOptions derived = ReadDerivedOptions(args, first);
    tCliChart chart;
    {
        // The computed time-unknown value replaces the one from the options, so the drawing uses
        // what the computation decided.
        const tCliComputed r = ComputeRequestedChart(first, derived);
        chart.options = first;
        chart.options.instant.timeUnknown = r.timeUnknown;
        chart.computed = r.chart;
        chart.name = args.Value(QStringLiteral("name"));
    }
    // Both the chart and the partner are checked through their first planet before the ephemeris
    // is closed.
    RequireComputableChart(session, chart.computed.planets[0]);
    std::optional<tCliChart> partner;
    if (withPartner) {
        partner = ComputeCliChart(args, QStringLiteral("partner-"));
        RequireComputableChart(session, partner->computed.planets[0]);
    }
    // Every computation is done by now; what follows only draws.
    CloseEphemeris();

    const tDrawTexts texts = MakeDrawTexts(session);
    const tSlotDrawInput in = MakeSlotInput(chart, partner ? &*partner : nullptr, texts);

    const bool pdf = file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    // A PDF is only possible with the sheet view; for example "-o out.pdf --view wheel" is
    // rejected before any drawing.
    if (pdf && view != QLatin1String("sheet"))
        throw tUsageError(QStringLiteral("a PDF holds the printed sheet: use --view sheet"));

    QImage image;
    QByteArray bytes;
    if (view == QLatin1String("sheet")) {
        tSheetInfo info;
        info.chart.person = chart.name;
        info.synastry = partner.has_value();
        if (partner)
            info.other.person = partner->name;
        SetSheetSettings(info, texts, first.settings.sidereal, first.settings.houseSystem,
                         chart.computed.houses.fellBack);
        // The print date is today's date, not the chart's.
        info.printDate = QDate::currentDate();
        info.chart.date = args.Value(QStringLiteral("date"));
        info.chart.time = args.Value(QStringLiteral("time"));
        // Without --tz the zone shown on the sheet is the atlas zone found for the chart.
        info.chart.tz = args.Value(QStringLiteral("tz"), first.atlasZone);
        info.chart.lon = args.Value(QStringLiteral("lon"));
        info.chart.lat = args.Value(QStringLiteral("lat"));
        const tSheetSurfaces sheet = DrawSheetSurfaces(in, options, texts, info);
        if (pdf)
            bytes = PrintSheetToPdf(sheet);
        else
            image = ComposePrintPage(sheet);
    } else {
        tChartDrawing drawing(in, options, texts, false);
        const tChartPicture picture = drawing.Draw();
        // Only wheel, scales or dignity can reach this branch; anything other than wheel or scales
        // takes the dignity list.
        const tDisplayList& list = view == QLatin1String("wheel") ? picture.wheel
                                   : view == QLatin1String("scales") ? picture.scales
                                                                     : picture.dignity;
        image = RenderDisplayList(list, 2.0);
    }
    // PDF bytes are written here directly; images go through SavePng, which writes them the same
    // way and reports the size.
    if (pdf) {
        const QString failure = WriteFileSafely(file, bytes);
        if (!failure.isEmpty())
            throw tOutputError(QStringLiteral("cannot write '%1': %2").arg(Quoted(file), failure));
        WriteText(out, QStringLiteral("%1 written (A4)\n").arg(file));
    } else {
        SavePng(image, file, out);
    }
    return 0;
}

} // namespace ortolan::cli
