#pragma once

#include "DrawInput.h"
#include "WheelLayout.h"

#include <QPainterPath>

namespace ortolan {

// The figure of a Moon phase k = phase class div 3 (0 new ... 4 full ... 7;
// 8 a solar, 9 a lunar eclipse) in a square box of the given size at the
// origin: the lit part and the dark part as two paths.
struct tMoonFigure {
    QPainterPath lit;
    QPainterPath dark;
};
tMoonFigure MoonFigure(int k, double size);

// The figure and the phase name in the corner of the wheel view.
void WriteMoonPhase(tDisplayList& wheel, const tWheelLayout& layout, const tDrawTexts& texts,
                    const tChartList& chart);

} // namespace ortolan
