/*
 * Builds the preferences page as a scrolled grid of groups, with the save and restore buttons kept
 * below it, and moves values between the widgets and the model's tPreferences. Refresh writes
 * every preference into the widgets while refreshing_ is set. Take reads them all back, calls
 * ApplyPrefs, refreshes and emits PreferencesApplied. Almost every widget calls Take when it is
 * edited, so refreshing_ stops Take from running on signals that Refresh itself raises, such as
 * the star list's itemChanged. The widget lists (choices_, orbs_, minors_, pointSwitches_,
 * weights_) map to preference fields by position, and Take and Refresh must keep the same order.
 */
#include "PreferencesPage.h"

#include "AtlasWindows.h"

#include "Captions.h"
#include "model/InputChecks.h"
#include "model/ProgramModel.h"

#include "analysis/Orbs.h"
#include "core/CommaText.h"
#include "analysis/Weights.h"
#include "atlas/AtlasDownload.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ortolan {

namespace {
// Makes a group box whose title is handed to captions under the given key, the same way the page's
// labels and buttons get their texts.
QGroupBox* Group(QWidget* parent, tCaptions& captions, const char* key) {
    auto* g = new QGroupBox(parent);
    captions.Text(g, QLatin1String(key));
    return g;
}
} // namespace

TPreferencesPage::TPreferencesPage(tProgramModel& model, tCaptions& captions, QWidget* parent)
    : QWidget(parent), model_(model), captions_(captions) {
    // The settings go into content, which becomes the scroll area's widget at the end of the
    // constructor. The scroll area then owns it.
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);

    // Default place.
    auto* location = Group(content, captions_, "DefLocPanel");
    auto* locationForm = new QFormLayout(location);
    // Makes one labelled line edit of the place form. Its object name and its caption key are
    // separate, and editing-finished applies all preferences through Take.
    const auto edit = [&](QFormLayout* form, const char* name, const char* label) {
        auto* e = new QLineEdit(content);
        e->setObjectName(QLatin1String(name));
        auto* l = new QLabel(content);
        captions_.Text(l, QLatin1String(label));
        form->addRow(l, e);
        connect(e, &QLineEdit::editingFinished, this, [this] { Take(); });
        return e;
    };
    lon_ = edit(locationForm, "def_lon", "def_LabelLon");
    lat_ = edit(locationForm, "def_lat", "def_LabelLat");
    place_ = edit(locationForm, "def_place", "def_LabelPlace");
    country_ = edit(locationForm, "def_country", "def_LabelCountry");
    auto* atlas = new QPushButton(content);
    atlas->setObjectName(QStringLiteral("def_button_atlas"));
    captions_.Text(atlas, QStringLiteral("AtlasButton"));
    locationForm->addRow(atlas);
    connect(atlas, &QPushButton::clicked, this, [this] {
        // Take first stores any typed values that have not been applied yet. After a successful
        // atlas pick, Refresh shows the place the atlas wrote and Take applies it, which also
        // re-runs the place and zone comparison.
        Take();
        if (RunAtlasButton(model_, tAtlasOpener::Preferences, this)) {
            Refresh();
            Take();
        }
    });
    grid->addWidget(location, 0, 0);

    // Houses and language.
    auto* houses = Group(content, captions_, "HousePanel");
    auto* housesForm = new QFormLayout(houses);
    houses_ = new QComboBox(content);
    houses_->setObjectName(QStringLiteral("def_combo_hsys"));
    auto* housesLabel = new QLabel(content);
    captions_.Text(housesLabel, QStringLiteral("def_LabelHouse"));
    housesForm->addRow(housesLabel, houses_);
    language_ = new QComboBox(content);
    language_->setObjectName(QStringLiteral("cbLanguages"));
    auto* languageLabel = new QLabel(content);
    captions_.Text(languageLabel, QStringLiteral("rgLanguageBox"));
    housesForm->addRow(languageLabel, language_);
    listTimes_ = new QComboBox(content);
    listTimes_->setObjectName(QStringLiteral("ListTimesChoice"));
    auto* listTimesLabel = new QLabel(content);
    captions_.Text(listTimesLabel, QStringLiteral("ListTimesChoice"));
    housesForm->addRow(listTimesLabel, listTimes_);
    // activated fires only on a user's choice, not on the clear and setCurrentIndex calls in
    // Refresh.
    connect(listTimes_, &QComboBox::activated, this, [this] { Take(); });
    auto* shortcuts = new QPushButton(content);
    shortcuts->setObjectName(QStringLiteral("button_editshortcuts"));
    captions_.Text(shortcuts, QStringLiteral("button_editshortcuts"));
    housesForm->addRow(shortcuts);
    // The update check is a setting of the program, not of the drawing.
    updates_ = new QCheckBox(houses);
    updates_->setObjectName(QStringLiteral("LookForUpdates"));
    captions_.Text(updates_, QStringLiteral("LookForUpdates"));
    housesForm->addRow(updates_);
    connect(updates_, &QCheckBox::clicked, this, [this] { Take(); });
    grid->addWidget(houses, 1, 0);
    connect(houses_, &QComboBox::activated, this, [this] { Take(); });
    // A language change goes to the model by index instead of through Take. Refresh then refills
    // the combo boxes from the model's texts.
    connect(language_, &QComboBox::activated, this, [this](int index) {
        model_.SelectLanguage(index);
        Refresh();
        emit PreferencesApplied();
    });
    connect(shortcuts, &QPushButton::clicked, this, &TPreferencesPage::EditShortcuts);

    // Weights.
    auto* weights = Group(content, captions_, "WeightPanel");
    auto* weightsGrid = new QGridLayout(weights);
    // Three label and edit pairs per row: weight i goes to row i / 3, with its label in column (i
    // % 3) * 2 and its edit in the next column. For example, i = 4 goes to row 1, columns 2 and 3.
    // AC and MC use "w"-prefixed caption keys and the others use their own key.
    for (int i = 0; i < WeightKeys().size(); ++i) {
        auto* l = new QLabel(content);
        captions_.Text(l, WeightKeys()[i] == QLatin1String("AC") || WeightKeys()[i] == QLatin1String("MC")
                              ? "w" + WeightKeys()[i]
                              : WeightKeys()[i]);
        auto* e = new QLineEdit(content);
        e->setObjectName("w" + WeightKeys()[i]);
        e->setMaximumWidth(48);
        weights_ << e;
        weightsGrid->addWidget(l, i / 3, (i % 3) * 2);
        weightsGrid->addWidget(e, i / 3, (i % 3) * 2 + 1);
        // textEdited updates the shown sum on each keystroke without applying anything. Only
        // editingFinished applies the preferences.
        connect(e, &QLineEdit::textEdited, this, [this] { UpdateWeightSum(); });
        connect(e, &QLineEdit::editingFinished, this, [this] { Take(); });
    }
    auto* sumLabel = new QLabel(content);
    captions_.Text(sumLabel, QStringLiteral("lSum"));
    weightSum_ = new QLabel(content);
    weightSum_->setObjectName(QStringLiteral("wSum"));
    weightsGrid->addWidget(sumLabel, 6, 0);
    weightsGrid->addWidget(weightSum_, 6, 1);
    grid->addWidget(weights, 0, 1, 2, 1);

    // The four choices.
    auto* choices = new QWidget(content);
    auto* choicesLayout = new QHBoxLayout(choices);
    choicesLayout->setContentsMargins(0, 0, 0, 0);
    // Each of the four groups gets two radio buttons with ids 0 and 1. Take stores the checked id
    // in the matching preference field, in this order.
    for (const char* key : {"rgZodiacMode", "rgColor", "rgLilith", "rgRulership"}) {
        auto* g = Group(content, captions_, key);
        auto* v = new QVBoxLayout(g);
        auto* group = new QButtonGroup(g);
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(g);
            group->addButton(r, i);
            v->addWidget(r);
        }
        captions_.Custom(g, [this, group, key] {
            // The button texts come from the key's ".Items" text; if it has fewer than two items,
            // value(i) leaves a button's text empty.
            const QStringList items = ParseCommaText(model_.Text(QLatin1String(key) + ".Items"));
            for (int i = 0; i < 2; ++i)
                group->button(i)->setText(items.value(i));
        });
        connect(group, &QButtonGroup::idClicked, this, [this] { Take(); });
        choices_ << group;
        choicesLayout->addWidget(g);
    }
    grid->addWidget(choices, 2, 0, 1, 2);

    // Orbs, minor bodies and updates.
    // Both in rows, so the page fits the window's first size.
    auto* orbs = Group(content, captions_, "gbOrbs");
    auto* orbsRow = new QHBoxLayout(orbs);
    // These labels are fixed text, not captions. orbs_ keeps this order, which Take and Refresh
    // map to orb4, orb8, orb3, orbQ and orbH.
    for (const char* label : {"2, 4", "8", "3", "6", "5, 7, 9"}) {
        auto* e = new QLineEdit(content);
        e->setMaximumWidth(48);
        orbs_ << e;
        auto* caption = new QLabel(QLatin1String(label), orbs);
        caption->setBuddy(e);
        orbsRow->addWidget(caption);
        orbsRow->addWidget(e);
        orbsRow->addSpacing(8);
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // This returns before the check, so Refresh never triggers an error box. Take's own
            // guard would only skip the storing.
            if (refreshing_)
                return;
            const tOrbCheck check = CheckIfValidOrb(e->text());
            if (!check.valid) {
                model_.Dialogs().ShowError(model_.Text(check.errorKey));
                // When the orb is invalid, the check's text replaces the edit's text before Take
                // runs, so Take stores that text instead of the rejected one.
                e->setText(check.text);
            }
            Take();
        });
    }
    orbsRow->addStretch();
    grid->addWidget(orbs, 3, 0);
    auto* minors = Group(content, captions_, "cgShowMinors");
    auto* minorsLayout = new QGridLayout(minors);
    // Six check boxes, three per row. Their texts come from "cgShowMinors.Items" by position, and
    // Take maps them in order to Pholus, centaurs, Ceres, Quaoar, Lilith and Sedna.
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(minors);
        minors_ << c;
        minorsLayout->addWidget(c, i / 3, i % 3);
        connect(c, &QCheckBox::clicked, this, [this] { Take(); });
    }
    captions_.Custom(minors, [this] {
        const QStringList items = ParseCommaText(model_.Text(QStringLiteral("cgShowMinors.Items")));
        for (int i = 0; i < minors_.size(); ++i)
            minors_[i]->setText(items.value(i));
    });
    grid->addWidget(minors, 3, 1);
    grid->addWidget(BuildPointsGroup(content), 4, 0, 1, 2);
    // The empty stretched row keeps the groups packed at the top when the page is taller than its
    // content.
    grid->setRowStretch(5, 1);

    // Below the scrolled settings, so they are always in sight.
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(this);
    save->setObjectName(QStringLiteral("SavePreferences"));
    captions_.Text(save, QStringLiteral("SavePreferences"));
    auto* restore = new QPushButton(this);
    restore->setObjectName(QStringLiteral("RestorePreferences"));
    captions_.Text(restore, QStringLiteral("RestorePreferences"));
    buttons->addWidget(save);
    buttons->addWidget(restore);
    buttons->addStretch();
    connect(save, &QPushButton::clicked, this, [this] {
        // Take runs before SavePrefsClick so that values typed but not yet applied are saved too.
        Take();
        model_.SavePrefsClick();
    });
    connect(restore, &QPushButton::clicked, this, [this] {
        // Restore loads the preferences into the model and only shows them; it does not call Take,
        // so nothing on the page overwrites them first.
        model_.LoadPrefsClick();
        Refresh();
        emit PreferencesApplied();
    });

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(scroll, 1);
    buttons->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(buttons);
    captions_.Custom(this, [this] { Refresh(); });
    // The first start's offer may set the default place.
    connect(&model_, &tProgramModel::PlaceOfferChanged, this, [this] { Refresh(); });
}

