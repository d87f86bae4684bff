/*
 * Turns a collection source into an ordered list of chart files and reads them one by one, handing
 * each usable chart to a callback. ListChartFiles either walks a folder tree or takes the members
 * of a group, and opens nothing. ScanChartFiles then reads each file and sorts it into used,
 * computed, skipped or missing. It tallies all of these in a tScanReport. Both take the same
 * optional cancel flag, which a null pointer disables.
 */
#include "ChartScan.h"

#include "files/GroupFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace ortolan {

namespace {

// A relaxed load is enough because the flag is only polled and guards no other data.
bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

void ScanFolder(const QString& dir, qsizetype rootLength, QSet<QString>& seen, std::vector<tChartFileRef>& files,
                const std::atomic<bool>* cancel) {
    if (Cancelled(cancel))
        return;
    // The canonical path resolves links, so a folder reached twice, or a link loop, is scanned
    // once. A folder whose canonical path is empty is skipped.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    if (canonical.isEmpty() || seen.contains(canonical))
        return;
    seen.insert(canonical);
    const QDir folder(dir);
    // With root "/data/" (length 6), the folder "/data/a/b/" gets relative dir "a/b/", and the
    // root itself gets an empty dir.
    const QString relative = dir.mid(rootLength);
    // Hidden files are included. The order is whatever the file system lists, and a folder's files
    // come before its sub-folders.
    for (const QString& name : folder.entryList({QStringLiteral("*.aaf")}, QDir::Files | QDir::Hidden, QDir::Unsorted))
        files.push_back({dir + name, name, relative});
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted))
        ScanFolder(dir + name + "/", rootLength, seen, files, cancel);
}

} // namespace

std::vector<tChartFileRef> ListChartFiles(const tCollectionSource& source, const QString& dataDir,
                                          const std::atomic<bool>* cancel) {
    std::vector<tChartFileRef> files;
    if (source.isGroup) {
        // A chart counts once: an entry listed twice, in another letter case
        // (as the group compares) or once relative and once in full is one member.
        QSet<QString> listed;
        for (const QString& entry : source.members) {
            const QString member = QDir::fromNativeSeparators(entry);
            const QString path = GroupMemberPath(member, dataDir);
            const QString key = QDir::cleanPath(path).toCaseFolded();
            // Blank entries are dropped before their key is recorded. The key is the cleaned,
            // case-folded full path, so "a/x.aaf" and "A/X.aaf" count as one member.
            if (member.trimmed().isEmpty() || listed.contains(key))
                continue;
            listed.insert(key);
            const qsizetype slash = member.lastIndexOf(QLatin1Char('/'));
            // The member "a/b/x.aaf" gives name "x.aaf" and dir "a/b/". A member without a slash
            // gives lastIndexOf -1, so the name is the whole entry and the dir is empty.
            files.push_back({path, member.mid(slash + 1), member.left(slash + 1)});
        }
        return files;
    }
    QString root = QDir::fromNativeSeparators(source.root);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    QSet<QString> seen;
    ScanFolder(root, root.size(), seen, files, cancel);
    return files;
}

tScanReport ScanChartFiles(const std::vector<tChartFileRef>& files, const tScanControl& control,
                           const std::function<void(const tChartFileRef&, const tQuickChart&)>& handle) {
    tScanReport report;
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        // Cancelling is checked before each file, so the file being read always finishes.
        if (Cancelled(control.cancel)) {
            report.cancelled = true;
            break;
        }
        // Progress reports the files already done before this one is read, from 0 up to total-1.
        if (control.progress)
            control.progress(i, total);
        const tChartFileRef& file = files[size_t(i)];
        const tQuickChart chart = ReadQuickChart(file.path);
        switch (chart.status) {
        case tQuickChart::tStatus::Missing:
        case tQuickChart::tStatus::Unreadable:
            // Missing and unreadable files go to both lists but do not raise the skipped count.
            report.missing << file.path;
            report.skippedCharts.push_back({file.path, chart.status == tQuickChart::tStatus::Missing
                                                           ? tSkipReason::Missing
                                                           : tSkipReason::Unreadable});
            break;
        case tQuickChart::tStatus::NotOneChart:
            ++report.skipped;
            report.skippedCharts.push_back({file.path, tSkipReason::NotOneChart});
            break;
        case tQuickChart::tStatus::NoPositions: {
            // The reason starts as NoPositions and is what gets recorded. Without compute settings
            // nothing is computed and it stays NoPositions.
            tSkipReason failure = tSkipReason::NoPositions;
            const auto computed = control.compute ? ComputeQuickChart(file.path, *control.compute, failure)
                                                  : std::nullopt;
            if (!computed) {
                ++report.skipped;
                report.skippedCharts.push_back({file.path, failure});
                break;
            }
            ++report.used;
            ++report.computed;
            handle(file, *computed);
            break;
        }
        case tQuickChart::tStatus::Ok:
            ++report.used;
            ++report.stored;
            handle(file, chart);
            break;
        }
    }
    // The closing total/total report is sent only when the scan ran to the end.
    if (control.progress && !report.cancelled)
        control.progress(total, total);
    return report;
}

} // namespace ortolan
