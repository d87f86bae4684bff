/*
 * Builds and runs the three search tabs: a name search over chart files, a search-for scan of one
 * body in one target, and an analysis of many charts drawn as bars. The name search runs at once
 * under a wait cursor and fills its grid directly. The search-for and analysis scans are started
 * through model commands; SetBusy shows the progress bar and Cancel button and disables both start
 * buttons until the collections model sends SearchForFinished or AnalysisFinished. Result grids
 * keep their titles in row 0, so grid row r shows hit r-1, and clicks in the two load columns load
 * that hit's file into chart one or two.
 */
#include "SearchPage.h"

#include "Captions.h"
#include "DisplayListView.h"
#include "SourceFrame.h"
#include "TableActions.h"
#include "model/ExportCommands.h"
#include "model/CollectionCommands.h"
#include "model/ProgramModel.h"

#include "collections/ScanSummary.h"
#include "core/CommaText.h"
#include "drawing/AnalysisBars.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace ortolan {

namespace {

// Rows added to a result grid at a time while it is filled.
constexpr int kRowStep = 200;
// Target texts for the first twelve rows of the search-for target list, by row index; later rows
// are built as numbered texts in SearchForClick.
const char* const kSignTargets[] = {"ar", "ta", "ge", "cn", "le", "vi", "li", "sc", "sg", "cp", "aq", "pi"};

// One read-only grid with hidden headers and one starting row, the row that SetHeaderRow fills
// with titles; the last column takes the spare width.
QTableWidget* ResultGrid(QWidget* parent, const char* name, int columns) {
    auto* grid = new QTableWidget(1, columns, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Row 0 of a result grid holds the column titles.
void SetHeaderRow(QTableWidget* grid, const QStringList& titles) {
    // Titles are read again on each language change, so this can run many times on the same grid.
    for (int c = 0; c < titles.size(); ++c) {
        grid->setItem(0, c, new QTableWidgetItem(titles[c]));
        // Wide enough for the title in every language.
        const int needed = grid->fontMetrics().horizontalAdvance(titles[c]) + 16;
        // Widths only grow: after a language with longer titles the columns stay wide.
        if (grid->columnWidth(c) < needed)
            grid->setColumnWidth(c, needed);
    }
}

// Fills rows from 1 on; the grid grows in steps of 200 rows while filling and
// keeps the rows used at the end.
void FillGrid(QTableWidget* grid, const std::vector<QStringList>& rows, const QString& pathRole = {}) {
    Q_UNUSED(pathRole);
    // Rows past 200 are dropped here; rows below 200 keep their old items until overwritten, and
    // the final row count cuts away any left over.
    grid->setRowCount(kRowStep);
    int next = 1;
    for (const QStringList& row : rows) {
        // With 450 rows the grid grows to 400 when next reaches 200 and to 600 at 400, then ends
        // with 451 rows, header included; with no rows only the header row remains.
        if (next >= grid->rowCount())
            grid->setRowCount(grid->rowCount() + kRowStep);
        for (int c = 0; c < row.size(); ++c)
            grid->setItem(next, c, new QTableWidgetItem(row[c]));
        ++next;
    }
    grid->setRowCount(next);
}

// A list whose entries are the comma text of the model text named after the list plus ".Items",
// for example "list_search_planets.Items", so the entries follow the language.
QListWidget* ItemList(QWidget* parent, const char* name, tCaptions& captions, const tProgramModel& model,
                      bool multi = false) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    if (multi)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    const QString key = QString::fromLatin1(name) + ".Items";
    captions.Custom(list, [list, key, &model, multi] {
        // Selection is saved by row index before the list is cleared and restored afterwards, so
        // it survives a language change when the row count stays the same.
        const int row = list->currentRow();
        QList<int> selected;
        for (QListWidgetItem* item : list->selectedItems())
            selected << list->row(item);
        list->clear();
        list->addItems(ParseCommaText(model.Text(key)));
        if (multi) {
            // Rows no longer present in the new text are skipped.
            for (int r : selected)
                if (list->item(r))
                    list->item(r)->setSelected(true);
        } else {
            // A single-choice list always ends with a current row, the first row when none was
            // chosen.
            list->setCurrentRow(row < 0 ? 0 : row);
        }
    });
    return list;
}

} // namespace

TSearchPage::TSearchPage(tProgramModel& model, tCaptions& captions, QWidget* parent) : QWidget(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("Search"));
    tabs->addTab(BuildNamePage(captions), QString());
    tabs->addTab(BuildSearchForPage(captions), QString());
    tabs->addTab(BuildAnalyzePage(captions), QString());
    // The keys follow the order of the addTab calls above: name search, search for, analyze.
    captions.Custom(tabs, [tabs, this] {
        const char* keys[] = {"IncSearch", "SearchFor", "Analyze"};
        for (int i = 0; i < 3; ++i)
            tabs->setTabText(i, model_.Text(QLatin1String(keys[i])));
    });
    layout->addWidget(tabs, 1);
    scanSummary_ = new QLabel(this);
    scanSummary_->setObjectName(QStringLiteral("ScanSummary"));
    scanSummary_->setVisible(false);
    layout->addWidget(scanSummary_);
    skippedCharts_ = new QListWidget(this);
    skippedCharts_->setObjectName(QStringLiteral("SkippedCharts"));
    skippedCharts_->setMaximumHeight(skippedCharts_->fontMetrics().height() * 5);
    skippedCharts_->setVisible(false);
    layout->addWidget(skippedCharts_);
    auto* busyRow = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("SearchProgress"));
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("SearchCancel"));
    captions.Text(cancel_, QStringLiteral("Cancel"));
    busyRow->addWidget(progress_, 1);
    busyRow->addWidget(cancel_);
    layout->addLayout(busyRow);
    SetBusy(false);

    // Found charts are listed with the load texts of the language they were
    // found in: another language starts with empty grids.
    connect(&model_, &tProgramModel::LanguageChanged, this, [this] {
        // Clearing leaves only the header row, so the load texts of the old language are not
        // shown.
        FillGrid(incResults_, {});
        FillGrid(searchResults_, {});
    });

    tCollectionsModel& c = model_.Collections();
    // Cancel only asks the collections model to stop; the page leaves busy mode when a finished
    // signal arrives.
    connect(cancel_, &QPushButton::clicked, &c, &tCollectionsModel::Cancel);
    connect(&c, &tCollectionsModel::ScanProgress, this, [this](int done, int total) {
        // Keeping the maximum at least 1 means a total of 0 shows an empty bar rather than Qt's
        // busy indicator, which it shows when minimum and maximum are both 0.
        progress_->setMaximum(std::max(total, 1));
        progress_->setValue(done);
    });
    connect(&c, &tCollectionsModel::SearchForFinished, this, [this] {
        SetBusy(false);
        ShowSearchForResults();
        ShowScanReport(model_.Collections().SearchResult().report);
    });
    connect(&c, &tCollectionsModel::AnalysisFinished, this, [this] {
        SetBusy(false);
        DrawAnalysis();
        ShowScanReport(model_.Collections().AnalysisReport());
    });
}

