/*
 * Builds the printed and copied sheet of one chart slot. DrawSheetSurfaces draws the chart picture
 * at print size through tChartDrawing, writes the legends onto its wheel, and fills the header
 * band (title, place, date, time, coordinates) and the footer band. ComposeCopySheet and
 * PaintPrintPage then paint these display lists at fixed offsets: on a 2245 × 1916 image for the
 * copy, or on a 2200 × 3170 page for print. ComposePrintPage and PrintSheet only supply the image
 * or the paged device. SheetDateText, SheetTimeText and SetSheetSettings prepare tSheetInfo's
 * texts, so they must run before DrawSheetSurfaces reads it.
 */
#include "ChartSheet.h"

#include "ChartDrawing.h"
#include "Glyphs.h"
#include "Painter.h"

#include "core/CommaText.h"
#include "core/ProgramVersion.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace ortolan {

namespace {

// Header and footer are display lists of kSheetWidth × kBandHeight, and both the copy and the
// print layout place them at x = 0.
constexpr double kSheetWidth = 2245, kBandHeight = 100;

// Sets only the fields the sheet varies, so centring, italic and underline keep their defaults.
tFontChoice Font(double size, tArgb c = colour::Black, bool bold = false, tFontKind kind = tFontKind::Text) {
    tFontChoice f;
    f.s = size;
    f.c = c;
    f.bold = bold;
    f.f = kind;
    return f;
}

// Aspect glyph letters of the checked aspect items, and the numbers of the
// checked harmonics.
std::pair<QString, QString> AspectLegend(const tDrawOptions& o) {
    // Each checked aspect item adds one or two glyph letters, which WriteLegends sets in the
    // symbol font. Harmonics are joined with leading spaces and then trimmed, so checking only the
    // second and third gives "7 9".
    QStringList glyphs;
    const auto& a = o.aspects.aspects;
    if (a[0]) glyphs << "w" << "r";
    if (a[1]) glyphs << "y" << "u";
    if (a[2]) glyphs << "e";
    if (a[3]) glyphs << "t" << "o";
    QString harmonics;
    const auto& h = o.aspects.harmonics;
    if (h[0]) harmonics += "5";
    if (h[1]) harmonics += " 7";
    if (h[2]) harmonics += " 9";
    return {glyphs.join(' '), harmonics.trimmed()};
}

// A relocation replaces the place entirely and is marked as relocated. Otherwise the country
// follows after a comma, but only when it is set.
QString PlaceText(const tDrawTexts& texts, const tSheetChartFields& f) {
    if (f.relocationOn)
        return f.relocPlace + " (" + texts.Text(QStringLiteral("Relocated")) + ")";
    return f.country.isEmpty() ? f.place : f.place + ", " + f.country;
}

void WriteLegends(tDisplayList& wheel, const tSlotDrawInput& in, const tDrawOptions& o, const tDrawTexts& texts,
                  const tSheetInfo& info) {
    // selPlanet 0 (no selection) lists the aspects drawn, and 200 (a multiple selection) lists the
    // selected glyphs of chart and partner on two lines. A single selected body gets no aspect
    // legend.
    if (in.selPlanet == 0) {
        const auto [glyphs, harmonics] = AspectLegend(o);
        if (!glyphs.isEmpty() || !harmonics.isEmpty()) {
            wheel.Text({20, 0}, texts.Text(QStringLiteral("Aspects drawn")), Font(30));
            double x = 20;
            // The measured width of the glyph text moves the harmonics to its right. Without
            // glyphs the harmonics start at x = 20.
            if (!glyphs.isEmpty())
                x += wheel.Text({20, 40}, glyphs + " ", Font(36, colour::Black, false, tFontKind::Symbol)).size.width();
            if (!harmonics.isEmpty())
                wheel.Text({x, 40}, harmonics, Font(36));
        }
    } else if (in.selPlanet == 200) {
        wheel.Text({20, 0}, texts.Text(QStringLiteral("Aspects Between")), Font(30));
        wheel.Text({20, 46}, info.multipleChart, Font(36, colour::Black, false, tFontKind::Symbol));
        wheel.Text({20, 92}, info.multiplePartner, Font(36, colour::Partner, false, tFontKind::Symbol));
    }
    // The settings lines end at x = 1752 near the foot of the 1766 × 1760 print wheel, and the
    // midpoint block fills the opposite corner.
    wheel.TextRightAligned({1752, 1672}, info.zodiacText, Font(34));
    wheel.TextRightAligned({1752, 1714}, info.houseSystemText, Font(34));
    if (in.midpoint) {
        wheel.Text({20, 1638}, in.midpoint->text, Font(34));
        wheel.Text({20, 1678}, texts.Text(QStringLiteral("Midpoint")), Font(34));
        wheel.Text({20, 1718}, in.midpoint->names, Font(34));
    }
}

void WriteHeader(tDisplayList& header, const tDrawTexts& texts, const tSheetInfo& info) {
    // For the composite slot the title depends on synastry. With a partner it reads "Composite"
    // and both names go to the right column; without one, it joins both names and the right column
    // says "Composite".
    QString title = info.chart.person;
    if (info.slot == tOneTwoCo::co)
        title = info.synastry ? texts.Text(QStringLiteral("Composite"))
                              : info.chart.person + " " + texts.Text(QStringLiteral("and")) + " " + info.other.person;
    // The partner's name continues the title at the measured right end of the first text, in the
    // partner colour.
    const tTextItem& first = header.Text({50, 10}, title, Font(52));
    const double afterTitle = first.topLeft.x() + first.size.width();
    if (info.synastry)
        header.Text({afterTitle, 10}, " / " + info.other.person, Font(52, info.partnerColour));

    if (info.slot == tOneTwoCo::co) {
        if (info.synastry) {
            header.Text({1845, 10}, info.chart.person, Font(34, colour::Black, true));
            header.Text({1845, 58}, info.other.person, Font(34, colour::Black, true));
        } else {
            header.Text({1845, 10}, texts.Text(QStringLiteral("Composite")), Font(42));
        }
        return;
    }
    // A synastry whose partner is not an event shows only the title. With an event partner the
    // chart's own data block is still written.
    if (info.synastry && !info.other.isEvent)
        return;
    const tSheetChartFields& f = info.chart;
    // Right-aligned texts end at x = 1825 and left texts start at 1845, which leaves a 20-pixel
    // gutter between place and coordinates on one side and date and time on the other.
    header.TextRightAligned({1825, 10}, PlaceText(texts, f), Font(34, colour::Black, true));
    header.Text({1845, 10}, SheetDateText(texts, f.date), Font(34, colour::Black, true));
    header.Text({1845, 58}, SheetTimeText(texts, f), Font(34));
    const QString coordinates = f.relocationOn ? f.lonReloc + " " + f.latReloc : f.lon + " " + f.lat;
    header.TextRightAligned({1825, 58}, coordinates, Font(34));
}

} // namespace

