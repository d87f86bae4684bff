/*
 * Draws the graphic ephemeris for "render --view ephemeris". The options are parsed against the
 * chart, ephemeris and render option sets, then the chart and date range are read and the events
 * found. The picture is laid out at 1280 × 720 and written as PNG at scale 1, or painted onto an
 * A4 landscape PDF page. The file suffix picks the format, and the bytes are built in memory
 * before the single WriteFileSafely call.
 */
#include "EphemerisRender.h"

#include "cli/AtlasCommand.h"
#include "cli/EphemerisCommand.h"

#include "drawing/EphemerisDrawing.h"
#include "drawing/Painter.h"

#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"
#include "core/SafeFile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace ortolan::cli {

namespace {

QString DayText(const tDateParts& d) {
    // Day, month and year without padding, so 5 March 2020 gives "5.3.2020".
    return QStringLiteral("%1.%2.%3").arg(d.day).arg(d.month).arg(d.year);
}

// The picture on one A4 page across, as a PDF.
QByteArray PdfOf(const tEphemerisPicture& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in this inner scope; its destructor finishes the PDF into the buffer
        // before bytes is returned.
        QPdfWriter writer(&buffer);
        // Margins of 10 on each side, in the layout's default unit of points.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Ortolan - Ephemeris"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw tOutputError(QStringLiteral("cannot draw the PDF page"));
        // The target size is the paint rectangle in pixels at 300 dpi, so the picture fills the
        // page inside the margins.
        PaintEphemerisPage(painter, picture, writer.pageLayout().paintRectPixels(writer.resolution()).size());
        painter.end();
    }
    return bytes;
}

} // namespace

bool IsEphemerisRender(const QStringList& args) {
    // Accepts both "--view=ephemeris" and "--view ephemeris"; a trailing "--view" has no next word
    // and gives false.
    for (int k = 0; k < args.size(); ++k) {
        if (args[k] == QLatin1String("--view=ephemeris"))
            return true;
        if (args[k] == QLatin1String("--view") && k + 1 < args.size() && args[k + 1] == QLatin1String("ephemeris"))
            return true;
    }
    return false;
}

int RenderEphemeris(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    // Every option here takes a value: the chart options, the ephemeris options, and view, o and
    // name; only the chart flags are flags.
    std::set<QString> values = ChartValueOptions();
    const std::set<QString> own = EphemerisValueOptions();
    values.insert(own.begin(), own.end());
    values.insert(QStringLiteral("view"));
    values.insert(QStringLiteral("o"));
    values.insert(QStringLiteral("name"));
    const tCliArgs args(rawArgs, values, ChartFlags());
    const QString file = args.Required(QStringLiteral("o"));
    // The suffix test ignores case, so "out.PDF" also produces a PDF.
    const bool pdf = file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const tChartOptions o = ReadEphemerisChart(env, args);
    const tCliSession session = OpenSession(env, args, o.settings.houseSystem);
    const tCliEphemeris e = ReadCliEphemeris(args, session, o, CliAtlasDir(env, args));
    const tEphemerisEvents events = FindEphemerisEvents(e.query);
    // The layout size is fixed at 1280 × 720 whatever the output format; the PDF path rescales it
    // to the page.
    tEphemerisDrawInput in = EphemerisDrawInputOf(QSizeF(1280, 720), e.dial, events, e.query.bodies,
                                                  ChartFlags(o.settings));
    // Called once the events have been found and before the natal lines and the picture are made.
    CloseEphemeris();
    in.natal = EphemerisNatalLines(e.chart.chart.planets, e.query.natal);
    in.zoneDays = e.zoneDays;
    // in.gregorian is true only when gregflag equals 1.
    in.gregorian = e.chart.gregflag == 1;
    // The language text receives the dial with a degree sign and the two days; with dial 90 from
    // 1.1.2020 to 31.12.2020 the arguments are "90°", "1.1.2020" and "31.12.2020".
    QString title = LangText(session.lang, QStringLiteral("EphemerisTitle"))
                        .arg(QStringLiteral("%1\u00B0").arg(e.dial), DayText(e.from), DayText(e.to));
    if (args.Has(QStringLiteral("name")))
        title = args.Value(QStringLiteral("name")) + QStringLiteral(" \u2013 ") + title;
    in.title = title;
    const tEphemerisPicture picture = DrawEphemeris(in);

    QByteArray bytes;
    if (pdf) {
        bytes = PdfOf(picture);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Scale 1.0 keeps the PNG at the 1280 × 720 layout size.
        RenderDisplayList(picture.list, 1.0).save(&buffer, "PNG");
    }
    const QString failure = WriteFileSafely(file, bytes);
    if (!failure.isEmpty())
        throw tOutputError(QStringLiteral("cannot write '%1': %2").arg(file, failure));
    // The report line names the file and either "(A4)" or the pixel size.
    WriteText(out, pdf ? QStringLiteral("%1 written (A4)\n").arg(file)
                       : QStringLiteral("%1 written (1280 x 720)\n").arg(file));
    return 0;
}

} // namespace ortolan::cli
