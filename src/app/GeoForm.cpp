/*
 * Holds the astro-cartography dialog: a fixed-width column of controls beside a map area whose
 * browser view exists only while the dialog is shown. FormShow creates the view, passes it the
 * bridge script and loads the opening page; FormHide frees it. Pages come from tMapCommands as
 * strings, and Load decides whether to show them or the missing-map label. Typed coordinates are
 * checked in geo_lonlatExit and handed to the model's map state by TakeFields before each command.
 * Map clicks update the model, and ShowFields copies the result back into the fields.
 */
#include "GeoForm.h"

#include "AtlasWindows.h"
#include "model/InputChecks.h"
#include "model/MapCommands.h"
#include "model/ProgramModel.h"

#include "core/CommaText.h"
#include "map/MapView.h"
#include "map/MapPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ortolan {

namespace {

// Keeps the selection across a refill: no selection (-1) becomes 0, and index 5 with a new list of
// 3 items becomes 2; an empty list leaves -1.
void SetItems(QComboBox* combo, const QStringList& items) {
    const int index = std::max(0, combo->currentIndex());
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(std::min(index, int(items.size()) - 1));
}

} // namespace

TGeoForm::TGeoForm(tProgramModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("GeoForm"));
    setModal(true);
    resize(1100, 640);

    auto* controls = new QWidget(this);
    controls->setFixedWidth(250);
    auto* form = new QVBoxLayout(controls);
    form->setContentsMargins(6, 6, 6, 6);
    labelPlanet_ = new QLabel(controls);
    combo_GeoPlanet = new QComboBox(controls);
    combo_GeoPlanet->setObjectName(QStringLiteral("combo_GeoPlanet"));
    labelMidpoint_ = new QLabel(controls);
    combo_GeoMidpoint = new QComboBox(controls);
    combo_GeoMidpoint->setObjectName(QStringLiteral("combo_GeoMidpoint"));
    labelAxis_ = new QLabel(controls);
    combo_GeoAxis = new QComboBox(controls);
    combo_GeoAxis->setObjectName(QStringLiteral("combo_GeoAxis"));
    for (QWidget* w : std::initializer_list<QWidget*>{labelPlanet_, combo_GeoPlanet, labelMidpoint_, combo_GeoMidpoint,
                                                     labelAxis_, combo_GeoAxis})
        form->addWidget(w);
    auto* lineButtons = new QHBoxLayout;
    button_ShowACG = new QPushButton(controls);
    button_ShowACG->setObjectName(QStringLiteral("button_ShowACG"));
    button_ClearACG = new QPushButton(controls);
    button_ClearACG->setObjectName(QStringLiteral("button_ClearACG"));
    lineButtons->addWidget(button_ShowACG);
    lineButtons->addWidget(button_ClearACG);
    form->addLayout(lineButtons);
    form->addSpacing(16);

    auto* place = new QFormLayout;
    labelLon_ = new QLabel(controls);
    labelLat_ = new QLabel(controls);
    geo_lon = new QLineEdit(controls);
    geo_lon->setObjectName(QStringLiteral("geo_lon"));
    geo_lat = new QLineEdit(controls);
    geo_lat->setObjectName(QStringLiteral("geo_lat"));
    place->addRow(labelLon_, geo_lon);
    place->addRow(labelLat_, geo_lat);
    form->addLayout(place);
    auto* placeButtons = new QHBoxLayout;
    geo_button_atlas = new QPushButton(controls);
    geo_button_atlas->setObjectName(QStringLiteral("geo_button_atlas"));
    button_goto = new QPushButton(controls);
    button_goto->setObjectName(QStringLiteral("button_goto"));
    placeButtons->addWidget(geo_button_atlas);
    placeButtons->addWidget(button_goto);
    form->addLayout(placeButtons);
    clickHint_ = new QLabel(controls);
    clickHint_->setWordWrap(true);
    form->addWidget(clickHint_);
    button_Reloc = new QPushButton(controls);
    button_Reloc->setObjectName(QStringLiteral("button_Reloc"));
    button_Birth = new QPushButton(controls);
    button_Birth->setObjectName(QStringLiteral("button_Birth"));
    form->addWidget(button_Reloc);
    form->addWidget(button_Birth);
    form->addStretch();
    close_ = new QPushButton(controls);
    close_->setObjectName(QStringLiteral("GeoClose"));
    form->addWidget(close_);

    mapArea_ = new QWidget(this);
    mapArea_->setObjectName(QStringLiteral("GeoMapArea"));
    auto* mapLayout = new QVBoxLayout(mapArea_);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    missing_ = new QLabel(mapArea_);
    missing_->setObjectName(QStringLiteral("GeoMissing"));
    missing_->setWordWrap(true);
    missing_->setAlignment(Qt::AlignCenter);
    missing_->hide();
    mapLayout->addWidget(missing_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls);
    layout->addWidget(mapArea_, 1);

    connect(button_ShowACG, &QPushButton::clicked, this, &TGeoForm::button_ShowACGClick);
    connect(button_ClearACG, &QPushButton::clicked, this, &TGeoForm::button_ClearACGClick);
    connect(geo_button_atlas, &QPushButton::clicked, this, &TGeoForm::geo_button_atlasClick);
    connect(button_goto, &QPushButton::clicked, this, &TGeoForm::button_gotoClick);
    connect(button_Reloc, &QPushButton::clicked, this, &TGeoForm::button_RelocClick);
    connect(button_Birth, &QPushButton::clicked, this, &TGeoForm::button_BirthClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished fires when the field loses focus or Return is pressed; the check may rewrite
    // the text.
    connect(geo_lon, &QLineEdit::editingFinished, this, [this] { geo_lonlatExit(geo_lon, true); });
    connect(geo_lat, &QLineEdit::editingFinished, this, [this] { geo_lonlatExit(geo_lat, false); });
    // textEdited fires only on user typing, so the buttons follow what is typed; setText does not
    // trigger it.
    connect(geo_lon, &QLineEdit::textEdited, this, &TGeoForm::UpdatePlaceButtons);
    connect(geo_lat, &QLineEdit::textEdited, this, &TGeoForm::UpdatePlaceButtons);
    // Return in a field goes to the place instead of closing the window.
    connect(geo_lon, &QLineEdit::returnPressed, this, &TGeoForm::button_gotoClick);
    connect(geo_lat, &QLineEdit::returnPressed, this, &TGeoForm::button_gotoClick);
    // Without autoDefault no button is pressed by Return, so Return in a field only goes to the
    // place.
    for (QPushButton* b : {button_ShowACG, button_ClearACG, geo_button_atlas, button_goto, button_Reloc, button_Birth})
        b->setAutoDefault(false);
}

