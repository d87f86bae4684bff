#pragma once

#include "DisplayList.h"

#include "analysis/AspectFamilies.h"
#include "analysis/Aspects.h"
#include "analysis/Orbs.h"

#include "core/Bodies.h"
#include "core/ChartData.h"
#include "core/Lang.h"
#include "core/Planet.h"
#include "points/ChartPoints.h"

#include <QStringList>

#include <array>
#include <optional>

namespace ortolan {

// Preferences that change the picture.
struct tDrawOptions {
    bool colourScheme = true;   // colour (true) or black and white
    int houseSystem = 0;        // index into "PKRCOE"
    tShownMinors minors = kDefaultShownMinors;
    tAspectSwitches aspects{{true, true, true, true}, {false, false, false}, false};
    tOrbs orbs;
    int rulerSystem = 0;        // 0 classic, 1 modern
    // Element and quality weights in body-list order (Sun ... Lilith, AC, MC).
    std::array<int, 21> weights{3, 3, 2, 2, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2};
};

// Texts the drawing needs from the language and the Sabian file.
struct tDrawTexts {
    const tLangData* lang = nullptr;
    tAngleNames angles;
    QStringList phaseShort;   // "PlanetPhaseShort"
    QStringList sabians;      // 360 lines, may be empty
    QString Text(const QString& key) const { return lang ? LangText(*lang, key) : key; }
};

// One chart slot to draw: its list, the partner laid over it, selection and
// midpoint.
struct tSlotDrawInput {
    tOneTwoCo slot = tOneTwoCo::one;
    const tChartList* chart = nullptr;     // the slot's own list (composite list for co)
    const tChartList* partner = nullptr;   // the synastry partner, or nullptr
    const tChartPoints* points = nullptr;  // stars, lots, antiscia and bodies without data; nullptr none
    bool timeUnknown = false;
    bool partnerTimeUnknown = false;
    bool night = true;
    tArgb partnerColour = colour::Partner;
    QString headerLine1, headerLine2;      // the name header
    tArgb headerLine2Colour = colour::Black;
    int selPlanet = 0;                     // 0 none, 1-22, 101-122, 200 multiple
    tPlanetSet selPlanetSet;
    std::optional<tMidpointRecord> midpoint;
    tLilith lilith = tLilith::Mean;

    bool IsSyn() const { return partner != nullptr; }
};

} // namespace ortolan
