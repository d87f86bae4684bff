/*
 * Implements the chart page's calculation, synastry and action commands on top of the model. Each
 * command first checks Ephemeris().ForCommand(), then chooses the active slot and lets the model
 * recalculate. When exactly one of the two charts is an event, the calculations and overlays are
 * steered toward the pair of event and natal chart. After each recalculation, a chosen "Sabian
 * Symbols" entry is shown and the list selection is reset.
 */
#include "Commands.h"

#include "ProgramModel.h"

namespace ortolan {

namespace {
// Maps chart one to chart two and every other value, the composite included, to chart one.
tOneTwoCo Other(tOneTwoCo c) { return c == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one; }

// The natal entry "Sabian Symbols" shows the chart's symbols in a window and
// returns the list to the Sun.
void ShowSabiansWhenChosen(tProgramModel& model) {
    if (model.LastSelectionCheck().natalCode != code::SabianSymbols)
        return;
    // Resetting birthPos returns the natal list to its first entry, so the symbols window is not
    // opened again on the next refresh.
    model.Selections().birthPos = 0;
    // Without its file there is nothing to show: say so, not an empty window.
    if (!model.SabiansEnabled()) {
        model.Dialogs().ShowError(model.Text(QStringLiteral("SabiansMissing")).arg(model.SabiansPath()));
        return;
    }
    model.Dialogs().ShowLongText(model.Text(QStringLiteral("Sabian Symbols")), model.SabianListText());
}
} // namespace

void tCommands::RefreshAll() {
    const tOneTwoCo active = model_.ActiveSlot();
    model_.CalcAll(true);
    ShowSabiansWhenChosen(model_);
    // A chart laid over the active one is drawn anew with it.
    if (active != tOneTwoCo::co && model_.Slot(Other(active)).hasSyn)
        model_.RefreshSlot(Other(active));
}

void tCommands::CalcClick(tOneTwoCo chart, int kind) {
    if (!model_.Ephemeris().ForCommand() || chart == tOneTwoCo::co)
        return;
    tSlotState& own = model_.Slot(chart);
    tSlotState& other = model_.Slot(Other(chart));
    model_.SetActiveSlot(chart);
    // Kind 0 clears the calculation of the chart clicked. Any other kind is set on the event chart
    // when exactly one chart is an event, and that chart becomes active. When both charts are
    // events or both are natal, the Err13 message is shown. A refresh follows in every case.
    if (kind == 0) {
        own.calcWhat = 0;
    } else if (own.input.IsEvent() && !other.input.IsEvent()) {
        own.calcWhat = kind;
    } else if (!own.input.IsEvent() && other.input.IsEvent()) {
        model_.SetActiveSlot(Other(chart));
        other.calcWhat = kind;
    } else {
        model_.ShowKeyedMessage(QStringLiteral("Err13"), 3);
    }
    RefreshAll();
}

void tCommands::ListCalcClick(tOneTwoCo slot) {
    if (!model_.Ephemeris().ForCommand())
        return;
    model_.SetActiveSlot(slot);
    if (slot != tOneTwoCo::co) {
        const bool event = model_.Slot(slot).input.IsEvent();
        const bool otherEvent = model_.Slot(Other(slot)).input.IsEvent();
        // With an event in this slot and a natal chart in the other, the list is calculated for
        // the natal chart.
        if (event && !otherEvent)
            model_.SetActiveSlot(Other(slot));
    }
    model_.CalcAll(false);
    ShowSabiansWhenChosen(model_);
}

void tCommands::SynButtonClick(tOneTwoCo chart) {
    if (!model_.Ephemeris().ForCommand() || chart == tOneTwoCo::co)
        return;
    tSlotState& own = model_.Slot(chart);
    tSlotState& other = model_.Slot(Other(chart));
    // An event is laid over the natal chart, not the other way round.
    if (own.input.IsEvent() && !other.input.IsEvent() && !own.hasSyn) {
        model_.SetActiveSlot(Other(chart));
        if (!other.hasSyn)
            SynButtonClick(Other(chart));
        return;
    }
    own.hasSyn = !own.hasSyn;
    model_.RefreshSlot(chart);
}

void tCommands::ModeSwitch() {
    model_.Options().cycleMode = !model_.Options().cycleMode;
}

void tCommands::PerformAction(int birth, int transit, int midpoint, int actionType, bool shortOutput) {
    // actionType -1 does nothing; 2 runs in cycle mode, and any other value runs outside it,
    // switching the mode if needed.
    if (!model_.Ephemeris().ForCommand() || actionType == -1)
        return;
    const bool cycle = model_.Options().cycleMode;
    if ((actionType == 2 && !cycle) || (actionType != 2 && cycle))
        ModeSwitch();
    model_.Selections() = {birth, transit, midpoint};
    // shortOutput applies only to this one action and is reset afterwards.
    model_.Options().shortOutput = shortOutput;
    // Action 0 recalculates everything; any other value recalculates only the active slot's list.
    if (actionType == 0)
        RefreshAll();
    else
        ListCalcClick(model_.ActiveSlot());
    model_.Options().shortOutput = false;
}

} // namespace ortolan