QWidget* TSearchPage::BuildNamePage(tCaptions& captions) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("IncSearch"));
    auto* layout = new QVBoxLayout(page);
    auto* frame = new TSourceFrame(model_, captions, tSearchTab::Names, page);
    frame->setObjectName(QStringLiteral("DFIncSearch"));
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    incSearchEdit_ = new QLineEdit(page);
    incSearchEdit_->setObjectName(QStringLiteral("IncSearchEdit"));
    auto* label = new QLabel(page);
    label->setObjectName(QStringLiteral("label_incsearch"));
    label->setBuddy(incSearchEdit_);
    captions.Text(label, QStringLiteral("label_incsearch"));
    row->addWidget(label);
    auto* go = new QPushButton(page);
    go->setObjectName(QStringLiteral("button_incsearch"));
    captions.Text(go, QStringLiteral("button_incsearch"));
    row->addWidget(incSearchEdit_, 1);
    row->addWidget(go);
    layout->addLayout(row);
    incResults_ = ResultGrid(page, "gIncSearchResults", 4);
    captions.Custom(incResults_, [this] {
        SetHeaderRow(incResults_, {model_.Text(QStringLiteral("LabelPerson")), model_.Text(QStringLiteral("Directory")),
                                   model_.Text(QStringLiteral("Click")), model_.Text(QStringLiteral("Click"))});
    });
    layout->addWidget(incResults_, 1);
    AddTableActions(incResults_, captions, model_, [this] { return tExportCommands(model_).NameResultsText(); },
                    QStringLiteral("ExportTableMenu"), [this] { tExportCommands(model_).ExportNameResults(); });
    // The name search button is not added to startButtons_, since this search runs at once and
    // never puts the page into busy mode.
    connect(go, &QPushButton::clicked, this, &TSearchPage::IncSearchEditClick);
    connect(incSearchEdit_, &QLineEdit::returnPressed, this, &TSearchPage::IncSearchEditClick);
    // Choosing a group in the source frame reruns the search with the current pattern.
    connect(frame, &TSourceFrame::GroupChosen, this, &TSearchPage::IncSearchEditClick);
    // Row 0 is the title row, so grid row r maps to NameHits()[r-1]; this holds only while the
    // grid was filled in the order of NameHits. Column 2 loads into chart one, column 3 into chart
    // two.
    connect(incResults_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const auto& hits = model_.Collections().NameHits();
        if (row >= 1 && row <= int(hits.size()) && (column == 2 || column == 3))
            LoadRow(column == 2 ? 0 : 1, hits[size_t(row - 1)].path);
    });
    return page;
}

