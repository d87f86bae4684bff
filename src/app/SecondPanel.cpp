/*
 * Edits the relocation place and the stored places and events of one chart slot, and sends each
 * command to the places-and-events commands of the model. Commands that depend on the typed place
 * first copy the four edits into the slot's input with TakeEdits. Done then calls Refresh to
 * rebuild every widget from the slot and emits ChartsChanged. While Refresh runs, refreshing_
 * keeps the signals fired by its own setText and combo changes from writing back into the model.
 */
#include "SecondPanel.h"

#include "Captions.h"
#include "AtlasWindows.h"

#include "model/InputChecks.h"
#include "model/PlacesAndEvents.h"
#include "model/ProgramModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ortolan {

namespace {
// A push button with a language caption; a hint is attached only when a hint key is given.
QPushButton* Button(QWidget* parent, tCaptions& captions, const QString& name, const QString& key,
                    const QString& hintKey = QString()) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    captions.Text(b, key);
    if (!hintKey.isEmpty())
        captions.Hint(b, hintKey);
    return b;
}
} // namespace

TSecondPanel::TSecondPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo chart, QWidget* parent)
    : QWidget(parent), model_(model), chart_(chart) {
    place_ = new QLineEdit(this);
    place_->setObjectName(QStringLiteral("place_reloc"));
    country_ = new QLineEdit(this);
    country_->setObjectName(QStringLiteral("country_reloc"));
    lon_ = new QLineEdit(this);
    lon_->setObjectName(QStringLiteral("lon_reloc"));
    lat_ = new QLineEdit(this);
    lat_->setObjectName(QStringLiteral("lat_reloc"));
    auto* form = new QFormLayout;
    const auto row = [&](const char* key, QLineEdit* edit) {
        auto* label = new QLabel(this);
        captions.Text(label, QLatin1String(key));
        label->setBuddy(edit);
        form->addRow(label, edit);
    };
    row("LabelPlace", place_);
    row("LabelCountry", country_);
    row("LabelLon", lon_);
    row("LabelLat", lat_);
    // The relocation coordinates get the birth coordinates' checks when left.
    for (QLineEdit* edit : {lon_, lat_})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // editingFinished also fires when focus is lost, so the check is skipped while Refresh
            // sets the texts, while a check of this panel is running (its message box takes the
            // focus), and while the model runs another input check.
            if (refreshing_ || checking_ || model_.InputCheckRunning())
                return;
            checking_ = true;
            // All four edits are taken first, so the checked value belongs to a slot holding the
            // rest of the typed place.
            TakeEdits();
            tChartInput& in = model_.Slot(chart_).input;
            if (edit == lon_)
                tInputChecks(model_).CheckIfValidGeo(in.lonReloc, true);
            else
                tInputChecks(model_).CheckIfValidGeo(in.latReloc, false);
            // The value in the slot after the check is written back, so any change the check made
            // shows in the edit.
            edit->setText(edit == lon_ ? in.lonReloc : in.latReloc);
            checking_ = false;
        });
    auto* atlas = Button(this, captions, QStringLiteral("button_atlasreloc"), QStringLiteral("AtlasButton"));
    form->addRow(QString(), atlas);
    connect(atlas, &QPushButton::clicked, this, [this] {
        // The typed place goes to the slot first; the opener picks the relocation atlas of this
        // panel's chart, and the panel refreshes only when the atlas reports a change.
        TakeEdits();
        if (RunAtlasButton(model_, chart_ == tOneTwoCo::two ? tAtlasOpener::RelocTwo : tAtlasOpener::RelocOne, this))
            Done();
    });

    placeCounter_ = new QLabel(this);
    places_ = new QComboBox(this);
    places_->setObjectName(QStringLiteral("cb_reloc"));
    auto* saveReloc = Button(this, captions, QStringLiteral("button_savereloc"), QStringLiteral("SavePlace"),
                             QStringLiteral("button_savereloc.Hint"));
    auto* delReloc = Button(this, captions, QStringLiteral("button_delreloc"), QStringLiteral("DeletePlace"),
                            QStringLiteral("button_delreloc.Hint"));
    relocOff_ = Button(this, captions, QStringLiteral("button_relocoff"), QStringLiteral("button_relocoff"));
    relocOn_ = Button(this, captions, QStringLiteral("button_relocon"), QStringLiteral("button_relocon"));
    // Both switch buttons are checkable, but Refresh sets them from relocationOn, so exactly one
    // shows as checked after each refresh.
    relocOff_->setCheckable(true);
    relocOn_->setCheckable(true);
    auto* placeButtons = new QHBoxLayout;
    placeButtons->addWidget(saveReloc);
    placeButtons->addWidget(delReloc);
    auto* switchButtons = new QHBoxLayout;
    switchButtons->addWidget(relocOff_);
    switchButtons->addWidget(relocOn_);

    eventCounter_ = new QLabel(this);
    events_ = new QComboBox(this);
    events_->setObjectName(QStringLiteral("cb_event"));
    const bool one = chart == tOneTwoCo::one;
    auto* saveEvent = saveEvent_ = Button(this, captions, QStringLiteral("ButtonSaveEvent"), QStringLiteral("SaveEvent"),
                             one ? QStringLiteral("OneSaveEventHint") : QStringLiteral("TwoSaveEventHint"));
    auto* loadEvent = Button(this, captions, QStringLiteral("ButtonLoadEvent"), QStringLiteral("LoadEvent"),
                             one ? QStringLiteral("OneLoadEventHint") : QStringLiteral("TwoLoadEventHint"));
    auto* delEvent = Button(this, captions, QStringLiteral("ButtonDelEvent"), QStringLiteral("DeleteEvent"),
                            QStringLiteral("DelEventHint"));
    // The counters are language texts too.
    captions.Custom(this, [this] { Refresh(); });
    auto* eventButtons = new QGridLayout;
    eventButtons->addWidget(saveEvent, 0, 0, 1, 2);
    eventButtons->addWidget(loadEvent, 1, 0);
    eventButtons->addWidget(delEvent, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(placeCounter_);
    layout->addWidget(places_);
    layout->addLayout(placeButtons);
    layout->addLayout(switchButtons);
    layout->addSpacing(12);
    layout->addWidget(eventCounter_);
    layout->addWidget(events_);
    layout->addLayout(eventButtons);
    layout->addStretch();

    connect(saveReloc, &QPushButton::clicked, this, [this] {
        TakeEdits();
        tPlacesAndEvents(model_).SaveReloc(chart_);
        Done();
    });
    connect(delReloc, &QPushButton::clicked, this, [this] {
        tPlacesAndEvents(model_).DeleteReloc(chart_);
        Done();
    });
    // activated fires only for a user choice, unlike currentIndexChanged, so the clear and refill
    // in Refresh never reload a place.
    connect(places_, &QComboBox::activated, this, [this](int index) {
        tPlacesAndEvents(model_).LoadReloc(chart_, index);
        Done();
    });
    connect(relocOn_, &QPushButton::clicked, this, [this] {
        TakeEdits();
        tPlacesAndEvents(model_).RelocationOn(chart_);
        Done();
    });
    connect(relocOff_, &QPushButton::clicked, this, [this] {
        tPlacesAndEvents(model_).RelocationOff(chart_);
        Done();
    });
    // Refresh clears and refills this combo, which changes its index; those changes are ignored so
    // they do not overwrite the stored selection.
    connect(events_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!refreshing_)
            model_.Slot(chart_).collections.selectedEvent = index;
    });
    connect(saveEvent, &QPushButton::clicked, this, [this] {
        tPlacesAndEvents(model_).SaveEvent(chart_);
        Done();
    });
    connect(loadEvent, &QPushButton::clicked, this, [this] {
        tPlacesAndEvents(model_).LoadEvent(chart_);
        Done();
    });
    connect(delEvent, &QPushButton::clicked, this, [this] {
        tPlacesAndEvents(model_).DeleteEvent(chart_);
        Done();
    });
    Refresh();
}

