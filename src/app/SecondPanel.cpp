#include "SecondPanel.h"

#include "AtlasWindows.h"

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
QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QString& hint = QString()) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}
} // namespace

TSecondPanel::TSecondPanel(tProgramModel& model, tOneTwoCo chart, QWidget* parent)
    : QWidget(parent), model_(model), chart_(chart) {
    const auto text = [&](const char* key) { return model_.Text(QLatin1String(key)); };
    place_ = new QLineEdit(this);
    place_->setObjectName(QStringLiteral("place_reloc"));
    country_ = new QLineEdit(this);
    country_->setObjectName(QStringLiteral("country_reloc"));
    lon_ = new QLineEdit(this);
    lon_->setObjectName(QStringLiteral("lon_reloc"));
    lat_ = new QLineEdit(this);
    lat_->setObjectName(QStringLiteral("lat_reloc"));
    auto* form = new QFormLayout;
    form->addRow(text("LabelPlace"), place_);
    form->addRow(text("LabelCountry"), country_);
    form->addRow(text("LabelLon"), lon_);
    form->addRow(text("LabelLat"), lat_);
    auto* atlas = Button(this, QStringLiteral("button_atlasreloc"), text("AtlasButton"));
    form->addRow(QString(), atlas);
    connect(atlas, &QPushButton::clicked, this, [this] {
        TakeEdits();
        if (RunAtlasButton(model_, chart_ == tOneTwoCo::two ? tAtlasOpener::RelocTwo : tAtlasOpener::RelocOne, this))
            Done();
    });

    placeCounter_ = new QLabel(this);
    places_ = new QComboBox(this);
    places_->setObjectName(QStringLiteral("cb_reloc"));
    auto* saveReloc = Button(this, QStringLiteral("button_savereloc"), text("SavePlace"), text("button_savereloc.Hint"));
    auto* delReloc = Button(this, QStringLiteral("button_delreloc"), text("DeletePlace"), text("button_delreloc.Hint"));
    relocOff_ = Button(this, QStringLiteral("button_relocoff"), text("button_relocoff"));
    relocOn_ = Button(this, QStringLiteral("button_relocon"), text("button_relocon"));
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
    auto* saveEvent = Button(this, QStringLiteral("ButtonSaveEvent"), text("SaveEvent"),
                             text(chart == tOneTwoCo::one ? "OneSaveEventHint" : "TwoSaveEventHint"));
    auto* loadEvent = Button(this, QStringLiteral("ButtonLoadEvent"), text("LoadEvent"),
                             text(chart == tOneTwoCo::one ? "OneLoadEventHint" : "TwoLoadEventHint"));
    auto* delEvent = Button(this, QStringLiteral("ButtonDelEvent"), text("DeleteEvent"), text("DelEventHint"));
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

void TSecondPanel::TakeEdits() {
    tChartInput& in = model_.Slot(chart_).input;
    in.relocPlace = place_->text();
    in.relocCountry = country_->text();
    in.lonReloc = lon_->text();
    in.latReloc = lat_->text();
}

void TSecondPanel::Done() {
    Refresh();
    emit ChartsChanged();
}

void TSecondPanel::Refresh() {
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
    places_->setCurrentIndex(slot.collections.selectedPlace);
    events_->clear();
    for (const tStoredEvent& e : slot.collections.events)
        events_->addItem(e.name);
    events_->setCurrentIndex(slot.collections.selectedEvent);
    relocOn_->setChecked(in.relocationOn);
    relocOff_->setChecked(!in.relocationOn);
    refreshing_ = false;
}

} // namespace ortolan
