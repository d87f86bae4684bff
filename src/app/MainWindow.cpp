/*
 * Builds the main window: the selection bar, the place offer bar, tabs for chart one, chart two,
 * the comparison, the search and the preferences, the list progress window and the menus. Commands
 * go through the model, after which RefreshPages updates the selection bar and the three chart
 * pages and brings forward the tab of the active slot. Tabs 0, 1 and 2 stand for slots one, two
 * and co; the other tabs leave the active slot as it was. The first show fits the window to the
 * screen and runs FormShow; destruction removes the pages before the model shuts down.
 */
#include "MainWindow.h"

#include "ChartPage.h"
#include "ExportProgress.h"
#include "ListProgress.h"
#include "PlaceOfferBar.h"
#include "PreferencesPage.h"
#include "QtTranslations.h"
#include "SearchPage.h"
#include "SelectionBar.h"
#include "SourceFrame.h"
#include "ShortcutEditor.h"
#include "TextWindows.h"
#include "WindowFit.h"
#include "model/ChartFileCommands.h"
#include "model/CollectionCommands.h"
#include "model/ExportCommands.h"
#include "model/UpdateCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace ortolan {

// A null dialogs makes the model use the window's own dialogs_, whose parent becomes this window
// in the body.
TMainWindow::TMainWindow(const tClock& clock, const QString& programDir, const QLocale& locale,
                         tDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogParent_), model_(clock, dialogs ? *dialogs : dialogs_), captions_(model_) {
    dialogParent_ = this;
    dialogs_.SetLang(&model_.Lang());
    setObjectName(QStringLiteral("MainWindow"));
    // The model is initialised before the pages that take it are built.
    model_.Initialise(programDir, locale);
    UseQtTranslations(model_.LanSuffix());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    selection_ = new TSelectionBar(model_, captions_, central);
    layout->addWidget(selection_);
    auto* offer = new TPlaceOfferBar(model_, captions_, central);
    layout->addWidget(offer);
    connect(offer, &TPlaceOfferBar::ChartsChanged, this, [this] { RefreshPages(); });
    pages_ = new QTabWidget(central);
    pages_->setObjectName(QStringLiteral("MainPanel"));
    pageOne_ = new TChartPage(model_, captions_, tOneTwoCo::one, pages_);
    pageTwo_ = new TChartPage(model_, captions_, tOneTwoCo::two, pages_);
    pageComp_ = new TChartPage(model_, captions_, tOneTwoCo::co, pages_);
    pageOne_->setObjectName(QStringLiteral("PageOne"));
    pageTwo_->setObjectName(QStringLiteral("PageTwo"));
    pageComp_->setObjectName(QStringLiteral("PageComp"));
    auto* search = new TSearchPage(model_, captions_, pages_);
    search->setObjectName(QStringLiteral("PageSearch"));
    prefs_ = new TPreferencesPage(model_, captions_, pages_);
    prefs_->setObjectName(QStringLiteral("PagePrefs"));
    pages_->addTab(pageOne_, QString());
    pages_->addTab(pageTwo_, QString());
    pages_->addTab(pageComp_, QString());
    pages_->addTab(search, QString());
    pages_->addTab(prefs_, QString());
    captions_.Custom(pages_, [this] {
        // The keys follow the addTab order; a new or moved tab needs its key here at the same
        // index.
        const char* keys[] = {"WheelOne", "WheelTwo", "WheelComp", "Search", "Prefs"};
        for (int i = 0; i < 5; ++i)
            pages_->setTabText(i, model_.Text(QLatin1String(keys[i])));
    });
    layout->addWidget(pages_, 1);
    setCentralWidget(central);
    progress_ = new TListProgress(model_, captions_, this);
    WatchListExports(model_, this);
    setWindowTitle(QStringLiteral("Ortolan"));
    // A first size only; FitToScreen shrinks it to the screen on the first show.
    resize(1280, 720);
    BuildMenus();

    connect(&model_, &tProgramModel::SlotCalculated, this, [this] { RefreshPages(); });
    connect(&model_, &tProgramModel::InputReplaced, this, [this] { RefreshPages(); });
    connect(&model_, &tProgramModel::LanguageChanged, this, &TMainWindow::TranslateWithCare);
    for (TChartPage* page : {pageOne_, pageTwo_, pageComp_})
        connect(page, &TChartPage::ChartsChanged, this, &TMainWindow::RefreshPages);
    connect(selection_, &TSelectionBar::ChartsChanged, this, &TMainWindow::RefreshPages);
    connect(prefs_, &TPreferencesPage::PreferencesApplied, this, [this, offer] {
        offer->Refresh();  // it names the default place, which may have changed
        // Both charts are refreshed in the model because the new preferences may change them.
        model_.RefreshSlot(tOneTwoCo::one);
        model_.RefreshSlot(tOneTwoCo::two);
        selection_->Refresh();
        RefreshPages();
    });
    connect(search, &TSearchPage::ChartLoaded, this, [this](int chart) {
        // The chart number serves as the tab index, so 0 and 1 bring forward the chart one and
        // chart two pages.
        pages_->setCurrentIndex(chart);
        RefreshPages();
    });
    connect(prefs_, &TPreferencesPage::EditShortcuts, this, &TMainWindow::EditShortcuts);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        // Only the chart tabs set the slot; on the search or preferences tab the menu commands
        // still act on the last chart page.
        if (index <= 2)
            model_.SetActiveSlot(index == 1 ? tOneTwoCo::two : index == 2 ? tOneTwoCo::co : tOneTwoCo::one);
    });
}

