#include "MainWindow.h"

#include "ChartPage.h"
#include "model/ChartFileCommands.h"

#include <QCloseEvent>

#include <QTabWidget>

namespace ortolan {

TMainWindow::TMainWindow(const tClock& clock, const QString& programDir, const QLocale& locale,
                         tDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogParent_), model_(clock, dialogs ? *dialogs : dialogs_) {
    dialogParent_ = this;
    dialogs_.SetLang(&model_.Lang());
    setObjectName(QStringLiteral("MainWindow"));
    model_.Initialise(programDir, locale);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("MainPanel"));
    pageOne_ = new TChartPage(model_, tOneTwoCo::one, pages_);
    pageTwo_ = new TChartPage(model_, tOneTwoCo::two, pages_);
    pageOne_->setObjectName(QStringLiteral("PageOne"));
    pageTwo_->setObjectName(QStringLiteral("PageTwo"));
    pages_->addTab(pageOne_, model_.Text(QStringLiteral("WheelOne")));
    pages_->addTab(pageTwo_, model_.Text(QStringLiteral("WheelTwo")));
    setCentralWidget(pages_);
    setWindowTitle(QStringLiteral("Ortolan"));
    resize(1024, 720);

    connect(&model_, &tProgramModel::SlotCalculated, this, &TMainWindow::OnSlotCalculated);
    connect(pageOne_, &TChartPage::ChartsChanged, this, &TMainWindow::RefreshPages);
    connect(pageTwo_, &TChartPage::ChartsChanged, this, &TMainWindow::RefreshPages);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        model_.SetActiveSlot(index == 1 ? tOneTwoCo::two : tOneTwoCo::one);
    });
}

TMainWindow::~TMainWindow() { model_.Shutdown(); }

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // A changed chart that the user wants to keep, but did not save, keeps the window open.
    if (tChartFileCommands(model_).AbortIfNotSaved(true))
        event->ignore();
    else
        event->accept();
}

void TMainWindow::RefreshPages() {
    pageOne_->Refresh();
    pageTwo_->Refresh();
    pages_->setCurrentIndex(model_.ActiveSlot() == tOneTwoCo::two ? 1 : 0);
}

void TMainWindow::FormShow() {
    model_.Now(tOneTwoCo::one);
    model_.Now(tOneTwoCo::two);
    pages_->setCurrentIndex(0);
}

void TMainWindow::OnSlotCalculated(tOneTwoCo slot) {
    if (slot == tOneTwoCo::one)
        pageOne_->Refresh();
    else if (slot == tOneTwoCo::two)
        pageTwo_->Refresh();
}

} // namespace ortolan
