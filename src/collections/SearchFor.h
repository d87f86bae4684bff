#pragma once

#include "ChartScan.h"
#include "PositionTokens.h"

#include <optional>
#include <vector>

namespace ortolan {

// What search-for looks for: a body in a sign or in a house.
struct tSearchTarget {
    int body = 0;    // 0-20
    int sign = -1;   // 0-11, or -1 for a house target
    int house = 0;   // 1-12 for a house target
};
// From a body code ("Ma", "AC") and a target ("le", "sg", "h05");
// std::nullopt when either is unknown.
std::optional<tSearchTarget> ParseSearchTarget(const QString& bodyCode, const QString& target);

// The position text of the body when the chart matches: degrees
// right-aligned in two characters, the sign code ("sa" for Sagittarius),
// two-digit minutes ("5 le 12"). A chart without houses never matches a
// house target.
std::optional<QString> MatchSearchFor(const tQuickChart& chart, const tSearchTarget& target);

struct tSearchHit {
    QString pos;   // position text
    QString name;  // file name without extension
    QString dir;   // folder relative to the root (with trailing separator)
    QString path;  // the file, for loading
};

struct tSearchForResult {
    std::vector<tSearchHit> hits;  // sorted by the position text
    tScanReport report;
};
tSearchForResult SearchFor(const std::vector<tChartFileRef>& files, const tSearchTarget& target,
                           const tScanControl& control = {});

} // namespace ortolan
