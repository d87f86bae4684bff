#pragma once

#include "core/Planet.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QTextBrowser;
class QToolButton;

namespace ortolan {

class tCaptions;
class tProgramModel;
class TDisplayListView;
class TInputPanel;
class TListPanel;
class TSecondPanel;

// One chart page: the input panel and the places and events (charts one and
// two), the wheel with its harmonic scales and dignity views, the text panel,
// the side panel of the body last clicked, the aspect switches, and the
// calculation, synastry, time-step, copy and print buttons.
class TChartPage : public QWidget {
    Q_OBJECT

public:
    enum class tView { Wheel, Scales, Dignity };

    TChartPage(tProgramModel& model, tCaptions& captions, tOneTwoCo slot, QWidget* parent = nullptr);
    // Shows the slot's last drawing pass and its texts.
    void Refresh();
    void SetView(tView view);
    tView View() const { return view_; }
    void CopyChart();
    void PrintChart();
    TDisplayListView* Wheel() const { return wheel_; }

signals:
    // A command of the page changed charts; every page shows them anew.
    void ChartsChanged();

private:
    QWidget* BuildCommandColumn();
    QWidget* BuildMovePanel();
    void Command(const std::function<void()>& action);

    tProgramModel& model_;
    tCaptions& captions_;
    tOneTwoCo slot_;
    tView view_ = tView::Wheel;
    TListPanel* list_ = nullptr;
    TDisplayListView* wheel_;
    TDisplayListView* text_;
    TInputPanel* input_ = nullptr;
    TSecondPanel* second_ = nullptr;
    QToolButton* save_ = nullptr;
    QWidget* movePanel_ = nullptr;
    QTextBrowser* tree_ = nullptr;
    QTextBrowser* info_ = nullptr;
    QList<QCheckBox*> aspectBoxes_;  // "2,4", "8", "3", "6", "5", "7", "9", minors
    QCheckBox* multiple_ = nullptr;
    QLabel* multipleGlyphs_ = nullptr;
    bool refreshing_ = false;
};

} // namespace ortolan
