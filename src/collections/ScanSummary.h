#pragma once

#include "ChartScan.h"

#include "core/Lang.h"

#include <QString>
#include <QStringList>

namespace ortolan {

// What a scan did, in the language of lang: "12 charts: 10 read with stored
// positions, 2 computed from their birth data, 1 skipped".
QString ScanSummaryText(const tLangData& lang, const tScanReport& report);

// One line per chart the scan skipped, in scan order: "path: reason".
QStringList SkippedChartLines(const tLangData& lang, const tScanReport& report);

} // namespace ortolan
