#pragma once

#include "export/Table.h"

#include <QWidget>

class QTableWidget;
class QTabWidget;
class QProgressBar;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The timing window of chart one: the speculum and the primary directions,
// the time-lord periods and the void-of-course Moon, each a table with the
// choices above it, loading a moment as chart two and exporting. It binds
// widgets to tTimingModel only.
class TTimingWindow : public QWidget {
    Q_OBJECT
public:
    TTimingWindow(tProgramModel& model, tCaptions& captions, QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return tabs_; }
    // Computes the directions and the periods of chart one again.
    void Refresh();

signals:
    // A moment was loaded as chart two: the pages must be refreshed.
    void ChartsChanged();

private:
    QWidget* DirectionsPage();
    QWidget* LordsPage();
    QWidget* VoidPage();
    void ShowTable(QTableWidget* grid, const tTable& table);
    void ShowDirections();
    void ShowPeriods();
    void ShowVoid();

    tProgramModel& model_;
    tCaptions& captions_;
    QTabWidget* tabs_;
    QTableWidget* speculum_ = nullptr;
    QTableWidget* directions_ = nullptr;
    QTableWidget* periods_ = nullptr;
    QTableWidget* void_ = nullptr;
    QProgressBar* voidProgress_ = nullptr;
};

// Opens the window (one for the program) or raises it, computed for chart one.
TTimingWindow* ShowTimingWindow(tProgramModel& model, tCaptions& captions, QWidget* parent);

} // namespace ortolan
