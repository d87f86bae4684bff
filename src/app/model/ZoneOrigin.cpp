/*
 * Chooses the zone-origin text: local mean time when the zone field reads "L" in any case, the
 * atlas zone when the atlas mark still matches zone and place, else typed.
 */
#include "ZoneOrigin.h"

#include "ProgramModel.h"

namespace ortolan {

QString ZoneOriginText(const tProgramModel& model, tOneTwoCo chart) {
    const tSlotState& slot = model.Slot(chart);
    const tChartInput& in = slot.input;
    if (in.tz.trimmed().compare(QLatin1String("L"), Qt::CaseInsensitive) == 0)
        return model.Text(QStringLiteral("ZoneFromLMT"));
    const auto& mark = slot.atlasZone;
    if (!mark.zoneName.isEmpty() && mark.tz == in.tz && mark.place == in.place)
        return model.Text(QStringLiteral("ZoneFromAtlas")).arg(mark.zoneName);
    return model.Text(QStringLiteral("ZoneFromTyped"));
}

} // namespace ortolan
