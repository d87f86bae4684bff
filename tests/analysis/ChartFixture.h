#pragma once

#include "core/Bodies.h"
#include "core/Lang.h"
#include "core/Planet.h"

#include <utility>
#include <vector>

namespace ortolan::test {

// A sorted 31-entry chart list in which only the given bodies are valid, at
// the given longitudes; every other entry stands invalid at 0 Aries. The
// Midheaven entry gets the longitude as both cusp and MCPos.
inline tChartList MakeChart(const std::vector<std::pair<int, double>>& bodies,
                            tLilith lilith = tLilith::Mean) {
    tChartList list;
    for (int p = 0; p < kBodyCount; ++p) {
        tPlanet e;
        e.OrderNo = p;
        e.PlanetNo = BodyCodeAt(p, lilith);
        list.push_back(e);
    }
    for (int n = 1; n <= 12; ++n) {
        tPlanet e;
        e.OrderNo = 100 + n;
        e.PlanetNo = 100 + n;
        list.push_back(e);
    }
    for (const auto& [bodyCode, longitude] : bodies) {
        for (tPlanet& e : list) {
            if (e.PlanetNo != bodyCode)
                continue;
            e.PlanetPos = longitude;
            e.Valid = true;
            if (bodyCode == code::Midheaven)
                e.MCPos = longitude;
        }
    }
    return list;
}

inline tPlanet& Entry(tChartList& list, int code) {
    for (tPlanet& e : list)
        if (e.PlanetNo == code)
            return e;
    return list.front();
}

inline tLangData TestLang() {
    tLangData lang;
    lang.SetLines({"Sun=Sun", "Moon=Moon", "Mercury=Mercury", "Venus=Venus", "Mars=Mars",
                   "Ceres=Ceres", "Jupiter=Jupiter", "True Node=True Node", "1. House=AC",
                   "onmidpoint=on midpoint", "Reset=Reset"});
    return lang;
}

} // namespace ortolan::test