TGeoForm::~TGeoForm() = default;

void TGeoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // view_ exists only while shown, so a second show event does not build a second browser.
    if (!view_)
        FormShow();
}

void TGeoForm::hideEvent(QHideEvent* event) {
    // The map is hidden and the browser freed before the base class handles the event.
    FormHide();
    QDialog::hideEvent(event);
}

void TGeoForm::SetTexts() {
    setWindowTitle(model_.Text(QStringLiteral("Geo")));
    SetItems(combo_GeoPlanet, ParseCommaText(model_.Text(QStringLiteral("combo_geoPlanet.Items"))));
    SetItems(combo_GeoMidpoint, ParseCommaText(model_.Text(QStringLiteral("combo_GeoMidpoint.Items"))));
    // Positions 3 and 9 are replaced only when the list has at least ten entries.
    QStringList axes = ParseCommaText(model_.Text(QStringLiteral("combo_GeoAxis.Items")));
    // The program's own names of cusps 4 and 10 (houses 4 and 10 with equal houses).
    if (axes.size() > 9) {
        axes[3] = model_.AngleNames().ic;
        axes[9] = model_.AngleNames().mc;
    }
    SetItems(combo_GeoAxis, axes);
    labelPlanet_->setText(model_.Text(QStringLiteral("LabelPlanet")));
    labelMidpoint_->setText(model_.Text(QStringLiteral("LabelMidpoint")));
    labelAxis_->setText(model_.Text(QStringLiteral("LabelAxis")));
    button_ShowACG->setText(model_.Text(QStringLiteral("button_ShowACG")));
    button_ClearACG->setText(model_.Text(QStringLiteral("button_ClearACG")));
    geo_button_atlas->setText(model_.Text(QStringLiteral("Atlas")));
    button_goto->setText(model_.Text(QStringLiteral("GoTo")));
    labelLon_->setText(model_.Text(QStringLiteral("GeoLabelLon")));
    labelLat_->setText(model_.Text(QStringLiteral("GeoLabelLat")));
    clickHint_->setText(model_.Text(QStringLiteral("GeoClickHint")));
    button_Reloc->setText(QStringLiteral("\u2192 ") + model_.Text(QStringLiteral("button_relocon")));
    button_Reloc->setToolTip(model_.Text(QStringLiteral("GeoReloc.Hint")));
    button_Birth->setText(QStringLiteral("\u2192 ") + model_.Text(QStringLiteral("button_relocoff")));
    button_Birth->setToolTip(model_.Text(QStringLiteral("GeoBirth.Hint")));
    close_->setText(model_.Text(QStringLiteral("gClose")));
    missing_->setText(model_.Text(QStringLiteral("GeoMissing")));
}

