#pragma once

#include "DrawInput.h"
#include "WheelLayout.h"

namespace ortolan {

// The frame of the dignity view: shaded areas, rules and column headers.
void WriteDignityFrame(tDisplayList& list, const tWheelLayout& layout, const tDrawTexts& texts);

// The rows of the dignity table: Sun to Pluto without Ceres, the nodes and,
// with a known time, the Ascendant and Midheaven.
void WriteDignityRows(tDisplayList& list, const tWheelLayout& layout, const tDrawTexts& texts,
                      const tSlotDrawInput& in, const tDrawOptions& options);

} // namespace ortolan
