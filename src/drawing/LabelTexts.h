#pragma once

#include "DrawInput.h"

namespace ortolan {

// The texts of a body's clickable label: the hint bubble, the side panel's
// motion data, its Sabian symbol and its links into the calculation lists.
struct tLabelTexts {
    QString hint, info, sabian, link;
};

// code: the body shown (the south node for its own label); position: the
// longitude shown; synNo 1 for a partner body.
tLabelTexts MakeLabelTexts(const tDrawTexts& texts, const tPlanet& body, int code, double position, int synNo,
                           tArgb glyphColour);

// "23°02 S": a declination in degrees and minutes with its direction.
QString DeclinationText(double declination);

// The link targets of a body (the numbers the side panel's anchors carry).
inline constexpr int kNoActionTarget = -1000;

} // namespace ortolan
