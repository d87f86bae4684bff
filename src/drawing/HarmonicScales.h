#pragma once

#include "DisplayList.h"
#include "DrawInput.h"
#include "WheelLayout.h"

#include <array>
#include <vector>

namespace ortolan {

// The aspect view: six horizontal scales for the harmonics 3, 5, 7, 8, 9
// and 12, each covering 360/a degrees, with the bodies stacked on them.
class tHarmonicScales {
public:
    static constexpr std::array<int, 6> kHarmonics{3, 5, 7, 8, 9, 12};

    tHarmonicScales(tDisplayList& list, const tWheelLayout& layout, const tDrawTexts& texts);

    // Titles, key texts, base lines and ticks.
    void DrawFrame();
    // Places one body glyph on every scale, stacked above earlier ones.
    void PlaceGlyph(const QString& what, bool hasGlyph, double longitude, bool retrograde, tArgb colour);

    struct tScale {
        int a;
        double c;  // x of the scale's start
        double b;  // x of the title
        double d;  // factor
        double e;  // base row
        double f;  // length in pixels
        int n;     // whole-degree steps
    };
    tScale ScaleOf(int a) const;
    // Stacking level reached in a column of a scale (tests).
    int LevelAt(int a, int column) const;

private:
    QPointF Shifted(double x, double y) const { return {x + layout_.shift.x(), y + layout_.shift.y()}; }
    // The highest y a glyph of the scale may take (list coordinates).
    double CeilingOf(const tScale& s) const;

    tDisplayList& list_;
    const tWheelLayout& layout_;
    const tDrawTexts& texts_;
    std::vector<std::array<int, 13>> occupied_;  // AspOccupied: 1841 columns × 13 harmonics
    std::vector<std::array<double, 13>> inkTop_;  // top of the ink of each column's highest glyph
};

} // namespace ortolan
