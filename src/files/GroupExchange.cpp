#include "GroupExchange.h"

#include "AafCollection.h"
#include "AafFile.h"
#include "GroupFile.h"
#include "QuickChart.h"
#include "TextLines.h"

#include "core/ProgramVersion.h"

#include <QDir>
#include <QFileInfo>

namespace ortolan {

namespace {

// Writes one converted chart into the target folder and adds it to the group.
QString WriteMember(const QString& targetDir, const QString& name, const QStringList& lines, tGroup& group,
                    int& charts) {
    const QString clean = CleanCollectionFileName(name).trimmed();
    // A chart without a name would become a hidden ".aaf".
    const QString path = targetDir + (clean.isEmpty() ? QStringLiteral("Unnamed") : clean) + ".aaf";
    if (QString error = WriteEightBitLines(path, lines); !error.isEmpty())
        return path + ": " + error;
    group.Add(path);
    ++charts;
    return {};
}

} // namespace

tImportResult ImportChartCollection(const QString& path, tGroup& group, const QString& targetDir) {
    tImportResult result;
    QString reason;
    const auto lines = ReadAafLines(path, &reason);
    if (!lines) {
        result.error = path + ": " + reason;
        return result;
    }
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    result.targetDir = targetDir.isEmpty()
                           ? info.absolutePath() + "/" + fileName.left(std::max<qsizetype>(0, fileName.size() - 4)) + "/"
                           : QDir::fromNativeSeparators(targetDir);
    if (!result.targetDir.endsWith(QLatin1Char('/')))
        result.targetDir += QLatin1Char('/');
    if (!QDir().mkpath(result.targetDir)) {
        result.error = result.targetDir;
        result.writeFailed = true;
        return result;
    }
    if (fileName.endsWith(QLatin1String(".aaf"))) {
        for (const tSplitChart& chart : SplitAafCollection(*lines))
            if (result.error = WriteMember(result.targetDir, chart.name, chart.lines, group, result.charts);
                !result.error.isEmpty()) {
                result.writeFailed = true;
                return result;
            }
        return result;
    }
    for (const QString& line : *lines) {
        const auto chart = QuickChartLineToAaf(line);
        if (!chart)
            continue;
        if (result.error = WriteMember(result.targetDir, chart->name, chart->lines, group, result.charts);
            !result.error.isEmpty()) {
            result.writeFailed = true;
            return result;
        }
    }
    return result;
}

tExportResult ExportGroup(const QStringList& entries, const QString& dataDir, const QString& outPath) {
    const bool aaf = outPath.endsWith(QLatin1String(".aaf"));
    QStringList out;
    if (aaf)
        out << QStringLiteral("#: Exported from ") + ProgramNameAndVersion();
    for (const QString& entry : entries) {
        const QString path = GroupMemberPath(entry, dataDir);
        const auto lines = ReadAafLines(path);
        if (!lines)
            return {path, false};
        if (!aaf) {
            if (const auto line = AafToQuickChartLine(*lines))
                out << *line;
            continue;
        }
        qsizetype k = 0;
        while (k < lines->size() && !(*lines)[k].contains(QLatin1String("#A93:")))
            ++k;
        if (k == lines->size())
            continue;
        out << lines->mid(k);
        if (!lines->last().isEmpty())
            out << QString();
    }
    if (QString error = WriteEightBitLines(outPath, out); !error.isEmpty())
        return {error, true};
    return {};
}

} // namespace ortolan
