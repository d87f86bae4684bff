#pragma once

#include "CliArgs.h"
#include "CliSession.h"

#include "timeseries/TransitRequest.h"

#include "core/ChartCalculator.h"

#include <cstdio>

namespace ortolan::cli {

// "list ... --star NAME" (the moving body over a fixed star) and "list ...
// --parallel" (its declination parallel or contra-parallel to the natal
// body's): the exact moments from the start of the request to the end of
// lastYear, in the request's clock; --json for one JSON object.
int RunPointList(const tCliArgs& args, const tCliSession& s, const tTransitRequest& request,
                 const tComputedChart& chart, int natalCode, int lastYear, FILE* out);

QString PointListHelpText();

} // namespace ortolan::cli
