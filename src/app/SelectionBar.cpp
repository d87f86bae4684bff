/*
 * Builds the bar that picks which bodies a list request compares and runs the shortcut actions,
 * all read from and written back to the shared tProgramModel. The widgets are created once in the
 * constructor, and Refresh rebuilds their contents from the model. User changes flow one way: a
 * combo activation goes to Take, which stores the three indices in the model, recomputes through
 * tCommands, redraws and emits ChartsChanged. The refreshing_ flag marks the span in which Refresh
 * is rewriting the combos, so Take ignores activations that arrive then.
 */
#include "SelectionBar.h"

#include "Captions.h"
#include "ReturnDialog.h"
#include "model/Commands.h"
#include "model/ProgramModel.h"

#include "core/CommaText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ortolan {

TSelectionBar::TSelectionBar(tProgramModel& model, tCaptions& captions, QWidget* parent)
    : QWidget(parent), model_(model), captions_(captions) {
    // Every selection combo reacts to a user choice the same way, by handing all three current
    // indices to Take, so no combo needs its own handler.
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(10);
        connect(c, &QComboBox::activated, this, [this] { Take(); });
        return c;
    };
    birth_ = combo("cBirthplanet");
    transit_ = combo("cTransitPlanet");
    midpoint_ = combo("cMidpointPlanet");
    birthLabel_ = new QLabel(this);
    transitLabel_ = new QLabel(this);
    midpointLabel_ = new QLabel(this);
    midpointLabel_->setObjectName(QStringLiteral("LabelMidpointCombo"));
    mode_ = new QPushButton(this);
    mode_->setObjectName(QStringLiteral("button_mundane"));
    mode_->setCheckable(true);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* layout = new QHBoxLayout;
    auto* shortcutRow = new QHBoxLayout;
    rows->addLayout(layout);
    rows->addLayout(shortcutRow);
    // The midpoint pair sits between the birth and transit pairs, so in cycle mode, when Refresh
    // hides it, the two remaining pairs close up.
    for (auto [label, box] : {std::pair{birthLabel_, birth_}, std::pair{midpointLabel_, midpoint_},
                              std::pair{transitLabel_, transit_}}) {
        layout->addWidget(label);
        layout->addWidget(box);
    }
    layout->addWidget(mode_);
    layout->addStretch();
    // The count of eight is fixed here. LoadActions walks shortcuts_ and indexes model_.Actions()
    // by the same position, so the model's action list needs at least eight entries.
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("btn%1").arg(i));
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setMinimumWidth(40);
        shortcuts_ << b;
        shortcutRow->addWidget(b);
        // i is captured by value, so button 3 always runs model action 3. Refresh runs afterwards
        // because the action may change selections, mode or actions shown in the bar.
        connect(b, &QPushButton::clicked, this, [this, i] {
            tCommands(model_).PerformAction(model_.Actions()[size_t(i)]);
            Refresh();
            emit ChartsChanged();
        });
    }

    // Beside the shortcuts to the returns lists: the return chart itself.
    auto* ret = new QPushButton(this);
    ret->setObjectName(QStringLiteral("ButtonReturnBar"));
    ret->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    shortcutRow->addWidget(ret);
    captions_.Text(ret, QStringLiteral("ButtonReturn"));
    captions_.Hint(ret, QStringLiteral("ButtonReturn.Hint"));
    // The dialog works on the model's active slot; ChartsChanged is emitted whatever the dialog's
    // outcome.
    connect(ret, &QPushButton::clicked, this, [this] {
        RunReturnDialog(model_, model_.ActiveSlot(), this);
        emit ChartsChanged();
    });

    captions_.Hint(birth_, QStringLiteral("combo_BirthPlanet.Hint"));
    captions_.Hint(transit_, QStringLiteral("combo_Transits.Hint"));
    captions_.Hint(midpoint_, QStringLiteral("combo_midpoint.Hint"));
    captions_.Text(midpointLabel_, QStringLiteral("LabelMidpointCombo"));
    // Refresh is handed to captions_ as this widget's custom caption step, because the combo
    // items, labels and mode text all come from language texts that Refresh reloads.
    captions_.Custom(this, [this] { Refresh(); });

    // The button is checkable, so a click toggles its check state by itself; Refresh then sets it
    // from the model's cycleMode, so the shown state follows the model rather than the click.
    connect(mode_, &QPushButton::clicked, this, [this] {
        tCommands(model_).ModeSwitch();
        Refresh();
    });
}

void TSelectionBar::Take() {
    if (refreshing_)
        return;
    // All three indices are stored together, including the midpoint index while the midpoint combo
    // is hidden in cycle mode.
    model_.Selections() = {birth_->currentIndex(), transit_->currentIndex(), midpoint_->currentIndex()};
    tCommands(model_).RefreshAll();
    Refresh();
    emit ChartsChanged();
}

// The combos are cleared and refilled on every call, so their current indices come only from the
// model's selections and not from what the user had shown before.
void TSelectionBar::Refresh() {
    refreshing_ = true;
    // When sabians is set, the Sabian Symbols entry is appended after the parsed items, so it is
    // always the birth list's last item and its index depends on the length of the comma text.
    const auto fill = [this](QComboBox* box, const QString& key, int selected, bool sabians) {
        QStringList items = ParseCommaText(model_.Text(key));
        if (sabians)
            items << model_.Text(QStringLiteral("Sabian Symbols"));
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(selected);
    };
    const tSelections& sel = model_.Selections();
    fill(birth_, QStringLiteral("combo_BirthPlanet.Items"), sel.birthPos, model_.SabiansEnabled());
    fill(transit_, QStringLiteral("combo_Transits.Items"), sel.transitPos, false);
    fill(midpoint_, QStringLiteral("combo_midpoint.Items"), sel.midpointPos, false);
    // The angle names follow the house system.
    const bool equal = model_.Options().chart.houseSystem == 5;
    // The count checks keep setItemText inside the list: index 33 needs at least 34 birth items,
    // and index 21 needs at least 22 midpoint items. With a shorter language text the angle names
    // are left as parsed.
    if (birth_->count() > 33) {
        birth_->setItemText(27, model_.Text(equal ? QStringLiteral("ICStringE") : QStringLiteral("ICStringH")));
        birth_->setItemText(33, model_.Text(equal ? QStringLiteral("MCStringE") : QStringLiteral("MCStringH")));
    }
    if (midpoint_->count() > 21)
        midpoint_->setItemText(21, model_.Text(equal ? QStringLiteral("MCStringE") : QStringLiteral("MCStringH")));

    const bool cycle = model_.Options().cycleMode;
    mode_->setChecked(cycle);
    birthLabel_->setText(model_.Text(cycle ? QStringLiteral("Slower Planet") : QStringLiteral("Birth Planet")));
    transitLabel_->setText(model_.Text(cycle ? QStringLiteral("Faster Planet") : QStringLiteral("Transit / Progression")));
    mode_->setText(model_.Text(cycle ? QStringLiteral("Mundane") : QStringLiteral("Birthchart")));
    midpointLabel_->setVisible(!cycle);
    midpoint_->setVisible(!cycle);
    // A shortcut button is enabled only when its action's a field is not -1, so unused slots show
    // their text but cannot be clicked.
    LoadActions();
    refreshing_ = false;
}

void TSelectionBar::LoadActions() {
    for (int i = 0; i < shortcuts_.size(); ++i) {
        const tActionRecord& a = model_.Actions()[size_t(i)];
        shortcuts_[i]->setText(a.text);
        shortcuts_[i]->setEnabled(a.a != -1);
    }
}

} // namespace ortolan