void TGeoForm::FormShow() {
    SetTexts();
    QString problem;
    // The module lies in the program's module folder (PREFIX/lib/ortolan when
    // installed), else beside the executable.
    const QString moduleFile = QDir(model_.Dirs().ModuleDir).filePath("lib" + kMapViewModule + ".so");
    const QString moduleDir =
        QFileInfo::exists(moduleFile) ? model_.Dirs().ModuleDir : QCoreApplication::applicationDirPath();
    // On failure the view is null and problem says why; Load then shows the missing label.
    view_ = CreateMapView(moduleDir, mapArea_, &problem);
    if (view_) {
        mapArea_->layout()->addWidget(view_->Widget());
        // Messages posted by the page go to MapClick.
        view_->OnMessage([this](const QString& message) { MapClick(message); });
        view_->OnLoaded([this](bool ok) { emit PageLoaded(ok); });
        // With the bridge, the page gets the language's east and west letters for its grid.
        QJsonObject letters{{QStringLiteral("east"), model_.TextContext().eastLetter},
                            {QStringLiteral("west"), model_.TextContext().westLetter}};
        model_.Map().SetBridgeJs(view_->BridgeJs() + QStringLiteral("\n<script>var OrtolanDirections = %1;</script>")
                                                         .arg(QString::fromUtf8(QJsonDocument(letters).toJson(QJsonDocument::Compact))));
    } else {
        qWarning("The map's browser could not be loaded: %s", qPrintable(problem));
    }
    // Load runs even without a browser, so the missing label is shown; the fields are then filled
    // from the model's stored coordinates.
    Load(tMapCommands(model_).Open());
    ShowFields();
}

void TGeoForm::FormHide() {
    // The fields are cleared so the next show fills them from the model.
    model_.Map().Hide();
    geo_lon->clear();
    geo_lat->clear();
    view_.reset();  // frees the browser with its bridge
}

void TGeoForm::Load(const QString& page) {
    const QDir folder(model_.Map().ProgramDir());
    // A page is shown only with a browser, a non-empty page and map/ol.js in the program folder;
    // otherwise the missing label appears and the line buttons are disabled.
    const bool present = view_ && !page.isEmpty() && QFileInfo::exists(folder.filePath(QStringLiteral("map/ol.js")));
    missing_->setVisible(!present);
    if (view_)
        view_->Widget()->setVisible(present);
    button_ShowACG->setEnabled(present);
    button_ClearACG->setEnabled(present);
    if (present)
        view_->SetPage(page, QUrl::fromLocalFile(folder.absolutePath() + QLatin1Char('/')));
}

void TGeoForm::TakeFields() {
    // The buttons act on checked coordinates, as if the fields had been left.
    geo_lonlatExit(geo_lon, true);
    geo_lonlatExit(geo_lat, false);
    // The model receives the text as rewritten by the checks.
    model_.Map().geoLon = geo_lon->text();
    model_.Map().geoLat = geo_lat->text();
}

void TGeoForm::ShowFields() {
    geo_lon->setText(model_.Map().geoLon);
    geo_lat->setText(model_.Map().geoLat);
    UpdatePlaceButtons();
}

void TGeoForm::UpdatePlaceButtons() {
    // Trimming makes fields holding only spaces count as empty.
    const bool filled = !geo_lon->text().trimmed().isEmpty() && !geo_lat->text().trimmed().isEmpty();
    button_Reloc->setEnabled(filled);
    button_Birth->setEnabled(filled);
    button_goto->setEnabled(filled);
}

void TGeoForm::geo_lonlatExit(QLineEdit* edit, bool isLongitude) {
    // Returns without change while the model reports an input check running.
    if (model_.InputCheckRunning())
        return;
    QString text = edit->text();
    tInputChecks(model_).CheckIfValidGeo(text, isLongitude);
    // Written back only when the check changed it, so an unchanged field keeps its cursor.
    if (text != edit->text())
        edit->setText(text);
    UpdatePlaceButtons();
}

void TGeoForm::button_gotoClick() {
    TakeFields();
    Load(tMapCommands(model_).GoTo());
}

void TGeoForm::button_ShowACGClick() {
    tAcgRequest request;
    // max(0, ...) turns no selection (-1) into the first entry.
    request.body = std::max(0, combo_GeoPlanet->currentIndex());
    request.midpoint = std::max(0, combo_GeoMidpoint->currentIndex());
    request.axis = std::max(0, combo_GeoAxis->currentIndex());
    const QString page = tMapCommands(model_).ShowLine(request);
    // An empty page leaves the current map as it is.
    if (!page.isEmpty())
        Load(page);
}

void TGeoForm::button_ClearACGClick() {
    // The line is removed by script, without reloading the page.
    if (view_)
        view_->RunScript(kRemoveLineScript);
}

void TGeoForm::geo_button_atlasClick() {
    QString lon, lat;
    // Returns without change when the atlas gives no place; otherwise the place goes into the
    // fields and the map moves to it.
    if (!RunAtlasButton(model_, tAtlasOpener::Map, this, &lon, &lat))
        return;
    geo_lon->setText(lon);
    geo_lat->setText(lat);
    button_gotoClick();
}

void TGeoForm::MapClick(const QString& message) {
    // The model parses the message; false means it took no place from it, and the fields stay as
    // they are.
    if (!model_.Map().MapClick(model_.TextContext(), message))
        return;
    ShowFields();
}

void TGeoForm::button_RelocClick() {
    TakeFields();
    // The dialog closes only when the command succeeds.
    if (tMapCommands(model_).Relocate())
        accept();
}

void TGeoForm::button_BirthClick() {
    TakeFields();
    if (tMapCommands(model_).MoveBirthPlace())
        accept();
}

} // namespace ortolan
