/*
 * Counts where each body of each chart falls, per category, and reads the counts back per body or
 * summed over bodies. Analyze clears the result and then feeds every chart the scan hands on to
 * AddChart. AddChart adds to one cell per category block for each body token. BodyValues and
 * CategoryTotals then read those cells back in the order of a tAnalysisKind.
 */
#include "Analysis.h"

#include <cmath>

namespace ortolan {

void tAnalysisResult::AddChart(const tQuickChart& chart, const tBodyWeights& weights) {
    namespace b = analysis_block;
    const std::vector<tBodyToken> tokens = ParseBodyTokens(chart.bodies);
    const auto cusps = ReadCusps(chart.houses, tokens);
    // Each hit raises the cell's count by one and its weighted sum by the body's weight.
    const auto add = [&](int index, int weight) {
        cells[size_t(index)].count += 1;
        cells[size_t(index)].weighted += weight;
    };
    for (const tBodyToken& t : tokens) {
        const int body = t.body;
        const int weight = weights[size_t(body)];
        const double lon = t.position.Longitude();
        const int sign = t.position.sign;
        // For example, body 2 in sign index 5 at longitude 165.3 lands in element cell 0+8+1=9,
        // quality cell 84+6+2=92, sign cell 147+24+5=176 and decanate cell 651+72+16=739.
        add(b::Elements + body * 4 + sign % 4, weight);
        add(b::Qualities + body * 3 + sign % 3, weight);
        add(b::Signs + body * 12 + sign, weight);
        add(b::Decanates + body * 36 + int(std::trunc(lon / 10)), weight);
        add(b::Degrees + body * 30 + t.position.degrees, weight);
        if (body == kAscendantBody || body == kMidheavenBody)
            continue;
        // A house number of 0 means no house was found for the longitude, and no house cell is
        // added.
        if (const int house = HouseOfLongitude(lon, cusps); house != 0)
            add(b::Houses + body * 12 + house - 1, weight);
    }
    ++charts;
}

tScanReport Analyze(const std::vector<tChartFileRef>& files, const tBodyWeights& weights, tAnalysisResult& result,
                    const tScanControl& control) {
    // Clearing first means a cancelled scan leaves only the charts it reached.
    result.Clear();
    return ScanChartFiles(files, control,
                          [&](const tChartFileRef&, const tQuickChart& chart) { result.AddChart(chart, weights); });
}

int CategoryCount(tAnalysisKind kind) {
    switch (kind) {
    case tAnalysisKind::ElementsAndQualities: return 7;
    case tAnalysisKind::Signs: return 12;
    case tAnalysisKind::Decanates: return 36;
    case tAnalysisKind::Degrees: return 30;
    case tAnalysisKind::Houses: return 12;
    }
    // Reached only for a value outside the enum, and it gives an empty total vector.
    return 0;
}

std::vector<std::int64_t> BodyValues(const tAnalysisResult& result, tAnalysisKind kind, int body, bool weighted) {
    namespace b = analysis_block;
    const auto value = [&](int index) -> std::int64_t {
        const tAnalysisCell& c = result.cells[size_t(index)];
        return weighted ? c.weighted : c.count;
    };
    std::vector<std::int64_t> values;
    const auto block = [&](int start, int width) {
        for (int i = 0; i < width; ++i)
            values.push_back(value(start + body * width + i));
    };
    switch (kind) {
    case tAnalysisKind::ElementsAndQualities:
        // The seven values are the body's four element cells followed by its three quality cells.
        block(b::Elements, 4);
        block(b::Qualities, 3);
        break;
    case tAnalysisKind::Signs: block(b::Signs, 12); break;
    case tAnalysisKind::Decanates: block(b::Decanates, 36); break;
    case tAnalysisKind::Degrees: block(b::Degrees, 30); break;
    case tAnalysisKind::Houses: block(b::Houses, 12); break;
    }
    return values;
}

std::vector<std::int64_t> CategoryTotals(const tAnalysisResult& result, tAnalysisKind kind,
                                         const std::set<int>& bodies, bool weighted) {
    // Sums use 64 bits, so adding many bodies' 32-bit cells does not overflow. An empty body set
    // gives all zeros.
    std::vector<std::int64_t> totals(size_t(CategoryCount(kind)), 0);
    for (int body : bodies) {
        // Bodies out of range are ignored rather than read past their block.
        if (body < 0 || body >= kCollectionBodies)
            continue;
        const auto values = BodyValues(result, kind, body, weighted);
        for (size_t i = 0; i < totals.size(); ++i)
            totals[i] += values[i];
    }
    return totals;
}

} // namespace ortolan
