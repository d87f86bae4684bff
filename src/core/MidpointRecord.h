#pragma once

#include "Bodies.h"
#include "ChartData.h"
#include "Planet.h"

#include <optional>

namespace ortolan {

class tLangData;

// The record of the selected midpoint of natal code n and midpoint code m:
// the short-arc midpoint of their entries in the chart list, its position
// text and the two names joined by "/". std::nullopt when either entry is
// missing.
std::optional<tMidpointRecord> MakeMidpointRecord(const tChartList& planets, int natalCode,
                                                  int midpointCode, const tLangData& lang,
                                                  const tAngleNames& angles);

} // namespace ortolan
