#pragma once

#include "core/Planet.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace ortolan {

class tCaptions;
class tProgramModel;
class tListTableModel;

// A slot's time-series list: heading, sub-heading, the grid of result lines
// (symbol column and text, bold lines) and the details panel of a clicked
// line with its two load buttons.
class TListPanel : public QWidget {
    Q_OBJECT
public:
    TListPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo slot, QWidget* parent = nullptr);

    // RenderTransitLists: fills the grid from the slot's lines and scrolls
    // to the anchor year.
    void RenderTransitLists();
    // gTextCellClick
    void CellClicked(int row);
    void HideListDetails();
    QTableView* Grid() const { return grid_; }
    // The selected lines (all when none is) as tab-separated text with a header.
    QString SelectedLinesText() const;

signals:
    // A line was loaded as a chart: the pages must be refreshed.
    void ChartsChanged();

private:
    tProgramModel& model_;
    tOneTwoCo slot_;
    QLabel* heading_;
    QLabel* subHeading_;
    QTableView* grid_;
    tListTableModel* table_;
    QWidget* details_;
    QLabel* info_;
    QLabel* sabian_;
};

} // namespace ortolan