// Stars, lots, parallels and antiscia: what the charts show, their orb,
// and the stars chosen from the whole catalogue, which a filter searches.
QWidget* TPreferencesPage::BuildPointsGroup(QWidget* content) {
    auto* points = Group(content, captions_, "PointsPanel");
    auto* layout = new QGridLayout(points);
    int column = 0;
    // pointSwitches_ keeps this order, which Take and Refresh map to showStars, showLots,
    // showParallels and showAntiscia.
    for (const char* key : {"PrefShowStars", "PrefShowLots", "PrefShowParallels", "PrefShowAntiscia"}) {
        auto* c = new QCheckBox(points);
        c->setObjectName(QLatin1String(key));
        captions_.Text(c, QLatin1String(key));
        pointSwitches_ << c;
        layout->addWidget(c, 0, column++);
        connect(c, &QCheckBox::clicked, this, [this] { Take(); });
    }
    auto* orbLabel = new QLabel(points);
    captions_.Text(orbLabel, QStringLiteral("PrefPointsOrb"));
    pointsOrb_ = new QLineEdit(points);
    pointsOrb_->setObjectName(QStringLiteral("PrefPointsOrb"));
    pointsOrb_->setMaximumWidth(48);
    orbLabel->setBuddy(pointsOrb_);
    layout->addWidget(orbLabel, 1, 0);
    layout->addWidget(pointsOrb_, 1, 1);
    connect(pointsOrb_, &QLineEdit::editingFinished, this, [this] { Take(); });
    auto* filterLabel = new QLabel(points);
    captions_.Text(filterLabel, QStringLiteral("PrefStarFilter"));
    starFilter_ = new QLineEdit(points);
    starFilter_->setObjectName(QStringLiteral("PrefStarFilter"));
    starFilter_->setClearButtonEnabled(true);
    filterLabel->setBuddy(starFilter_);
    layout->addWidget(filterLabel, 2, 0);
    layout->addWidget(starFilter_, 2, 1, 1, 3);
    stars_ = new QListWidget(points);
    stars_->setObjectName(QStringLiteral("PrefStars"));
    stars_->setMinimumHeight(120);
    layout->addWidget(stars_, 3, 0, 1, 4);
    // Hides every star whose name does not contain the trimmed filter, ignoring case; an empty
    // filter shows all of them. Hidden stars keep their check state, so Take still counts them as
    // chosen.
    connect(starFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int i = 0; i < stars_->count(); ++i)
            stars_->item(i)->setHidden(!stars_->item(i)->text().contains(text.trimmed(), Qt::CaseInsensitive));
    });
    // itemChanged also fires for each setCheckState call in Refresh. The refreshing_ guard in Take
    // ignores those.
    connect(stars_, &QListWidget::itemChanged, this, [this] { Take(); });
    return points;
}