QWidget* TSearchPage::BuildSearchForPage(tCaptions& captions) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SearchFor"));
    auto* layout = new QVBoxLayout(page);
    auto* frame = new TSourceFrame(model_, captions, tSearchTab::SearchFor, page);
    frame->setObjectName(QStringLiteral("DFSearchFor"));
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    // Both lists allow a single choice; SearchForClick reads their current rows.
    searchPlanets_ = ItemList(page, "list_search_planets", captions, model_);
    searchSigns_ = ItemList(page, "list_search_signs", captions, model_);
    auto* go = new QPushButton(page);
    go->setObjectName(QStringLiteral("button_searchfor"));
    captions.Text(go, QStringLiteral("button_searchfor"));
    // Disabled by SetBusy while a scan runs.
    startButtons_.push_back(go);
    row->addWidget(searchPlanets_);
    row->addWidget(searchSigns_);
    row->addWidget(go, 0, Qt::AlignTop);
    searchResults_ = ResultGrid(page, "gSearchForResults", 5);
    captions.Custom(searchResults_, [this] {
        SetHeaderRow(searchResults_, {model_.Text(QStringLiteral("Pos.")), model_.Text(QStringLiteral("LabelPerson")),
                                      model_.Text(QStringLiteral("Directory")), model_.Text(QStringLiteral("Click")),
                                      model_.Text(QStringLiteral("Click"))});
    });
    row->addWidget(searchResults_, 1);
    layout->addLayout(row, 1);
    AddTableActions(searchResults_, captions, model_, [this] { return tExportCommands(model_).SearchResultsText(); },
                    QStringLiteral("ExportTableMenu"), [this] { tExportCommands(model_).ExportSearchResults(); });
    connect(go, &QPushButton::clicked, this, &TSearchPage::SearchForClick);
    connect(searchPlanets_, &QListWidget::itemDoubleClicked, this, &TSearchPage::SearchForClick);
    connect(searchSigns_, &QListWidget::itemDoubleClicked, this, &TSearchPage::SearchForClick);
    // The load columns here are 3 and 4 because column 0 holds the position; row r again maps to
    // hit r-1.
    connect(searchResults_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const auto& hits = model_.Collections().SearchResult().hits;
        if (row >= 1 && row <= int(hits.size()) && (column == 3 || column == 4))
            LoadRow(column == 3 ? 0 : 1, hits[size_t(row - 1)].path);
    });
    return page;
}

