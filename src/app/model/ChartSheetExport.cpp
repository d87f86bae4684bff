/*
 * Builds the print and copy sheet of one slot (chart one, chart two or the composite) from the
 * model's state. SheetOfSlot collects the names and birth fields of both charts, the chart
 * settings, today's date and the selected planet glyphs into a tSheetInfo. It then hands that,
 * together with the slot's draw input and options, to DrawSheetSurfaces. Copying and printing both
 * render that same sheet, and PrintDocumentName derives the print job's name from the chart's
 * person.
 */
#include "ChartSheetExport.h"

#include "ProgramModel.h"

#include "files/AafFile.h"


namespace ortolan {

namespace {

// Copies the birth and relocation fields that the sheet prints. The relocation place is the name
// RelocationPlaceName derives from the input.
tSheetChartFields FieldsOf(const tChartInput& in) {
    tSheetChartFields f;
    f.person = in.person;
    f.date = in.date;
    f.time = in.time;
    f.tz = in.tz;
    f.tzname = in.tzname;
    f.place = in.place;
    f.country = in.country;
    f.lon = in.lon;
    f.lat = in.lat;
    f.dstState = in.dstState;
    f.relocationOn = in.relocationOn;
    f.relocPlace = RelocationPlaceName(in);
    f.lonReloc = in.lonReloc;
    f.latReloc = in.latReloc;
    f.isEvent = in.IsEvent();
    return f;
}

} // namespace

tSheetSurfaces SheetOfSlot(const tProgramModel& model, tOneTwoCo slotId) {
    // The composite maps to chart one here, so with the composite slot its settings come from
    // chart one's house state.
    const tOneTwoCo chartId = slotId == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one;
    const tOneTwoCo otherId = chartId == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one;
    const tSlotState& slot = model.Slot(slotId);
    const tSlotState& chart = model.Slot(chartId);
    const tSlotState& other = model.Slot(otherId);
    const tSlotDrawInput in = model.SlotDrawInput(slotId);
    // The composite names chart one and chart two; with a chart drawn around
    // it, that chart is the partner of the sheet.
    const bool synastry = in.IsSyn();
    // Only the composite swaps the two charts: with compSyn 1, info.chart holds chart two's fields
    // and info.other holds chart one's. In every other case chart is the slot's own chart.
    const bool partnerIsOne = slotId == tOneTwoCo::co && slot.compSyn == 1;
    const tDrawOptions options = model.SlotDrawOptions(slotId);
    const tDrawTexts texts = model.DrawTexts();

    tSheetInfo info;
    info.slot = slotId;
    info.chart = FieldsOf(partnerIsOne ? other.input : chart.input);
    info.other = FieldsOf(partnerIsOne ? chart.input : other.input);
    info.synastry = synastry;
    info.partnerColour = in.partnerColour;
    SetSheetSettings(info, texts, model.Options().chart.sidereal, model.Options().chart.houseSystem,
                     model.Slot(chartId).houses.fellBack);
    info.printDate = model.Today();
    // Index 0 takes the glyphs of the chart and index 1 those of the partner, both from the slot's
    // own planet selection.
    info.multipleChart = MultipleSelectionGlyphs(slot.selPlanetSet, 0, synastry, model.Options().chart.lilith);
    info.multiplePartner = MultipleSelectionGlyphs(slot.selPlanetSet, 1, synastry, model.Options().chart.lilith);
    return DrawSheetSurfaces(in, options, texts, info);
}

QImage CopyPictureOfSlot(const tProgramModel& model, tOneTwoCo slot) {
    return ComposeCopySheet(SheetOfSlot(model, slot));
}

bool PrintSlot(const tProgramModel& model, tOneTwoCo slot, QPagedPaintDevice& device) {
    return PrintSheet(SheetOfSlot(model, slot), device);
}

QString PrintDocumentName(const tProgramModel& model, tOneTwoCo slot) {
    // The composite is named by its translated label and not by a person.
    const QString name = slot == tOneTwoCo::co ? model.Text(QStringLiteral("Composite")) : model.Slot(slot).input.person;
    QString clean = CleanFileName(name);
    // Any dot, colon, question mark, quote, angle bracket or bar left after CleanFileName becomes
    // '-'.
    for (QChar& ch : clean)
        if (ch == QLatin1Char('.') || ch == QLatin1Char(':') || ch == QLatin1Char('?') || ch == QLatin1Char('"') ||
            ch == QLatin1Char('<') || ch == QLatin1Char('>') || ch == QLatin1Char('|'))
            ch = QLatin1Char('-');
    // An empty name leaves the plain program name with no separator.
    return clean.isEmpty() ? QStringLiteral("Ortolan") : "Ortolan - " + clean;
}

} // namespace ortolan
