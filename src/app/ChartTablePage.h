#pragma once

#include "core/Planet.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace ortolan {

class tProgramModel;

// One chart page: the chart's data line and the table of its 31 entries.
class TChartTablePage : public QWidget {
    Q_OBJECT

public:
    TChartTablePage(tProgramModel& model, tOneTwoCo slot, QWidget* parent = nullptr);
    // Shows the slot's current chart list.
    void Refresh();

private:
    tProgramModel& model_;
    tOneTwoCo slot_;
    QLabel* header_;
    QTableWidget* table_;
};

} // namespace ortolan
