#pragma once

#include "core/Bodies.h"
#include "core/Planet.h"

#include <QString>

namespace ortolan {

class tProgramModel;

// What the side panel of a chart page shows for the body last clicked.
struct tSidePanel {
    QString tree;    // midpoint tree with links
    QString links;   // links into the calculation lists
    QString info;    // position, declination, speed
    QString sabian;  // the Sabian symbol of the degree
};

// The glyph letters of the bodies chosen in multiple selection: chart bodies
// (row 0, indexes 1-22) or partner bodies (row 1, 101-122). Glyphs of two
// letters stand as "!! "; without a partner every glyph is followed by a blank.
QString MultipleSelectionGlyphs(const tPlanetSet& set, int row, bool withPartner, tLilith lilith);

// Clicking body glyphs and panel links.
class tSelection {
public:
    explicit tSelection(tProgramModel& model) : model_(model) {}

    // A click on the label with the given tag (body index + 100 for a
    // partner body): selects the body, a second click clears it; the south
    // node selects the node. In multiple selection the body is added or
    // removed. Redraws the slot.
    void PlanetClick(tOneTwoCo slot, int tag);
    // Switches multiple selection on or off.
    void SetMultipleSelection(tOneTwoCo slot, bool on);
    // A click on a link of the side panel ("-5", "104", "0" ...).
    void TreeClick(const QString& anchor);
    // Fills the side panel from a label of the slot's last drawing pass.
    void ShowContext(tOneTwoCo slot, int tag);

private:
    tProgramModel& model_;
};

} // namespace ortolan