TPreferencesPage::~TPreferencesPage() {
    // Edits that lose their focus while they are destroyed take nothing.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Shows the sum ReadWeights gives for the edits' current texts, before any of them is applied.
void TPreferencesPage::UpdateWeightSum() {
    QStringList texts;
    for (QLineEdit* e : weights_)
        texts << e->text();
    weightSum_->setText(QString::number(ReadWeights(texts).sum));
}

void TPreferencesPage::Take() {
    if (refreshing_)
        return;
    tPreferences& p = model_.Prefs();
    tInputChecks checks(model_);
    QString lon = lon_->text(), lat = lat_->text();
    // A place typed by hand has no zone of the atlas: "Now" then uses the computer's.
    if (lon != p.defLon || lat != p.defLat || place_->text() != p.defPlace || country_->text() != p.defCountry)
        p.defZone.clear();
    // The checked copies lon and lat are stored, not the edits' raw texts.
    checks.CheckIfValidGeo(lon, true);
    checks.CheckIfValidGeo(lat, false);
    p.defLon = lon;
    p.defLat = lat;
    p.defPlace = place_->text();
    p.defCountry = country_->text();
    // An empty combo box reports index -1, and std::max stores that as 0.
    p.houseSystem = std::max(0, houses_->currentIndex());
    p.listTimes = std::max(0, listTimes_->currentIndex());
    for (int i = 0; i < weights_.size(); ++i)
        p.weights[i] = weights_[i]->text();
    // checkedId returns -1 when no button of the group is checked, and that is stored as 0.
    p.zodiacMode = std::max(0, choices_[0]->checkedId());
    p.blackAndWhite = std::max(0, choices_[1]->checkedId());
    p.lilith = std::max(0, choices_[2]->checkedId());
    p.rulership = std::max(0, choices_[3]->checkedId());
    p.orb4 = orbs_[0]->text();
    p.orb8 = orbs_[1]->text();
    p.orb3 = orbs_[2]->text();
    p.orbQ = orbs_[3]->text();
    p.orbH = orbs_[4]->text();
    p.showPholus = minors_[0]->isChecked();
    p.showCentaurs = minors_[1]->isChecked();
    p.showCeres = minors_[2]->isChecked();
    p.showQuaoar = minors_[3]->isChecked();
    p.showLilith = minors_[4]->isChecked();
    p.showSedna = minors_[5]->isChecked();
    p.verifyUpdates = updates_->isChecked();
    p.showStars = pointSwitches_[0]->isChecked();
    p.showLots = pointSwitches_[1]->isChecked();
    p.showParallels = pointSwitches_[2]->isChecked();
    p.showAntiscia = pointSwitches_[3]->isChecked();
    p.pointsOrb = pointsOrb_->text();
    // The chosen stars in the catalogue's order; names the catalogue lacks stay.
    QStringList chosen;
    for (int i = 0; i < stars_->count(); ++i)
        if (stars_->item(i)->checkState() == Qt::Checked)
            chosen << stars_->item(i)->text();
    // Stars already in the preferences but missing from the list are appended after the checked
    // ones. MatchFixedString compares without case. For example, with stored {Algol, Foo}, and the
    // list holding Algol unchecked and Sirius checked, the result is {Sirius, Foo}.
    for (const QString& name : p.stars)
        if (stars_->findItems(name, Qt::MatchFixedString).isEmpty())
            chosen << name;
    p.stars = chosen;
    // Refresh runs after ApplyPrefs, so the widgets show what the model kept after applying.
    model_.ApplyPrefs();
    Refresh();
    emit PreferencesApplied();
}

void TPreferencesPage::Refresh() {
    // While this flag is set, Take and the orb check ignore the signals raised by filling the
    // widgets.
    refreshing_ = true;
    const tPreferences& p = model_.Prefs();
    lon_->setText(p.defLon);
    lat_->setText(p.defLat);
    place_->setText(p.defPlace);
    country_->setText(p.defCountry);
    // The combo boxes are cleared and refilled on every call so that their items follow the
    // model's current texts.
    houses_->clear();
    houses_->addItems(ParseCommaText(model_.Text(QStringLiteral("def_combo_hsys.Items"))));
    houses_->setCurrentIndex(p.houseSystem);
    listTimes_->clear();
    listTimes_->addItems(ParseCommaText(model_.Text(QStringLiteral("ListTimesChoice.Items"))));
    listTimes_->setCurrentIndex(p.listTimes);
    language_->clear();
    for (const tLanguageEntry& e : model_.Languages())
        language_->addItem(e.displayName);
    language_->setCurrentIndex(model_.LanguageIndex());
    for (int i = 0; i < weights_.size(); ++i)
        weights_[i]->setText(p.weights.value(i));
    UpdateWeightSum();
    const int picks[] = {p.zodiacMode, p.blackAndWhite, p.lilith, p.rulership};
    // A stored pick with no matching button (anything but 0 or 1) makes button() return null, and
    // that group keeps its previous check.
    for (int i = 0; i < choices_.size(); ++i)
        if (QAbstractButton* b = choices_[i]->button(picks[i]))
            b->setChecked(true);
    const QString orbs[] = {p.orb4, p.orb8, p.orb3, p.orbQ, p.orbH};
    for (int i = 0; i < orbs_.size(); ++i)
        orbs_[i]->setText(orbs[i]);
    const bool shown[] = {p.showPholus, p.showCentaurs, p.showCeres, p.showQuaoar, p.showLilith, p.showSedna};
    for (int i = 0; i < minors_.size(); ++i)
        minors_[i]->setChecked(shown[i]);
    updates_->setChecked(p.verifyUpdates);
    // Without a server there is nothing to look at: say so where the choice is.
    const bool server = UpdateServerIsSet(p.updateServer);
    updates_->setEnabled(server);
    updates_->setToolTip(server ? QString()
                                : model_.Text(QStringLiteral("UpdateNoServer")).arg(QDir::toNativeSeparators(model_.PreferencesPath())));
    const bool pointShown[] = {p.showStars, p.showLots, p.showParallels, p.showAntiscia};
    for (int i = 0; i < pointSwitches_.size(); ++i)
        pointSwitches_[i]->setChecked(pointShown[i]);
    pointsOrb_->setText(p.pointsOrb);
    // The catalogue is read only when the list is empty, so in practice once. Later calls only
    // reset the check states, which keeps the filter's hidden flags.
    if (stars_->count() == 0)
        for (const QString& name : StarCatalogueNames(model_.Dirs().EphDirBytes)) {
            auto* item = new QListWidgetItem(name, stars_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    for (int i = 0; i < stars_->count(); ++i) {
        QListWidgetItem* item = stars_->item(i);
        // The match ignores case here, while Take stores a checked star under the list's own
        // spelling.
        const bool chosen = p.stars.contains(item->text(), Qt::CaseInsensitive);
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    refreshing_ = false;
}

} // namespace ortolan
