/*
 * Copies the session's texts, a chart and an optional partner into the structures the drawing code
 * reads. The language, chart and partner are stored as pointers into the arguments, so those must
 * outlive the results.
 */
#include "SlotSetup.h"

namespace ortolan::cli {

tDrawTexts MakeDrawTexts(const tCliSession& session) {
    tDrawTexts texts;
    texts.lang = &session.lang;
    texts.angles = session.angles;
    texts.phaseShort = session.phaseShort;
    texts.sabians = session.sabians;
    return texts;
}

tSlotDrawInput MakeSlotInput(const tCliChart& chart, const tCliChart* partner, const tDrawTexts&) {
    tSlotDrawInput in;
    in.chart = &chart.computed.planets;
    in.timeUnknown = chart.options.instant.timeUnknown;
    in.night = chart.computed.night;
    in.lilith = chart.options.settings.lilith;
    in.headerLine1 = chart.name;
    if (partner) {
        in.partner = &partner->computed.planets;
        in.partnerTimeUnknown = partner->options.instant.timeUnknown;
        in.headerLine2 = partner->name;
        in.headerLine2Colour = colour::Partner;
    }
    return in;
}

} // namespace ortolan::cli
