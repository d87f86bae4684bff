#pragma once

#include "Captions.h"
#include "WidgetDialogs.h"
#include "model/ProgramModel.h"

#include <QMainWindow>

class QTabWidget;

namespace ortolan {

class TChartPage;
class TPreferencesPage;
class TSelectionBar;
class TListProgress;

// The main window: binds the pages to the program model and publishes its
// operations by delegating to it.
class TMainWindow : public QMainWindow {
    Q_OBJECT

public:
    // dialogs: message boxes and file dialogs; nullptr for the on-screen ones.
    TMainWindow(const tClock& clock, const QString& programDir, const QLocale& locale,
                tDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~TMainWindow() override;

    tProgramModel& Model() { return model_; }
    bool CalcAll(bool natalOnly = true) { return model_.CalcAll(natalOnly); }
    // Applies the language's texts to every caption.
    void TranslateWithCare();
    // Opens chart files named on the command line into chart one and chart
    // two (either may be empty), as the load command does; the start's charts
    // of the present moment are replaced without a question. A group file as
    // the first opens the search page on that group.
    void OpenFiles(const QString& one, const QString& two);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    // Makes the window, with its frame, fit the screen's available area.
    void FitToScreen();
    void BuildMenus();
    void RefreshPages();
    void EditShortcuts();
    void OpenRecent(const QString& path);

    QWidget* dialogParent_ = nullptr;
    tWidgetDialogs dialogs_;
    tProgramModel model_;
    tCaptions captions_;
    QTabWidget* pages_ = nullptr;
    TChartPage* pageOne_ = nullptr;
    TChartPage* pageTwo_ = nullptr;
    TChartPage* pageComp_ = nullptr;
    TPreferencesPage* prefs_ = nullptr;
    TSelectionBar* selection_ = nullptr;
    TListProgress* progress_ = nullptr;
    bool shown_ = false;
    bool frameFitted_ = false;  // fitted once the window manager's frame was known
};

} // namespace ortolan
