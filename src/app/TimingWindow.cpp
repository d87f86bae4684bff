/*
 * Builds the timing window: three tabs for primary directions with a speculum, time-lord periods
 * and void-of-course Moon periods. Each page's widgets write their choices into tTimingModel only
 * when its compute or search button is pressed; the model's change signals then call the Show*
 * slots, which turn its results into grids through the export table builders. Loading a row asks
 * the model to load a chart, and ChartsChanged tells the rest of the program. ShowTimingWindow
 * keeps one window alive at a time and recomputes each time it is shown.
 */
#include "TimingWindow.h"

#include "Captions.h"
#include "model/ProgramModel.h"
#include "model/TimingModel.h"

#include "export/TimingExport.h"

#include "core/CommaText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ortolan {

using namespace timing;

namespace {

QPushButton* Button(QWidget* parent, tCaptions& captions, const char* name, const char* key) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    captions.Text(b, QLatin1String(key));
    return b;
}

// A choice whose items are one comma-separated language text.
QComboBox* Combo(QWidget* parent, tCaptions& captions, const tProgramModel& model, const char* name, const char* key,
                 int current) {
    // The index is set last, after Custom, so the stored choice from the model is what the combo
    // starts with.
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    captions.Custom(c, [c, &model, key] {
        const int keep = c->currentIndex();
        // The blocker keeps clear and addItems from emitting index changes while the items are
        // replaced after a language change; max(0, keep) turns -1 (no item) into the first item.
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(ParseCommaText(model.Text(QLatin1String(key))));
        c->setCurrentIndex(std::max(0, keep));
    });
    c->setCurrentIndex(current);
    return c;
}

QCheckBox* Check(QWidget* parent, tCaptions& captions, const char* name, const char* key, bool on) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    captions.Text(c, QLatin1String(key));
    c->setChecked(on);
    return c;
}

