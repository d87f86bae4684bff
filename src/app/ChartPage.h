#pragma once

#include "core/Planet.h"

#include <QWidget>

class QToolButton;

namespace ortolan {

class tProgramModel;
class TDisplayListView;
class TSecondPanel;

// One chart page: the wheel (or its harmonic scales or dignity view) and
// the text panel beside it.
class TChartPage : public QWidget {
    Q_OBJECT

public:
    enum class tView { Wheel, Scales, Dignity };

    TChartPage(tProgramModel& model, tOneTwoCo slot, QWidget* parent = nullptr);
    // Shows the slot's last drawing pass.
    void Refresh();
    void SetView(tView view);
    tView View() const { return view_; }
    void CopyChart();
    void PrintChart();

signals:
    // A command of the page changed charts; every page shows them anew.
    void ChartsChanged();

private:
    tProgramModel& model_;
    tOneTwoCo slot_;
    tView view_ = tView::Wheel;
    TDisplayListView* wheel_;
    TDisplayListView* text_;
    TSecondPanel* second_ = nullptr;
    QToolButton* save_ = nullptr;
};

} // namespace ortolan
