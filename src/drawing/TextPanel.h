#pragma once

#include "DrawInput.h"
#include "WheelLayout.h"

namespace ortolan {

// Element (fire, earth, air, water) and quality (cardinal, fixed, mutable)
// counts of a chart, weighted.
struct tElementCounts {
    std::array<int, 4> elements{};
    std::array<int, 3> qualities{};
};

// The weighted counts the text panel shows: valid bodies by their sign,
// the Ascendant and Midheaven weights by the signs of cusps 1 and 10 when
// the time is known.
tElementCounts CountElements(const tChartList& chart, const std::array<int, 21>& weights, bool timeUnknown);

// The narrow panel beside the wheel: positions, house cusps and the element
// and quality counts with their bars.
void WriteTextPanel(tDisplayList& list, const tWheelLayout& layout, const tDrawTexts& texts,
                    const tSlotDrawInput& in, const tDrawOptions& options);

} // namespace ortolan
