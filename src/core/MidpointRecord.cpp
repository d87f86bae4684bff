/*
 * Builds the record for one selected midpoint from two chart entries found by body code: their
 * short-arc midpoint, its zodiac text and their names joined by "/".
 */
#include "MidpointRecord.h"

#include "AngleMath.h"
#include "ChartCalculator.h"
#include "ZodiacText.h"

namespace ortolan {

std::optional<tMidpointRecord> MakeMidpointRecord(const tChartList& planets, int natalCode,
                                                  int midpointCode, const tLangData& lang,
                                                  const tAngleNames& angles) {
    const tPlanet* a = FindEntry(planets, natalCode);
    const tPlanet* b = FindEntry(planets, midpointCode);
    // Without both entries there is nothing to take a midpoint of.
    if (!a || !b)
        return std::nullopt;
    tMidpointRecord r;
    r.position = ShortArcMidpoint(a->PlanetPos, b->PlanetPos);
    r.text = ZodiacText(r.position, false, false, false, false);
    r.names = BodyName(lang, angles, natalCode) + "/" + BodyName(lang, angles, midpointCode);
    return r;
}

} // namespace ortolan