// Grids are read-only and select whole single rows, which SelectedRow and the load buttons rely
// on.
QTableWidget* Grid(QWidget* parent, const char* name) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(QLatin1String(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

int SelectedRow(QTableWidget* g) {
    const auto rows = g->selectionModel()->selectedRows();
    // -1 means no row is selected; it is passed on to the model's load calls as is.
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

TTimingWindow::TTimingWindow(tProgramModel& model, tCaptions& captions, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), captions_(captions), tabs_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("TimingWindow"));
    captions_.Text(this, QStringLiteral("TimingWindowTitle"));
    tabs_->setObjectName(QStringLiteral("TimingTabs"));
    // The pages must be built before the connects below: voidProgress_ is only created in
    // VoidPage, and the Progress connection needs it.
    tabs_->addTab(DirectionsPage(), QString());
    tabs_->addTab(LordsPage(), QString());
    tabs_->addTab(VoidPage(), QString());
    captions_.Custom(tabs_, [this] {
        tabs_->setTabText(0, model_.Text(QStringLiteral("TimingDirectionsTitle")));
        tabs_->setTabText(1, model_.Text(QStringLiteral("TimingLordsTitle")));
        tabs_->setTabText(2, model_.Text(QStringLiteral("TimingVoidTitle")));
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(900, 620);

    tTimingModel& t = model_.Timing();
    connect(&t, &tTimingModel::DirectionsChanged, this, &TTimingWindow::ShowDirections);
    connect(&t, &tTimingModel::PeriodsChanged, this, &TTimingWindow::ShowPeriods);
    connect(&t, &tTimingModel::VoidChanged, this, &TTimingWindow::ShowVoid);
    connect(&t.VoidSearch(), &tVoidSearch::Progress, voidProgress_, &QProgressBar::setValue);
    // Words and the chart may change while the window is open.
    connect(&model_, &tProgramModel::LanguageChanged, this, [this] {
        ShowDirections();
        ShowPeriods();
        ShowVoid();
    });
    connect(&model_, &tProgramModel::SlotCalculated, this, [this](tOneTwoCo s) {
        // Only a recalculated slot one triggers work, and only while the window is visible; a
        // hidden window is brought up to date by ShowTimingWindow's Refresh.
        if (s == tOneTwoCo::one && isVisible())
            Refresh();
    });
}

// The void search is not restarted here. The grids are filled in ShowDirections and ShowPeriods,
// which are connected to the model's change signals rather than called here.
void TTimingWindow::Refresh() {
    model_.Timing().ComputeDirections();
    model_.Timing().ComputeLords();
}

QWidget* TTimingWindow::DirectionsPage() {
    auto* page = new QWidget(tabs_);
    tTimingModel& t = model_.Timing();
    const tDirectionOptions& o = t.directionChoice;
    auto* method = Combo(page, captions_, model_, "TimingMethod", "TimingMethods", int(o.method));
    // Kind index 2 is mundane, 1 zodiacal with latitude and 0 zodiacal without; the compute
    // handler below maps the indices back the same way.
    auto* kind = Combo(page, captions_, model_, "TimingKind", "TimingKinds",
                       o.kind == tDirectionKind::Mundane ? 2 : o.withLatitude ? 1 : 0);
    auto* key = Combo(page, captions_, model_, "TimingKey", "TimingKeys",
                      o.key == tTimeKey::Naibod ? 0 : o.key == tTimeKey::Ptolemy ? 1 : 2);
    auto* converse = Check(page, captions_, "TimingConverse", "TimingConverseBox", o.converse);
    auto* ages = new QLabel(page);
    captions_.Text(ages, QStringLiteral("TimingAges"));
    auto* from = new QSpinBox(page);
    auto* to = new QSpinBox(page);
    from->setObjectName(QStringLiteral("TimingFromAge"));
    to->setObjectName(QStringLiteral("TimingToAge"));
    from->setRange(0, 150);
    to->setRange(0, 150);
    from->setValue(int(o.fromAge));
    to->setValue(int(o.toAge));
    auto* compute = Button(page, captions_, "TimingComputeDirections", "TimingCompute");
    auto* choices = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{method, kind, key, converse, ages, from, to, compute})
        choices->addWidget(w);
    choices->addStretch(1);

    auto* specLabel = new QLabel(page);
    captions_.Text(specLabel, QStringLiteral("TimingSpeculum"));
    speculum_ = Grid(page, "TimingSpeculumGrid");
    directions_ = Grid(page, "TimingDirectionsGrid");
    auto* split = new QSplitter(Qt::Vertical, page);
    auto* top = new QWidget(split);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(specLabel);
    topLayout->addWidget(speculum_);
    split->addWidget(top);
    split->addWidget(directions_);
    // Index 1 is the directions grid, so extra height goes to it rather than to the speculum.
    split->setStretchFactor(1, 1);

    auto* load = Button(page, captions_, "TimingLoadDirection", "ListLoadTwo");
    auto* exportSpec = Button(page, captions_, "TimingExportSpeculum", "TimingExportSpeculum");
    auto* exportDirections = Button(page, captions_, "TimingExportDirections", "TimingExport");
    auto* actions = new QHBoxLayout;
    actions->addWidget(load);
    actions->addStretch(1);
    actions->addWidget(exportSpec);
    actions->addWidget(exportDirections);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(choices);
    layout->addWidget(split, 1);
    layout->addLayout(actions);

    // The combos are read only here, so changing them without pressing compute leaves the model's
    // choice and results unchanged.
    connect(compute, &QPushButton::clicked, this, [=, this] {
        tDirectionOptions& d = model_.Timing().directionChoice;
        d.method = method->currentIndex() == 1 ? tDirectionMethod::Regiomontanus : tDirectionMethod::Placidus;
        d.kind = kind->currentIndex() == 2 ? tDirectionKind::Mundane : tDirectionKind::Zodiacal;
        d.withLatitude = kind->currentIndex() == 1;
        d.key = key->currentIndex() == 1 ? tTimeKey::Ptolemy : key->currentIndex() == 2 ? tTimeKey::SolarArc : tTimeKey::Naibod;
        d.converse = converse->isChecked();
        d.fromAge = from->value();
        // A range given backwards is not swapped but narrowed: from 40 and to 30 store 40 to 40.
        d.toAge = std::max(from->value(), to->value());
        model_.Timing().ComputeDirections();
    });
    connect(load, &QPushButton::clicked, this, [this] {
        if (model_.Timing().LoadDirection(SelectedRow(directions_)))
            emit ChartsChanged();
    });
    // A double-click loads the clicked row directly, the same as selecting it and pressing load.
    connect(directions_, &QTableWidget::doubleClicked, this, [this](const QModelIndex& i) {
        if (model_.Timing().LoadDirection(i.row()))
            emit ChartsChanged();
    });
    connect(exportSpec, &QPushButton::clicked, this, [this] { model_.Timing().Export(tTimingModel::tView::Speculum); });
    connect(exportDirections, &QPushButton::clicked, this,
            [this] { model_.Timing().Export(tTimingModel::tView::Directions); });
    return page;
}

QWidget* TTimingWindow::LordsPage() {
    auto* page = new QWidget(tabs_);
    const tLordChoice& c = model_.Timing().lordChoice;
    // The year combo below always starts at item 0 and does not show the stored yearDays.
    auto* technique = Combo(page, captions_, model_, "TimingTechnique", "TimingTechniques", int(c.technique));
    auto* lot = Combo(page, captions_, model_, "TimingLot", "TimingLots", c.spirit ? 0 : 1);
    auto* levelsLabel = new QLabel(page);
    captions_.Text(levelsLabel, QStringLiteral("TimingLevels"));
    auto* levels = new QSpinBox(page);
    levels->setObjectName(QStringLiteral("TimingLevelCount"));
    levels->setRange(1, 4);
    levels->setValue(c.levels);
    auto* year = Combo(page, captions_, model_, "TimingYearDays", "TimingYearChoices", 0);
    auto* quadrant = Check(page, captions_, "TimingQuadrant", "TimingQuadrant", c.quadrant);
    auto* nodes = Check(page, captions_, "TimingNodesAfterMars", "TimingNodesAfterMars", c.nodesAfterMars);
    auto* capricorn = Check(page, captions_, "TimingCapricorn30", "TimingCapricorn30", c.capricorn30);
    auto* compute = Button(page, captions_, "TimingComputeLords", "TimingCompute");
    auto* choices = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{technique, lot, levelsLabel, levels, year, quadrant, nodes,
                                                      capricorn, compute})
        choices->addWidget(w);
    choices->addStretch(1);
    periods_ = Grid(page, "TimingPeriodsGrid");
    auto* load = Button(page, captions_, "TimingLoadPeriod", "ListLoadTwo");
    auto* exportPeriods = Button(page, captions_, "TimingExportPeriods", "TimingExport");
    auto* actions = new QHBoxLayout;
    actions->addWidget(load);
    actions->addStretch(1);
    actions->addWidget(exportPeriods);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(choices);
    layout->addWidget(periods_, 1);
    layout->addLayout(actions);

    connect(compute, &QPushButton::clicked, this, [=, this] {
        tLordChoice& l = model_.Timing().lordChoice;
        // Out-of-range indices are clamped, so a longer technique list cannot produce an enum
        // value past 2.
        l.technique = tLordTechnique(std::clamp(technique->currentIndex(), 0, 2));
        l.spirit = lot->currentIndex() != 1;
        // Only releasing allows four levels; other techniques are capped at two, e.g. a spin value
        // of 3 stores 2.
        l.levels = std::min(levels->value(), l.technique == tLordTechnique::Releasing ? 4 : 2);
        // Item 1 stores 360 days and item 2 stores 365.25; any other item stores 0.0.
        l.yearDays = year->currentIndex() == 1 ? 360.0 : year->currentIndex() == 2 ? 365.25 : 0.0;
        l.quadrant = quadrant->isChecked();
        l.nodesAfterMars = nodes->isChecked();
        l.capricorn30 = capricorn->isChecked();
        model_.Timing().ComputeLords();
    });
    connect(load, &QPushButton::clicked, this, [this] {
        if (model_.Timing().LoadPeriodStart(SelectedRow(periods_)))
            emit ChartsChanged();
    });
    connect(exportPeriods, &QPushButton::clicked, this, [this] { model_.Timing().Export(tTimingModel::tView::Periods); });
    return page;
}

QWidget* TTimingWindow::VoidPage() {
    auto* page = new QWidget(tabs_);
    tTimingModel& t = model_.Timing();
    const int thisYear = model_.CurrentMoment().date().year();
    auto* yearsLabel = new QLabel(page);
    captions_.Text(yearsLabel, QStringLiteral("TimingVoidYears"));
    auto* from = new QSpinBox(page);
    auto* to = new QSpinBox(page);
    from->setObjectName(QStringLiteral("TimingVoidFrom"));
    to->setObjectName(QStringLiteral("TimingVoidTo"));
    // Both years start at the current year of the model's moment, so a first search covers that
    // single year.
    for (QSpinBox* s : {from, to}) {
        s->setRange(-5000, 5000);
        s->setValue(thisYear);
    }
    auto* modern = Check(page, captions_, "TimingModern", "TimingModern", t.voidModern);
    auto* search = Button(page, captions_, "TimingVoidSearch", "TimingSearch");
    auto* cancel = Button(page, captions_, "TimingVoidCancel", "TimingCancel");
    voidProgress_ = new QProgressBar(page);
    voidProgress_->setObjectName(QStringLiteral("TimingVoidProgress"));
    voidProgress_->setRange(0, 100);
    voidProgress_->hide();
    auto* choices = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{yearsLabel, from, to, modern, search, cancel, voidProgress_})
        choices->addWidget(w);
    choices->addStretch(1);
    void_ = Grid(page, "TimingVoidGrid");
    auto* load = Button(page, captions_, "TimingLoadVoid", "ListLoadTwo");
    auto* exportVoid = Button(page, captions_, "TimingExportVoid", "TimingExport");
    auto* actions = new QHBoxLayout;
    actions->addWidget(load);
    actions->addStretch(1);
    actions->addWidget(exportVoid);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(choices);
    layout->addWidget(void_, 1);
    layout->addLayout(actions);

    connect(search, &QPushButton::clicked, this, [=, this] {
        tTimingModel& m = model_.Timing();
        m.voidFromYear = from->value();
        // As on the directions page, an end year before the start year is raised to the start
        // year.
        m.voidToYear = std::max(from->value(), to->value());
        m.voidModern = modern->isChecked();
        // The progress bar is reset and shown only when the model reports that a search started;
        // ShowVoid hides it again when results arrive.
        if (m.StartVoidSearch()) {
            voidProgress_->setValue(0);
            voidProgress_->show();
        }
    });
    connect(cancel, &QPushButton::clicked, this, [this] { model_.Timing().CancelVoidSearch(); });
    connect(load, &QPushButton::clicked, this, [this] {
        if (model_.Timing().LoadVoidStart(SelectedRow(void_)))
            emit ChartsChanged();
    });
    connect(void_, &QTableWidget::doubleClicked, this, [this](const QModelIndex& i) {
        if (model_.Timing().LoadVoidStart(i.row()))
            emit ChartsChanged();
    });
    connect(exportVoid, &QPushButton::clicked, this, [this] { model_.Timing().Export(tTimingModel::tView::VoidMoon); });
    return page;
}

