/*
 * Filters chart file references by a case-insensitive substring of the file name, keeps only files
 * that exist, and returns them sorted by name.
 */
#include "NameSearch.h"

#include <QFileInfo>

#include <algorithm>

namespace ortolan {

std::vector<tNameHit> SearchNames(const std::vector<tChartFileRef>& files, const QString& pattern) {
    std::vector<tNameHit> hits;
    for (const tChartFileRef& f : files) {
        if (!f.name.contains(pattern, Qt::CaseInsensitive))
            continue;
        if (!QFileInfo::exists(f.path))
            continue;
        QString dir = f.dir;
        if (dir.endsWith(QLatin1Char('/')))
            dir.chop(1);
        // Drops the last four characters, so "Smith.aaf" gives "Smith"; a name shorter than four
        // gives an empty text.
        hits.push_back({f.name.left(std::max<qsizetype>(0, f.name.size() - 4)), dir, f.path});
    }
    // The stable sort keeps scan order among equal names, and QString comparison is
    // case-sensitive.
    std::stable_sort(hits.begin(), hits.end(), [](const tNameHit& a, const tNameHit& b) { return a.name < b.name; });
    return hits;
}

} // namespace ortolan
