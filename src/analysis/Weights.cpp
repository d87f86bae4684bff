/*
 * Reads the 18 weight edit texts into a 21-slot weight array and adds up their sum.
 */
#include "Weights.h"

namespace ortolan {

tWeights ReadWeights(const QStringList& edits) {
    // Body-list position of each edit.
    static constexpr std::array<int, 18> kPositions{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 19, 20};
    tWeights w;
    // A list of the wrong length gives all zeros and a sum of 0, as does any bad text below. Slots
    // 12, 17 and 18 never get an edit.
    if (edits.size() != int(kPositions.size()))
        return w;
    for (size_t i = 0; i < kPositions.size(); ++i) {
        bool ok = false;
        const int value = edits[int(i)].trimmed().toInt(&ok);
        if (!ok || value < 0 || value > kMaxWeight)
            return {};
        w.weights[size_t(kPositions[i])] = value;
        w.sum += value;
    }
    return w;
}

} // namespace ortolan
