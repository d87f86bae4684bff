#pragma once

#include "CliSession.h"

#include "core/ChartInput.h"

#include <cstdio>

namespace ortolan::cli {

// "ortolan-cli aaf FILE.aaf": prints what the chart-file reader understood.
int AafCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

// Reads a chart file as the program would (display texts in the canonical
// forms); throws tUsageError when the file cannot be opened.
struct tCliChartFile {
    tChartInput input;
    tChartCollections collections;
    int result = 0;          // 0 read, 1 or 2 incomplete
    QStringList messages;    // what the program would show
    QString conversionError; // a number field that is not a number stopped the reading
    bool Complete() const { return result == 0 && conversionError.isEmpty(); }
    QString Problem(const QString& path) const;
};
tCliChartFile ReadCliChartFile(const QString& path, const tLangData& lang);
// The same for the lines of one chart (cut out of a multi-chart file).
tCliChartFile ReadCliChartLines(QStringList lines, const tLangData& lang);

} // namespace ortolan::cli
