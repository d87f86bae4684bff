#pragma once

#include "DisplayList.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace ortolan {

// The bar chart of a collection analysis, 680 × 410 pixels.
struct tAnalysisBarsInput {
    int kind = 0;                   // 0 elements and qualities, 1 signs, 2 decanates, 3 degrees, 4 houses
    std::vector<std::int64_t> values;  // per category in the kind's order (7, 12, 36, 30, 12)
    bool weighted = false;          // values are weighted sums, shown as percentages
    bool showChartCount = false;    // counts of exactly one body: "(n=...)" after the title
    QString title;                  // language text of the kind's title
    QString qualitiesTitle;         // kind 0: the second title
    QStringList categoryNames;      // kind 0: Fire, Earth, Air, Water, Cardinal, Fix, Mutable
};

inline constexpr double kAnalysisWidth = 680;
inline constexpr double kAnalysisHeight = 410;

tDisplayList DrawAnalysisBars(const tAnalysisBarsInput& input);

} // namespace ortolan
