/*
 * Formats a scan report as one summary line and one line per skipped chart, with words from the
 * language texts.
 */
#include "ScanSummary.h"

namespace ortolan {

QString ScanSummaryText(const tLangData& lang, const tScanReport& report) {
    // Each part is the count followed by the translated word, so the counts stay in digits in
    // every language.
    const auto part = [&](int n, const char* key) { return QString::number(n) + " " + LangText(lang, QLatin1String(key)); };
    return part(report.used, "ScanCharts") + ": " + part(report.stored, "ScanStored") + ", " +
           part(report.computed, "ScanComputed") + ", " + part(int(report.skippedCharts.size()), "ScanSkipped");
}

QStringList SkippedChartLines(const tLangData& lang, const tScanReport& report) {
    QStringList lines;
    for (const tSkippedChart& s : report.skippedCharts)
        lines << s.path + ": " + LangText(lang, SkipReasonKey(s.reason));
    return lines;
}

} // namespace ortolan