QWidget* TSearchPage::BuildAnalyzePage(tCaptions& captions) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Analyze"));
    auto* layout = new QVBoxLayout(page);
    auto* frame = new TSourceFrame(model_, captions, tSearchTab::Analyze, page);
    frame->setObjectName(QStringLiteral("DFAnalyze"));
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    auto* lists = new QVBoxLayout;
    // Only the planet list allows several choices; the kind and weighting lists give one row each.
    analyzePlanets_ = ItemList(page, "list_analyze_planets", captions, model_, true);
    analyzeKind_ = ItemList(page, "list_analyze", captions, model_);
    analyzeWeighed_ = ItemList(page, "list_analyze_weighed", captions, model_);
    auto* go = new QPushButton(page);
    go->setObjectName(QStringLiteral("button_analyze"));
    captions.Text(go, QStringLiteral("button_analyze"));
    startButtons_.push_back(go);
    lists->addWidget(analyzePlanets_, 2);
    lists->addWidget(analyzeKind_, 1);
    lists->addWidget(analyzeWeighed_, 1);
    lists->addWidget(go);
    row->addLayout(lists);
    analyzeSpace_ = new TDisplayListView(page);
    analyzeSpace_->setObjectName(QStringLiteral("AnalyzeSpace"));
    analyzeSpace_->setFocusPolicy(Qt::ClickFocus);
    // Both the copied text and the export use AnalysisShown, the kind and bodies currently chosen,
    // not necessarily those of the last drawing.
    AddTableActions(analyzeSpace_, captions, model_, [this] { return tExportCommands(model_).AnalysisText(AnalysisShown()); },
                    QStringLiteral("ExportTableMenu"), [this] { tExportCommands(model_).ExportAnalysis(AnalysisShown()); });
    row->addWidget(analyzeSpace_, 1);
    layout->addLayout(row, 1);
    connect(go, &QPushButton::clicked, this, &TSearchPage::AnalyzeClick);
    // A double click in any of the three lists starts a new scan, just like the button.
    for (QListWidget* list : {analyzePlanets_, analyzeKind_, analyzeWeighed_})
        connect(list, &QListWidget::itemDoubleClicked, this, &TSearchPage::AnalyzeClick);
    return page;
}

void TSearchPage::SetBusy(bool busy) {
    progress_->setVisible(busy);
    cancel_->setVisible(busy);
    for (QPushButton* b : startButtons_)
        b->setEnabled(!busy);
    // The bar restarts from zero for each new scan; its maximum is set by the first ScanProgress
    // signal.
    if (busy)
        progress_->setValue(0);
}

void TSearchPage::IncSearchEditClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QStringList> rows;
    // Each hit becomes one row: name, directory and the two load texts that cellClicked reacts to.
    for (const tNameHit& h : model_.Collections().RunNameSearch(incSearchEdit_->text()))
        rows.push_back({h.name, h.dir, model_.Text(QStringLiteral("Load One")), model_.Text(QStringLiteral("Load Two"))});
    FillGrid(incResults_, rows);
    QApplication::restoreOverrideCursor();
}

void TSearchPage::SearchForClick() {
    // With no current row the first row is used, for both the body and the target.
    const int body = std::max(0, searchPlanets_->currentRow());
    const int target = std::max(0, searchSigns_->currentRow());
    // Rows 0 to 11 take kSignTargets; later rows become "h" and a two-digit number counted from
    // row 12, so row 12 gives "h01" and row 23 gives "h12".
    const QString targetText = target < 12 ? QString::fromLatin1(kSignTargets[target])
                                           : QStringLiteral("h%1").arg(target - 11, 2, 10, QLatin1Char('0'));
    const auto parsed = ParseSearchTarget(CollectionBodyCode(body), targetText);
    // If the target does not parse or the scan does not start, the page stays idle and the old
    // results remain.
    if (!parsed || !StartSearchForScan(model_, *parsed))
        return;
    SetBusy(true);
}

