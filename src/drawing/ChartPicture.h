#pragma once

#include "DisplayList.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace ortolan {

// A clickable label over a body glyph of the wheel, with the texts the
// hint bubble and the side panel show.
struct tHintLabel {
    int row = 0;          // 0 the chart's bodies, 1 the partner's
    int bodyIndex = 0;    // 1-22
    QRectF rect;          // over the glyph, in wheel-surface coordinates
    QString HintText, InfoText, SabianText, LinkText, Tree;
    int Tag() const { return bodyIndex + 100 * row; }
};

// The surfaces of a slot after one drawing pass.
struct tChartPicture {
    tDisplayList wheel;     // 524 × 508 (print: 1766 × 1760)
    tDisplayList scales;    // harmonic scales, 524 × 508 (print: 2200 × 1760)
    tDisplayList dignity;   // 524 × 508
    tDisplayList text;      // 124 × 508 (print: 380 × 1760)
    tDisplayList points;    // stars, lots, parallels, antiscia, bodies without data: 524 × 508
    std::vector<tHintLabel> labels;
    bool aspectLook = false;  // the wheel was drawn in its aspect look
};

} // namespace ortolan
