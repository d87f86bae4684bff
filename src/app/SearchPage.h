#pragma once

#include "drawing/DisplayList.h"
#include "model/ExportCommands.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace ortolan {

class tCaptions;
class tProgramModel;
struct tScanReport;
class TDisplayListView;
class TSourceFrame;

// The search page: name search, search-for and analysis over a folder tree
// or a group of chart files.
class TSearchPage : public QWidget {
    Q_OBJECT

public:
    TSearchPage(tProgramModel& model, tCaptions& captions, QWidget* parent = nullptr);

    // Runs the name search with the pattern of its edit.
    void IncSearchEditClick();
    void SearchForClick();
    void AnalyzeClick();
    // Draws the kept analysis counts for the chosen kind, weighting and bodies.
    void DrawAnalysis();
    const tDisplayList& AnalysisPicture() const { return analysisPicture_; }
    // The kind and bodies the analysis page shows (for its table).
    tAnalysisChoice AnalysisShown() const;

signals:
    // A found chart was loaded into chart one or chart two.
    void ChartLoaded(int chart);

private:
    QWidget* BuildNamePage(tCaptions& captions);
    QWidget* BuildSearchForPage(tCaptions& captions);
    QWidget* BuildAnalyzePage(tCaptions& captions);
    void ShowSearchForResults();
    // What the scan read, computed and skipped, under the results.
    void ShowScanReport(const tScanReport& report);
    void SetBusy(bool busy);
    void LoadRow(int chart, const QString& path);

    tProgramModel& model_;
    QLineEdit* incSearchEdit_ = nullptr;
    QTableWidget* incResults_ = nullptr;
    QListWidget* searchPlanets_ = nullptr;
    QListWidget* searchSigns_ = nullptr;
    QTableWidget* searchResults_ = nullptr;
    QListWidget* analyzePlanets_ = nullptr;
    QListWidget* analyzeKind_ = nullptr;
    QListWidget* analyzeWeighed_ = nullptr;
    TDisplayListView* analyzeSpace_ = nullptr;
    tDisplayList analysisPicture_;
    QLabel* scanSummary_ = nullptr;
    QListWidget* skippedCharts_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<QPushButton*> startButtons_;
};

} // namespace ortolan