void TSearchPage::ShowSearchForResults() {
    std::vector<QStringList> rows;
    for (const tSearchHit& h : model_.Collections().SearchResult().hits) {
        QString dir = h.dir;
        // One trailing slash is removed from the directory for display; the hit's path used for
        // loading keeps its own form.
        if (dir.endsWith(QLatin1Char('/')))
            dir.chop(1);
        rows.push_back({h.pos, h.name, dir, model_.Text(QStringLiteral("Load One")), model_.Text(QStringLiteral("Load Two"))});
    }
    FillGrid(searchResults_, rows);
}

void TSearchPage::AnalyzeClick() {
    // Busy mode is entered only when the start succeeded and the model still reports a running
    // scan.
    if (StartAnalysisScan(model_) && model_.Collections().Busy())
        SetBusy(true);
}

void TSearchPage::ShowScanReport(const tScanReport& report) {
    scanSummary_->setText(ScanSummaryText(model_.Lang(), report));
    scanSummary_->setVisible(true);
    skippedCharts_->clear();
    skippedCharts_->addItems(SkippedChartLines(model_.Lang(), report));
    // The summary stays visible after the first report; the skipped list is shown only when some
    // chart was skipped.
    skippedCharts_->setVisible(!report.skippedCharts.empty());
}

void TSearchPage::DrawAnalysis() {
    const int kind = analyzeKind_->currentRow();
    // The five kinds match the five titles below; with no kind chosen nothing is drawn and the
    // last picture stays.
    if (kind < 0 || kind > 4)
        return;
    // Row 1 of the weighting list selects weighted totals; any other row, or none, gives plain
    // counts.
    const bool weighted = analyzeWeighed_->currentRow() == 1;
    std::set<int> bodies;
    for (QListWidgetItem* item : analyzePlanets_->selectedItems())
        bodies.insert(analyzePlanets_->row(item));
    tAnalysisBarsInput in;
    in.kind = kind;
    in.values = CategoryTotals(model_.Collections().AnalysisResult(), tAnalysisKind(kind), bodies, weighted);
    in.weighted = weighted;
    // Chart counts are shown only for unweighted totals of exactly one body.
    in.showChartCount = !weighted && bodies.size() == 1;
    const char* titles[] = {"Elements", "Signs", "Decanates", "Degrees (H12 - 30\u00B0)", "Houses"};
    in.title = model_.Text(QString::fromUtf8(titles[kind]));
    in.qualitiesTitle = model_.Text(QStringLiteral("Qualities"));
    for (const char* key : {"Fire", "Earth", "Air", "Water", "Cardinal", "Fix", "Mutable"})
        in.categoryNames << model_.Text(QString::fromLatin1(key));
    // The picture is kept in a member because the view gets its address; each drawing replaces the
    // contents at that same address.
    analysisPicture_ = DrawAnalysisBars(in);
    analyzeSpace_->SetPicture(&analysisPicture_);
}

tAnalysisChoice TSearchPage::AnalysisShown() const {
    tAnalysisChoice choice;
    // Clamping makes a missing kind row (-1) read as kind 0.
    choice.kind = tAnalysisKind(std::clamp(analyzeKind_->currentRow(), 0, 4));
    for (QListWidgetItem* item : analyzePlanets_->selectedItems())
        choice.bodies.push_back(analyzePlanets_->row(item));
    // selectedItems need not come in row order, so the bodies are sorted to give a stable order.
    std::sort(choice.bodies.begin(), choice.bodies.end());
    return choice;
}

void TSearchPage::LoadRow(int chart, const QString& path) {
    // Chart 0 loads into slot one and any other value into slot two; ChartLoaded is emitted only
    // when the load succeeds.
    const tOneTwoCo slot = chart == 0 ? tOneTwoCo::one : tOneTwoCo::two;
    if (LoadFoundChart(model_, slot, path))
        emit ChartLoaded(chart);
}

} // namespace ortolan
