#pragma once

#include "ChartScan.h"

#include <vector>

namespace ortolan {

// One row of the name search.
struct tNameHit {
    QString name;  // file name without its extension
    QString dir;   // folder relative to the root, without trailing separator
    QString path;  // the file, for loading
};

// The chart files of the source whose file name (with extension) contains
// the pattern, without regard to letter case; an empty pattern takes every
// file. Files are not opened; a group member that does not exist is left
// out. Sorted by name.
std::vector<tNameHit> SearchNames(const std::vector<tChartFileRef>& files, const QString& pattern);

} // namespace ortolan
