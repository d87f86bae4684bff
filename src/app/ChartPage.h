#pragma once

#include "core/Planet.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTextBrowser;
class QToolButton;

namespace ortolan {

class tCaptions;
class tProgramModel;
class TDisplayListView;
class TInputPanel;
class TListPanel;
class TSecondPanel;
class TCompPanelFrame;
class TEphemerisPanel;

// One chart page: the input panel and the places and events (charts one and
// two), the wheel with its harmonic scales and dignity views, the text panel,
// the side panel of the body last clicked, the aspect switches, and the
// calculation, synastry, time-step, copy and print buttons.
class TChartPage : public QWidget {
    Q_OBJECT

public:
    enum class tView { Wheel, Scales, Dignity, Ephemeris, Points };

    TChartPage(tProgramModel& model, tCaptions& captions, tOneTwoCo slot, QWidget* parent = nullptr);
    // Shows the slot's last drawing pass and its texts.
    void Refresh();
    void SetView(tView view);
    tView View() const { return view_; }
    void CopyChart();
    void PrintChart();
    // The globe: the astro-cartography window for this chart, modal.
    void OpenMap();
    TDisplayListView* Wheel() const { return wheel_; }

signals:
    // A command of the page changed charts; every page shows them anew.
    void ChartsChanged();

private:
    QWidget* BuildCommandColumn();
    QWidget* BuildMovePanel();
    QWidget* BuildRulerSwitch();
    // Commands that act on the wheel only, hidden in the other views.
    void ShowViewCommands();
    void Command(const std::function<void()>& action);

    tProgramModel& model_;
    tCaptions& captions_;
    tOneTwoCo slot_;
    tView view_ = tView::Wheel;
    TListPanel* list_ = nullptr;
    TDisplayListView* wheel_;
    TDisplayListView* text_;
    TInputPanel* input_ = nullptr;
    QTabWidget* panels_ = nullptr;  // input panel, places and events
    TSecondPanel* second_ = nullptr;
    TCompPanelFrame* comp_ = nullptr;
    QList<QToolButton*> compSyn_;   // chart one, chart two around the composite
    QToolButton* save_ = nullptr;
    QToolButton* returnPrev_ = nullptr;  // the return before and after the one shown
    QToolButton* returnNext_ = nullptr;
    QWidget* movePanel_ = nullptr;
    QTextBrowser* tree_ = nullptr;
    QTextBrowser* info_ = nullptr;
    QList<QCheckBox*> aspectBoxes_;  // "2,4", "8", "3", "6", "5", "7", "9", minors
    QCheckBox* multiple_ = nullptr;
    QLabel* multipleGlyphs_ = nullptr;
    QWidget* rulerSwitch_ = nullptr;         // classical or modern rulers, in the dignity view
    QList<QRadioButton*> rulerButtons_;
    QLabel* houseNote_ = nullptr;            // Porphyry standing in near the poles
    QList<QWidget*> wheelOnly_;              // overlay, copy, time steps
    TEphemerisPanel* ephemeris_ = nullptr;   // charts one and two
    QToolButton* copy_ = nullptr;            // copies the wheel's sheet or the ephemeris
    QList<QToolButton*> chartCommands_;      // act on the page's own chart
    bool refreshing_ = false;
};

} // namespace ortolan
