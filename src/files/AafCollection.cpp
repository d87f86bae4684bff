/*
 * Cuts a multi-chart file into one group of lines per chart and names each group. Every line
 * holding "#A93:" opens a group, becomes its first line and gives its name through SplitChartName.
 */
#include "AafCollection.h"

#include "TextLines.h"

#include "core/Codepage.h"

namespace ortolan {

namespace {
const QString kChartTag = QStringLiteral("#A93:");
}

QString SplitChartName(const QString& chartLine) {
    const qsizetype tag = chartLine.indexOf(kChartTag);
    const QString fields = tag >= 0 ? chartLine.mid(tag + kChartTag.size()) : chartLine;
    const qsizetype first = fields.indexOf(QLatin1Char(','));
    const qsizetype second = first >= 0 ? fields.indexOf(QLatin1Char(','), first + 1) : -1;
    QString name = RepairUTF8(second >= 0 ? fields.left(second) : fields);
    // Only the first "*" is handled: at the start it goes with the character after it, elsewhere
    // with the one before.
    const qsizetype star = name.indexOf(QLatin1Char('*'));
    if (star == 0)
        name.remove(0, 2);
    else if (star > 0)
        name.remove(star - 1, 2);
    name = CleanCollectionFileName(name).trimmed();
    return name;
}

std::vector<tSplitChart> SplitAafCollection(const QStringList& lines) {
    std::vector<tSplitChart> charts;
    for (const QString& line : lines) {
        if (line.contains(kChartTag))
            charts.push_back({SplitChartName(line), {}});
        if (!charts.empty())
            charts.back().lines << line;
    }
    return charts;
}

} // namespace ortolan
