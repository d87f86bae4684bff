#pragma once

#include "ChartPicture.h"
#include "DrawInput.h"

#include <QDate>
#include <QImage>

class QPagedPaintDevice;

namespace ortolan {

// The birth data of one chart as its input panel holds them (display forms).
struct tSheetChartFields {
    QString person, date, time, tz, tzname, place, country, lon, lat;
    int dstState = 0;
    bool relocationOn = false;
    QString relocPlace, lonReloc, latReloc;
    bool isEvent = false;
};

// What the sheet says besides the chart picture.
struct tSheetInfo {
    tOneTwoCo slot = tOneTwoCo::one;
    tSheetChartFields chart;     // the slot's chart (chart one for the composite)
    tSheetChartFields other;     // the other chart (the partner, or chart two for the composite)
    bool synastry = false;
    tArgb partnerColour = colour::Partner;
    QString zodiacText;          // item text of the zodiac mode
    QString houseSystemText;     // name of the house system
    QDate printDate;
    QString multipleChart, multiplePartner;  // glyph letters of a multiple selection
};

// The date of the data block: era mark, "j" and "g" written out.
QString SheetDateText(const tDrawTexts& texts, const QString& date);
// The time of the data block: zone name and daylight saving, or UT/LMT.
QString SheetTimeText(const tDrawTexts& texts, const tSheetChartFields& f);

// The settings lines: the item texts of the zodiac mode and of the house
// system as the preferences list them; a fallback names the system used.
void SetSheetSettings(tSheetInfo& info, const tDrawTexts& texts, bool sidereal, int houseSystem, bool fellBack);

// The print pictures of a slot: wheel, harmonic scales and text panel drawn
// at print size, plus header and footer.
struct tSheetSurfaces {
    tChartPicture picture;
    tDisplayList header;  // 2245 × 100
    tDisplayList footer;  // 2245 × 100
};
tSheetSurfaces DrawSheetSurfaces(const tSlotDrawInput& in, const tDrawOptions& options, const tDrawTexts& texts,
                                 const tSheetInfo& info);

// The picture copied to the clipboard: header, wheel and text panel on a
// 2245 × 1916 sheet.
QImage ComposeCopySheet(const tSheetSurfaces& s);
// The printed page at scale k = 1 (2200 × 3170): header, wheel, text panel,
// the harmonic scales below and the footer.
QImage ComposePrintPage(const tSheetSurfaces& s);
// Paints the printed page onto a device of the given size in pixels, with the
// page arithmetic of the sheet (integer scale, centred, upper third).
void PaintPrintPage(class QPainter& painter, const tSheetSurfaces& s, QSize pageSize);
// Prints the sheet on one page of a printer or PDF writer, without margins.
// False when the device cannot be painted on.
bool PrintSheet(const tSheetSurfaces& s, QPagedPaintDevice& device);

} // namespace ortolan
