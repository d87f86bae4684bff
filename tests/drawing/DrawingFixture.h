/*
 * Helpers for drawing tests. One builder places twelve house cusps 30° apart, a fixture joins a
 * chart, the test language texts and default options into one drawing call, and a search picks
 * text items by their content.
 */
#pragma once

#include "analysis/ChartFixture.h"

#include "drawing/ChartDrawing.h"

namespace ortolan::test {

// A chart with houses 30° apart from the Ascendant.
inline tChartList ChartWithHouses(std::vector<std::pair<int, double>> bodies, double ascendant) {
    tChartList list = MakeChart(bodies);
    for (int n = 1; n <= 12; ++n) {
        tPlanet& cusp = list[size_t(kAscendantPos + n - 1)];
        // Cusp n lies at ascendant + 30 × (n − 1), wrapped below 360; with an Ascendant of 350,
        // cusp 2 is at 20.
        cusp.PlanetPos = std::fmod(ascendant + 30.0 * (n - 1), 360.0);
        cusp.Valid = true;
        // The tenth cusp also sets the MC position.
        if (n == 10)
            cusp.MCPos = cusp.PlanetPos;
    }
    return list;
}

struct tDrawFixture {
    tLangData lang = TestLang();
    tDrawTexts texts;
    tDrawOptions options;
    tChartList chart;
    tSlotDrawInput in;

    // texts and in hold pointers to this object's own members, so they stay valid only as long as
    // this object does.
    explicit tDrawFixture(tChartList c, bool timeUnknown = false) : chart(std::move(c)) {
        texts.lang = &lang;
        in.chart = &chart;
        in.timeUnknown = timeUnknown;
    }
    tChartPicture Draw(bool printing = false) { return tChartDrawing(in, options, texts, printing).Draw(); }
};

// Texts of a display list equal to the given one.
inline std::vector<const tTextItem*> TextsEqual(const tDisplayList& list, const QString& text) {
    std::vector<const tTextItem*> found;
    for (const tTextItem* t : list.Texts())
        if (t->text == text)
            found.push_back(t);
    return found;
}

} // namespace ortolan::test
