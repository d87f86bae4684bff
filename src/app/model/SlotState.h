#pragma once

#include "CompositeCommands.h"
#include "EphemerisView.h"
#include "Selection.h"

#include "core/ChartInput.h"

#include "core/ChartCalculator.h"
#include "core/ChartData.h"
#include "core/Planet.h"
#include "analysis/Aspects.h"
#include "atlas/ChartZone.h"
#include "drawing/ChartPicture.h"
#include "points/ChartPoints.h"

#include <optional>

namespace ortolan {

// What the program holds for one chart slot between calculations.
struct tSlotState {
    tChartInput input;                 // chart one and two only
    tChartCollections collections;     // relocation places and stored events
    bool saveVisible = false;          // the slot has unsaved changes (its save button shows)
    bool saveEventVisible = true;      // its event can be stored with the other chart
    bool untouched = false;            // made by the program (Now), not changed since: no work to lose
    tChartList planets;                // replaced by every calculation
    tChartData chartData;
    std::optional<tMidpointRecord> midpoint;
    tHouses houses;
    tChartPoints points;               // stars, lots, parallels, antiscia and bodies without data
    bool night = true;
    bool unknownTime = false;          // OneUnknown / TwoUnknown / CompUnknown
    bool hasSyn = false;               // OneHasSyn / TwoHasSyn
    int calcWhat = 0;                  // 0 radix, 1 progressed, 2 transit on progression, 3 directed
    bool derived = false;              // the last calculation made a derived chart (no list search)
    double derivedNatalJd = 0.0;       // the natal moment (UT) a derived chart was made from
    int compSyn = 0;                   // composite only: chart one (1) or two (2) drawn around it
    tCombinationPanel combination;     // composite only: the combination chart's data
    bool listError = false;            // the last run raised a selection error
    QString listHeading;               // "MSG_CAP_ERROR" text after an error
    int selPlanet = 0;
    int lastSelPlanet = 0;
    double wheelOffset = 0.0;          // longitude drawn at the left of the wheel
    tPlanetSet selPlanetSet;           // multiple selection
    bool multipleSelection = false;    // clicks add and remove bodies
    tSidePanel sidePanel;              // the side panel's texts
    int sidePanelTag = 0;   // the label the side panel describes, 0 none
    // The aspect families checked on the chart's page; the four aspect
    // families are checked at first.
    tAspectSwitches aspects{{true, true, true, true}, {false, false, false}, false};
    int rulerSystem = 0;               // 0 classic, 1 modern (the tab's ruler switch)
    tChartPicture picture;             // the surfaces of the last drawing pass
    // The zone the atlas last wrote into the input: the fields it wrote, the
    // zone's IANA name and code, and the date and time it was evaluated for.
    // The zone counts as the atlas's while the zone and place fields still
    // hold what it wrote; a new date or time evaluates it again.
    struct tAtlasZoneMark {
        QString tz, place, zoneName;
        QString zoneCode, date, time;
    } atlasZone;
    // The atlas zone of the place fields (FindPlaceZone), kept while they stay.
    struct tPlaceZoneCache {
        QString key;
        std::optional<tPlaceZoneFile> zone;
    } placeZone;
    tEphemerisViewState ephemeris;     // the ephemeris view of the chart's page
};

} // namespace ortolan
