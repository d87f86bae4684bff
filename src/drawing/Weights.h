#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace ortolan {

// The weights of the element and quality counts, in body-list order (Sun ...
// Lilith, AC, MC), read from the 18 weight edits of the preferences (Sun,
// Moon, Mercury, Venus, Mars, Ceres, Jupiter, Saturn, Uranus, Neptune, Pluto,
// Quaoar, Chiron, Pholus, Nessus, Asbolus, AC, MC). Sedna, the node and
// Lilith have no edit and weigh 0. A text that is no whole number from 0 to
// kMaxWeight zeroes every weight.
inline constexpr int kMaxWeight = 99;
struct tWeights {
    std::array<int, 21> weights{};
    int sum = 0;
};
tWeights ReadWeights(const QStringList& edits);

} // namespace ortolan