void TTimingWindow::ShowTable(QTableWidget* grid, const tTable& table) {
    // clear removes both the items and the header labels, so nothing from a previous table stays
    // when the new one has fewer columns or rows.
    grid->clear();
    grid->setColumnCount(int(table.header.size()));
    grid->setHorizontalHeaderLabels(table.header);
    grid->setRowCount(int(table.rows.size()));
    // A row shorter than the header leaves its last cells empty.
    for (int r = 0; r < int(table.rows.size()); ++r)
        for (int c = 0; c < int(table.rows[size_t(r)].size()); ++c)
            grid->setItem(r, c, new QTableWidgetItem(table.rows[size_t(r)][c]));
    grid->resizeColumnsToContents();
}

void TTimingWindow::ShowDirections() {
    const tTimingModel& t = model_.Timing();
    const tTimingTexts texts = TimingTextsFor(model_.Lang(), model_.AngleNames());
    ShowTable(speculum_, SpeculumTable(t.Speculum(), texts));
    ShowTable(directions_, DirectionsTable(t.Directions(), texts, {t.OffsetSeconds()}));
}

void TTimingWindow::ShowPeriods() {
    const tTimingModel& t = model_.Timing();
    const tTimingTexts texts = TimingTextsFor(model_.Lang(), model_.AngleNames());
    ShowTable(periods_, PeriodsTable(t.Periods(), texts, {t.OffsetSeconds()}));
    // The sub-periods stand indented under their period.
    for (int r = 0; r < periods_->rowCount(); ++r)
        if (const int level = int(t.Periods()[size_t(r)].level); level > 1)
            if (QTableWidgetItem* sign = periods_->item(r, 1))
                sign->setText(QString(2 * (level - 1), QLatin1Char(' ')) + sign->text());
}

void TTimingWindow::ShowVoid() {
    const tTimingModel& t = model_.Timing();
    // Results of a search have arrived, so the progress bar is hidden again.
    voidProgress_->hide();
    const tTimingTexts texts = TimingTextsFor(model_.Lang(), model_.AngleNames());
    ShowTable(void_, VoidTable(t.VoidPeriods(), texts, {t.OffsetSeconds()}));
}

TTimingWindow* ShowTimingWindow(tProgramModel& model, tCaptions& captions, QWidget* parent) {
    // QPointer becomes null once the window is deleted on close, so the next call builds a fresh
    // window; otherwise the existing one is reused and only brought to the front. A reused window
    // keeps the model and captions of the call that built it.
    static QPointer<TTimingWindow> window;
    if (!window) {
        // The window's parent is the top-level window of parent, not the calling widget itself.
        window = new TTimingWindow(model, captions, parent ? parent->window() : nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->Refresh();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace ortolan
