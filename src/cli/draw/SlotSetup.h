#pragma once

#include "cli/CliSession.h"
#include "cli/DrawSetup.h"

#include "drawing/DrawInput.h"

namespace ortolan::cli {

tDrawTexts MakeDrawTexts(const tCliSession& session);

// The slot input for a chart and an optional partner laid over it.
tSlotDrawInput MakeSlotInput(const tCliChart& chart, const tCliChart* partner, const tDrawTexts& texts);

} // namespace ortolan::cli