TMainWindow::~TMainWindow() {
    // The pages refer to the model: they go first.
    delete takeCentralWidget();
    model_.Shutdown();
}

void TMainWindow::BuildMenus() {
    // Menus and actions start without text; the captions callback at the end gives them their
    // texts in the current language.
    QMenu* file = menuBar()->addMenu(QString());
    QAction* open = file->addAction(QString(), this, [this] {
        // A chart file cannot be loaded into the comparison, so the command falls back to chart
        // one.
        if (model_.ActiveSlot() == tOneTwoCo::co)
            model_.SetActiveSlot(tOneTwoCo::one);
        tChartFileCommands(model_).LoadCommand();
        RefreshPages();
    });
    open->setShortcut(QKeySequence::Open);
    QMenu* recent = file->addMenu(QString());
    recent->setObjectName(QStringLiteral("RecentCharts"));
    // The submenu is rebuilt whenever the model's recent list changes; each action keeps its own
    // copy of the path.
    const auto fillRecent = [this, recent] {
        recent->clear();
        for (const QString& path : model_.RecentCharts())
            recent->addAction(QFileInfo(path).fileName(), this, [this, path] { OpenRecent(path); })->setToolTip(path);
        recent->setEnabled(!model_.RecentCharts().isEmpty());
    };
    fillRecent();
    connect(&model_, &tProgramModel::RecentChartsChanged, recent, fillRecent);
    recent->setToolTipsVisible(true);
    QAction* save = file->addAction(QString(), this, [this] {
        if (model_.ActiveSlot() == tOneTwoCo::co)
            model_.SetActiveSlot(tOneTwoCo::one);
        tChartFileCommands(model_).SaveCommand();
        RefreshPages();
    });
    save->setShortcut(QKeySequence::Save);
    QAction* print = file->addAction(QString(), this, [this] {
        const tOneTwoCo active = model_.ActiveSlot();
        (active == tOneTwoCo::two ? pageTwo_ : active == tOneTwoCo::co ? pageComp_ : pageOne_)->PrintChart();
    });
    print->setShortcut(QKeySequence::Print);
    QAction* exportList = file->addAction(QString(), this, [this] { tExportCommands(model_).ExportList(model_.ActiveSlot()); });
    exportList->setObjectName(QStringLiteral("ExportList"));
    QAction* exportPositions = file->addAction(QString(), this, [this] {
        tExportCommands(model_).ExportPositions(model_.ActiveSlot());
    });
    exportPositions->setObjectName(QStringLiteral("ExportPositions"));
    // Only what the active page holds can be exported.
    connect(file, &QMenu::aboutToShow, this, [=, this] {
        // The state is worked out again on each opening of the menu, so it follows the active page
        // and a search that is still busy.
        const tSlotList& list = model_.Lists().List(model_.ActiveSlot());
        exportList->setEnabled(!model_.Ephemeris().Busy() && list.valid && !list.result.hits.empty());
        exportPositions->setEnabled(!model_.Slot(model_.ActiveSlot()).planets.empty());
    });
    file->addSeparator();
    // close() goes through closeEvent, so quitting from the menu asks about unsaved charts too.
    QAction* quit = file->addAction(QString(), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    QMenu* help = menuBar()->addMenu(QString());
    QAction* tutorial = help->addAction(QString(), this, [this] { ShowTutorial(model_, this); });
    tutorial->setShortcut(QKeySequence::HelpContents);
    QAction* about = help->addAction(QString(), this, [this] { ShowAbout(model_, this); });
    captions_.Custom(this, [=, this] {
        file->setTitle(model_.Text(QStringLiteral("MenuFile")));
        open->setText(model_.Text(QStringLiteral("LabelLoad")));
        recent->setTitle(model_.Text(QStringLiteral("MenuRecent")));
        save->setText(model_.Text(QStringLiteral("LabelSave")));
        print->setText(model_.Text(QStringLiteral("PrintButton")));
        exportList->setText(model_.Text(QStringLiteral("ExportListMenu")));
        exportPositions->setText(model_.Text(QStringLiteral("ExportPositionsMenu")));
        quit->setText(model_.Text(QStringLiteral("MenuQuit")));
        help->setTitle(model_.Text(QStringLiteral("MenuHelp")));
        tutorial->setText(model_.Text(QStringLiteral("Tutorial")));
        about->setText(model_.Text(QStringLiteral("About")));
    });
}

void TMainWindow::OpenRecent(const QString& path) {
    const tOneTwoCo active = model_.ActiveSlot();
    // From the comparison page a recent file opens into chart one; otherwise the page picks the
    // chart.
    const tOneTwoCo chart = active == tOneTwoCo::co ? tOneTwoCo::one : tChartFileCommands::ChartOfPage(active);
    tChartFileCommands(model_).OpenFile(path, chart);
    RefreshPages();
}

void TMainWindow::OpenFiles(const QString& one, const QString& two) {
    if (IsGroupFileName(one)) {
        // A group opens the search page on its charts.
        if (OpenGroupFile(model_, one)) {
            for (TSourceFrame* frame : findChildren<TSourceFrame*>())
                frame->Refresh();
            pages_->setCurrentWidget(findChild<TSearchPage*>(QStringLiteral("PageSearch")));
        }
        if (!two.isEmpty())
            tChartFileCommands(model_).OpenFile(two, tOneTwoCo::two, false);
        RefreshPages();
        return;
    }
    if (!one.isEmpty())
        tChartFileCommands(model_).OpenFile(one, tOneTwoCo::one, false);
    if (!two.isEmpty())
        tChartFileCommands(model_).OpenFile(two, tOneTwoCo::two, false);
    // Chart two becomes active only when no first file was given: one empty and two "b.chart"
    // gives slot two.
    model_.SetActiveSlot(one.isEmpty() && !two.isEmpty() ? tOneTwoCo::two : tOneTwoCo::one);
    RefreshPages();
}

void TMainWindow::TranslateWithCare() {
    // Qt's own translations change first, then the captions, then the pages that read texts from
    // the model.
    UseQtTranslations(model_.LanSuffix());
    captions_.Translate();
    selection_->Refresh();
    RefreshPages();
}

void TMainWindow::EditShortcuts() {
    TShortcutEditor editor(model_, this);
    editor.exec();
    // Closing the editor without saving leaves the old actions in place.
    if (editor.Saved()) {
        model_.SetActions(editor.Actions());
        selection_->LoadActions();
    }
}

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show fits the window and runs FormShow; later shows after a minimise do
    // neither.
    if (!shown_) {
        shown_ = true;
        FitToScreen();
        // The window manager may report its frame only once the window is up.
        QTimer::singleShot(0, this, &TMainWindow::FitToScreen);
        FormShow();
    }
}

void TMainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A reparenting window manager puts its frame around the window after the
    // first show; the first move after that tells its size.
    if (shown_ && !frameFitted_ && windowHandle() && !windowHandle()->frameMargins().isNull()) {
        frameFitted_ = true;
        FitToScreen();
    }
}

void TMainWindow::FitToScreen() {
    // 1280 x 720 plus a title bar is taller than a 720-pixel screen.
    const QScreen* s = screen();
    // A maximised or full-screen window is sized by the window manager, so it is left alone.
    if (!s || isMaximized() || isFullScreen())
        return;
    const QRect available = s->availableGeometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // The size is fitted first, so the move below works with the final outer size.
    const QSize fit = FitWindowSize(size(), available, frame);
    if (fit != size())
        resize(fit);
    const QRect outer = frameGeometry();
    if (!available.contains(outer))
        move(std::clamp(outer.left(), available.left(), std::max(available.left(), available.right() - outer.width() + 1)),
             std::clamp(outer.top(), available.top(), std::max(available.top(), available.bottom() - outer.height() + 1)));
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // A changed chart that the user wants to keep, but did not save, keeps the window open.
    if (tChartFileCommands(model_).AbortIfNotSaved(true))
        event->ignore();
    else
        event->accept();
}

void TMainWindow::RefreshPages() {
    // A command may have changed the selections too (a side-panel link, a
    // click on a body): the lists show what the next list request starts from.
    selection_->Refresh();
    pageOne_->Refresh();
    pageTwo_->Refresh();
    pageComp_->Refresh();
    // The active slot maps back to its tab: two is 1, co is 2, one is 0.
    const int index = model_.ActiveSlot() == tOneTwoCo::two ? 1 : model_.ActiveSlot() == tOneTwoCo::co ? 2 : 0;
    // The tab changes only from a chart page, so the search or preferences tab stays in front.
    if (pages_->currentIndex() <= 2 && pages_->currentIndex() != index)
        pages_->setCurrentIndex(index);
}

void TMainWindow::FormShow() {
    // Both charts are set up before the first refresh, with chart one on the front tab.
    model_.Now(tOneTwoCo::one);
    model_.Now(tOneTwoCo::two);
    model_.SetActiveSlot(tOneTwoCo::one);
    pages_->setCurrentIndex(0);
    RefreshPages();
    // After the first display, so the window stands behind the message.
    QTimer::singleShot(0, this, [this] { model_.ReportStartupProblems(); });
    if (model_.Prefs().verifyUpdates) {
        const tUpdateOffer offer = VerifyUpdate(model_);
        // The program ends only when the user took the offer and its page could be opened.
        if (offer.accepted && OpenUpdatePage(offer.page))
            EndProgramSoon();
    }
}

} // namespace ortolan