// Copies the four relocation edits into the slot's input without checking them.
void TSecondPanel::TakeEdits() {
    tChartInput& in = model_.Slot(chart_).input;
    in.relocPlace = place_->text();
    in.relocCountry = country_->text();
    in.lonReloc = lon_->text();
    in.latReloc = lat_->text();
}

// Every command handler ends here, so the panel shows the new slot state before others hear of the
// change.
void TSecondPanel::Done() {
    Refresh();
    emit ChartsChanged();
}

void TSecondPanel::Refresh() {
    // Set for the whole refresh so the edits' and combos' signals know the changes come from here.
    refreshing_ = true;
    tPlacesAndEvents commands(model_);
    tSlotState& slot = model_.Slot(chart_);
    const tChartInput& in = slot.input;
    place_->setText(in.relocPlace);
    country_->setText(in.relocCountry);
    lon_->setText(in.lonReloc);
    lat_->setText(in.latReloc);
    placeCounter_->setText(commands.PlaceCounter(chart_));
    eventCounter_->setText(commands.EventCounter(chart_));
    places_->clear();
    for (const tRelocPlace& p : slot.collections.places)
        places_->addItem(p.place);
    // The stored indices select the entry; an index of -1 leaves the combo with no current entry.
    places_->setCurrentIndex(slot.collections.selectedPlace);
    events_->clear();
    for (const tStoredEvent& e : slot.collections.events)
        events_->addItem(e.name);
    events_->setCurrentIndex(slot.collections.selectedEvent);
    relocOn_->setChecked(in.relocationOn);
    relocOff_->setChecked(!in.relocationOn);
    // A derived chart is no event to store.
    saveEvent_->setEnabled(slot.saveEventVisible);
    refreshing_ = false;
}

} // namespace ortolan
