#pragma once

#include "ComputedPositions.h"
#include "QuickPositions.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace ortolan {

// Where a collection search looks: a folder tree or the members of a group.
struct tCollectionSource {
    bool isGroup = false;
    QString root;         // folder with trailing separator (folder sources)
    QStringList members;  // group entries; relative ones lie below the data folder
};

// One chart file of a source.
struct tChartFileRef {
    QString path;  // the file to open
    QString name;  // its file name with extension
    QString dir;   // folder relative to the root (with trailing separator, empty at
                   // the root); a group member's own folder as the entry names it
};

// The chart files of a source in scan order: in each folder its "*.aaf"
// files in listing order, then its sub-folders depth first (a folder reached
// twice through links is scanned once); for a group its members in list
// order, each chart once (see tGroup). Nothing is opened. A set cancel flag ends the listing early.
std::vector<tChartFileRef> ListChartFiles(const tCollectionSource& source, const QString& dataDir,
                                          const std::atomic<bool>* cancel = nullptr);

// Progress and cancelling of a long scan, called on the scanning thread.
struct tScanControl {
    std::function<void(int done, int total)> progress;  // may be empty
    const std::atomic<bool>* cancel = nullptr;
    // When set, a chart without stored positions is computed from its birth
    // data with these settings, on the scanning thread (whose ephemeris path
    // must be set).
    const tChartSettings* compute = nullptr;
};

// A chart file a scan could neither read with stored positions nor compute.
struct tSkippedChart {
    QString path;
    tSkipReason reason = tSkipReason::NoPositions;
};

struct tScanReport {
    QStringList missing;  // members that do not exist or cannot be read, in order
    int skipped = 0;      // files with no chart, several charts, or positions neither stored nor computed
    int used = 0;         // files handed on: stored + computed
    int stored = 0;       // of them read with stored positions
    int computed = 0;     // of them computed from their birth data
    std::vector<tSkippedChart> skippedCharts;  // every file not handed on, in scan order, with its reason
    bool cancelled = false;
};

// Reads the stored positions of each file and hands on those holding exactly
// one chart with body positions, stored or (with control.compute) computed.
tScanReport ScanChartFiles(const std::vector<tChartFileRef>& files, const tScanControl& control,
                           const std::function<void(const tChartFileRef&, const tQuickChart&)>& handle);

} // namespace ortolan
