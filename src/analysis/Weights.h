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

// The weight edits of a new preferences file.
inline const QStringList kDefaultWeightTexts{"3", "3", "2", "2", "2", "0", "1", "1", "1",
                                             "1", "1", "0", "0", "0", "0", "0", "3", "2"};

} // namespace ortolan
