#pragma once

#include "ChartOptions.h"

#include "core/ChartInput.h"
#include "core/Lang.h"
#include "core/Planet.h"

namespace ortolan::cli {

// The input texts of a chart given by command-line options, in the forms the
// chart-file writer reads: person name, date, time, zone and coordinates.
tChartInput InputOfOptions(const tCliArgs& args, const tChartOptions& options, const QString& name);

// Writes a chart file as the program's Save does: header line, chart, its
// positions and houses, places and events, replaced safely. Throws
// tOutputError when the file cannot be written.
void WriteChartFile(const QString& path, const tChartInput& input, const tChartCollections& collections,
                    const tChartList& planets, int houseSystem, const tLangData& lang);

} // namespace ortolan::cli
