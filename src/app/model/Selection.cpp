/*
 * Handles clicks on body labels and side-panel links of a chart slot. PlanetClick changes the
 * slot's single or multiple selection, fills the side panel through ShowContext from the labels of
 * the last drawing pass, and recalculates with the clicked slot made active for that one run.
 * TreeClick turns a link anchor into list positions in the shared selections, then may switch mode
 * or refresh everything.
 */
#include "Selection.h"

#include "Commands.h"
#include "ProgramModel.h"

#include "analysis/MidpointTrees.h"

namespace ortolan {

QString MultipleSelectionGlyphs(const tPlanetSet& set, int row, bool withPartner, tLilith lilith) {
    QString text;
    for (int index = 1; index <= 22; ++index) {
        // Chart bodies use bits 1-22 and partner bodies the same indexes plus 100: row 1, index 3
        // tests bit 103.
        if (!set.test(size_t(index + 100 * row)))
            continue;
        const QString glyph = BodyGlyph(BodyCodeOfIndex(index, lilith));
        text += glyph.size() > 1 ? QStringLiteral("!! ") : glyph;
        if (!withPartner)
            text += QLatin1Char(' ');
    }
    return text;
}

void tSelection::PlanetClick(tOneTwoCo slotId, int tag) {
    if (!model_.Ephemeris().ForCommand())
        return;
    tSlotState& slot = model_.Slot(slotId);
    // Every body click drops the midpoint position chosen earlier.
    model_.Selections().midpointPos = 0;
    const int clicked = tag;  // the side panel describes the label clicked
    // Both the chart's south node (19) and the partner's (119) are caught here; 119 becomes 118,
    // while `clicked` keeps 119 so the side panel still describes the south node's label.
    if (tag % 100 == 19)
        tag -= 1;  // the south node selects the node's aspects
    if (slot.multipleSelection) {
        slot.selPlanet = 200;
        // Tags outside the bitset are ignored, so the selection stays as it was.
        if (tag >= 0 && tag < int(slot.selPlanetSet.size()))
            slot.selPlanetSet.flip(size_t(tag));
    } else {
        slot.selPlanet = tag;
        ShowContext(slotId, clicked);
    }
    // CalcAll runs with the clicked slot active; the previous active slot is then put back.
    const tOneTwoCo previous = model_.ActiveSlot();
    model_.SetActiveSlot(slotId);
    model_.CalcAll(true);
    model_.SetActiveSlot(previous);
}

void tSelection::SetMultipleSelection(tOneTwoCo slotId, bool on) {
    tSlotState& slot = model_.Slot(slotId);
    slot.multipleSelection = on;
    slot.selPlanetSet.reset();
    slot.selPlanet = on ? 200 : 0;
    slot.lastSelPlanet = -1;  // the new state holds for the next drawing
    model_.RefreshSlot(slotId);
}

void tSelection::ShowContext(tOneTwoCo slotId, int tag) {
    tSlotState& slot = model_.Slot(slotId);
    // The first label with the tag wins.
    for (const tHintLabel& label : slot.picture.labels)
        if (label.Tag() == tag) {
            slot.sidePanel = {label.Tree, label.LinkText, label.InfoText, label.SabianText};
            slot.sidePanelTag = tag;
            return;
        }
    slot.sidePanel = {};  // nothing selected, or not in this chart
    slot.sidePanelTag = 0;
}

void tSelection::TreeClick(const QString& anchor) {
    const tTreeClick click = ortolan::TreeClick(anchor);
    if (click.action == tTreeClick::tAction::Nothing)
        return;
    tSelections& sel = model_.Selections();
    // A negative position in the click leaves the stored position unchanged.
    if (click.birthPos >= 0)
        sel.birthPos = click.birthPos;
    if (click.midpointPos >= 0)
        sel.midpointPos = click.midpointPos;
    if (click.transitPos >= 0)
        sel.transitPos = click.transitPos;
    if (model_.Options().cycleMode)
        tCommands(model_).ModeSwitch();
    if (click.refreshAll)
        tCommands(model_).RefreshAll();
}

} // namespace ortolan
