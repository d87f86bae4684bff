/*
 * Moves charts between one multi-chart or Quick*Chart file and the single chart files of a group.
 * On import each chart goes to a tImportWriter, which picks a free name and adds the file to the
 * group. On export each member is read and its chart lines are collected, and the result is
 * written once at the end.
 */
#include "GroupExchange.h"

#include "AafCollection.h"
#include "AafFile.h"
#include "GroupFile.h"
#include "ImportWriter.h"
#include "QuickChart.h"
#include "TextLines.h"

#include "core/ProgramVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace ortolan {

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
    // "/d/Kids.aaf" gives "/d/Kids/". A name shorter than four characters gives an empty folder
    // name.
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
    tImportWriter writer(result.targetDir, group);
    // On failure too, the charts written before it stay, and they are counted and reported.
    const auto finish = [&](QString error) {
        result.charts = writer.Charts();
        result.renamed = writer.Renamed();
        result.error = std::move(error);
        result.writeFailed = !result.error.isEmpty();
        return result;
    };
    if (fileName.endsWith(QLatin1String(".aaf"), Qt::CaseInsensitive)) {
        for (const tSplitChart& chart : SplitAafCollection(*lines))
            if (QString error = writer.Write(chart.name, chart.lines); !error.isEmpty())
                return finish(error);
        return finish({});
    }
    for (const QString& line : *lines) {
        // Lines that give no chart are skipped.
        const auto chart = QuickChartLineToAaf(line);
        if (!chart)
            continue;
        if (QString error = writer.Write(chart->name, chart->lines); !error.isEmpty())
            return finish(error);
    }
    return finish({});
}

tExportResult ExportGroup(const QStringList& entries, const QString& dataDir, const QString& outPath) {
    const bool aaf = outPath.endsWith(QLatin1String(".aaf"), Qt::CaseInsensitive);
    QStringList out;
    if (aaf)
        out << QStringLiteral("#: Exported from ") + ProgramNameAndVersion();
    // A chart counts once: listed again, in another letter case (as the
    // group compares) or once relative and once in full.
    QSet<QString> listed;
    int charts = 0;
    for (const QString& entry : entries) {
        const QString path = GroupMemberPath(entry, dataDir);
        // "/d/a/../X.aaf" and "/d/x.aaf" give the same key.
        const QString key = QDir::cleanPath(path).toCaseFolded();
        if (entry.trimmed().isEmpty() || listed.contains(key))
            continue;
        listed.insert(key);
        QString reason;
        const auto lines = ReadAafLines(path, &reason);
        // Returns before anything is written, with writeFailed false.
        if (!lines)
            return {path + ": " + reason, false};
        if (!aaf) {
            if (const auto line = AafToQuickChartLine(*lines)) {
                out << *line;
                ++charts;
            }
            continue;
        }
        qsizetype k = 0;
        // Copying starts at the first "#A93:" line, so the member's header lines stay out. A
        // member without one is skipped.
        while (k < lines->size() && !(*lines)[k].contains(QLatin1String("#A93:")))
            ++k;
        if (k == lines->size())
            continue;
        out << lines->mid(k);
        // Each chart is followed by a blank line, unless it already ends with one.
        if (!lines->last().isEmpty())
            out << QString();
        ++charts;
    }
    if (QString error = WriteEightBitLines(outPath, out); !error.isEmpty())
        return {error, true};
    return {{}, false, charts};
}

} // namespace ortolan