// The era text is matched case-insensitively and only its first occurrence is removed; the same
// holds for the first "j" and the first "g". Each mark found appends its long form. For example,
// if the BCStr text were "BC", "3.5.44 bc j" would become "3.5.44", then a space, the BCLong text
// and " (J)". An empty era text skips the era check.
QString SheetDateText(const tDrawTexts& texts, const QString& date) {
    QString d = date;
    QString suffix;
    const QString era = texts.Text(QStringLiteral("BCStr")).toLower();
    if (!era.isEmpty() && d.toLower().contains(era)) {
        d.remove(d.toLower().indexOf(era), era.size());
        suffix += " " + texts.Text(QStringLiteral("BCLong"));
    }
    if (const int j = d.indexOf(QLatin1Char('j'), 0, Qt::CaseInsensitive); j >= 0) {
        d.remove(j, 1);
        suffix += QStringLiteral(" (J)");
    }
    if (const int g = d.indexOf(QLatin1Char('g'), 0, Qt::CaseInsensitive); g >= 0) {
        d.remove(g, 1);
        suffix += QStringLiteral(" (G)");
    }
    return d.trimmed() + suffix;
}

void SetSheetSettings(tSheetInfo& info, const tDrawTexts& texts, bool sidereal, int houseSystem, bool fellBack) {
    // Takes one entry of a comma-separated item list from the language texts. An index outside the
    // list yields an empty string instead of failing.
    const auto item = [&texts](const char* key, int index) {
        const QStringList items = ParseCommaText(texts.Text(QLatin1String(key)));
        return index >= 0 && index < items.size() ? items[index] : QString();
    };
    info.zodiacText = item("rgZodiacMode.Items", sidereal ? 1 : 0);
    info.houseSystemText = item("def_combo_hsys.Items", houseSystem);
    // HousesFellBack receives the chosen system's own name as %1 and item 4 of the house list as
    // %2.
    if (fellBack)  // Porphyry stands in where the chosen system is undefined
        info.houseSystemText = texts.Text(QStringLiteral("HousesFellBack"))
                                   .arg(texts.Text(QStringLiteral("HouseSystem%1").arg(houseSystem)), item("def_combo_hsys.Items", 4));
}

