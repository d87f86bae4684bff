#pragma once

#include "ChartScan.h"
#include "PositionTokens.h"

#include <QString>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace ortolan {

// One cell of the analysis: how many bodies fell into a category and the
// sum of their weights.
struct tAnalysisCell {
    std::int32_t count = 0;
    std::int32_t weighted = 0;
};

// Blocks of the 2037 cells, each indexed by body (0-20) and category.
namespace analysis_block {
inline constexpr int Elements = 0;     // body * 4 + element
inline constexpr int Qualities = 84;   // + body * 3 + quality
inline constexpr int Signs = 147;      // + body * 12 + sign
inline constexpr int Houses = 399;     // + body * 12 + house - 1
inline constexpr int Decanates = 651;  // + body * 36 + decanate
inline constexpr int Degrees = 1407;   // + body * 30 + degree
inline constexpr int CellCount = 2037;
} // namespace analysis_block

using tBodyWeights = std::array<int, kCollectionBodies>;

// Counts of a collection, kept until the source changes.
struct tAnalysisResult {
    std::array<tAnalysisCell, analysis_block::CellCount> cells{};
    int charts = 0;  // charts counted

    void Clear() { *this = {}; }
    // Adds one chart's stored positions: every readable body token in the
    // element, quality, sign, decanate and degree cells of its body, and in
    // its house cell when the chart has houses (not for AC and MC).
    void AddChart(const tQuickChart& chart, const tBodyWeights& weights);
};

// Scans the files into the result (cleared first).
tScanReport Analyze(const std::vector<tChartFileRef>& files, const tBodyWeights& weights, tAnalysisResult& result,
                    const tScanControl& control = {});

// What the table and bar chart show.
enum class tAnalysisKind { ElementsAndQualities = 0, Signs = 1, Decanates = 2, Degrees = 3, Houses = 4 };
// Categories of a kind: 7 (four elements, then three qualities), 12, 36, 30, 12.
int CategoryCount(tAnalysisKind kind);

// Per-category sums over the chosen bodies (0-20) of counts or weighted
// sums, in the order of the kind.
std::vector<std::int64_t> CategoryTotals(const tAnalysisResult& result, tAnalysisKind kind,
                                         const std::set<int>& bodies, bool weighted);
// One body's counts or weighted sums in the order of the kind.
std::vector<std::int64_t> BodyValues(const tAnalysisResult& result, tAnalysisKind kind, int body, bool weighted);

} // namespace ortolan