QString SheetTimeText(const tDrawTexts& texts, const tSheetChartFields& f) {
    // A blank or whitespace-only time returns at once, and the zone fields are then ignored.
    if (f.time.trimmed().isEmpty())
        return texts.Text(QStringLiteral("Time unknown"));
    // A zone name takes precedence over the numeric offset. dstState 1, 2 and 3 append the DST
    // word plain, with "+2" or with "/2"; any other value appends nothing.
    if (!f.tzname.isEmpty()) {
        QString t = f.time + " " + f.tzname;
        const QString dst = texts.Text(QStringLiteral("DST"));
        if (f.dstState == 1) t += " " + dst;
        if (f.dstState == 2) t += " " + dst + "+2";
        if (f.dstState == 3) t += " " + dst + "/2";
        return t;
    }
    const QString zone = f.tz.trimmed();
    // A zero offset in any sign form prints as plain UT, and an offset containing "L" prints as
    // LMT. Anything else is appended verbatim, so "+2" gives "12:00 UT+2".
    if (zone == QLatin1String("0") || zone == QLatin1String("+0") || zone == QLatin1String("-0"))
        return f.time + " UT";
    if (zone.contains(QLatin1Char('L')))
        return f.time + " LMT";
    return f.time + " UT" + zone;
}

tSheetSurfaces DrawSheetSurfaces(const tSlotDrawInput& in, const tDrawOptions& options, const tDrawTexts& texts,
                                 const tSheetInfo& info) {
    tSheetSurfaces s;
    tDrawOptions printOptions = options;
    // The final argument true asks for the print drawing, whose sizes the offsets below assume.
    tChartDrawing drawing(in, printOptions, texts, true);
    s.picture = drawing.Draw();
    // The legends are appended after Draw, so they paint on top of the wheel's own items.
    WriteLegends(s.picture.wheel, in, options, texts, info);

    s.header.size = {kSheetWidth, kBandHeight};
    s.header.defaultTextColour = colour::Black;
    WriteHeader(s.header, texts, info);

    s.footer.size = {kSheetWidth, kBandHeight};
    s.footer.defaultTextColour = colour::Black;
    // The print date always uses the day.month.year pattern, whatever the language.
    s.footer.Text({50, 0}, texts.Text(QStringLiteral("Printed on")) + " " + info.printDate.toString(QStringLiteral("dd.MM.yyyy")),
                  Font(34));
    tFontChoice product = Font(34);
    product.center = true;
    // With center set, x = 1060 is the middle of the text, not its left edge.
    s.footer.Text({1060, 0}, ProgramNameAndVersion(), product);
    return s;
}

QImage ComposeCopySheet(const tSheetSurfaces& s) {
    // The height of 1916 holds the 130-pixel top offset plus the 1760-high print wheel. The wheel
    // sits at x = 30 and the 380-wide text panel at x = 1835.
    QImage sheet(2245, 1916, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    PaintDisplayList(p, s.header);
    // save and restore return to the origin, so the text panel's translation counts from the
    // sheet's corner and not from the wheel's position.
    p.save();
    p.translate(30, 130);
    PaintDisplayList(p, s.picture.wheel);
    p.restore();
    p.translate(1835, 130);
    PaintDisplayList(p, s.picture.text);
    return sheet;
}

void PaintPrintPage(QPainter& p, const tSheetSurfaces& s, QSize page) {
    // k is the whole number of 2200-pixel widths that fit the page, at least 1. x0 centres the
    // scaled page, and y0 puts 42.8% of the spare height above it. For example, a 4400 × 7000
    // viewport gives k = 2, x0 = 0 and y0 = (7000 − 6340) × 0.428 ≈ 282.5.
    const int k = std::max(1, page.width() / 2200);
    const double x0 = (page.width() - k * 2200) / 2.0;
    const double y0 = std::max(0.0, (page.height() - k * 3170) * 0.428);
    // Each list is moved to its page position times k and then scaled by k. clipOffset then shifts
    // the list's own content up and left before it is painted.
    const auto paintAt = [&](const tDisplayList& list, double x, double y, QPointF clipOffset = {}) {
        p.save();
        p.translate(x0 + x * k, y0 + y * k);
        p.scale(k, k);
        p.translate(-clipOffset);
        PaintDisplayList(p, list);
        p.restore();
    };
    paintAt(s.header, 0, 0);
    paintAt(s.picture.wheel, 30, 130);
    paintAt(s.picture.text, 1835, 130);
    paintAt(s.picture.scales, 0, 1886, QPointF(10, 3));  // without the screen margin
    paintAt(s.footer, 0, 3080);
}

QImage ComposePrintPage(const tSheetSurfaces& s) {
    QImage page(2200, 3170, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter p(&page);
    PaintPrintPage(p, s, page.size());
    return page;
}

bool PrintSheet(const tSheetSurfaces& s, QPagedPaintDevice& device) {
    // The margins are cleared before begin so that the viewport covers the whole page.
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The viewport size stands in for the page in device pixels, so the printer's resolution
    // decides k.
    PaintPrintPage(painter, s, painter.viewport().size());
    // The result also depends on end(), so a device that fails while finishing the page reports
    // false.
    return painter.end();
}

} // namespace ortolan
