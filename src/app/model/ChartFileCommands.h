#pragma once

#include "core/Planet.h"

#include <QString>

namespace ortolan {

class tProgramModel;

// Moving charts between files and chart slots: load, save and the guard
// that offers to save a changed chart before it is replaced.
class tChartFileCommands {
public:
    explicit tChartFileCommands(tProgramModel& model) : model_(model) {}

    // The load command: asks about unsaved changes, lets the user choose a
    // file and reads it into the active chart. False when nothing was loaded.
    bool LoadCommand();
    // Reads a chart file into the active chart (chart one on the chart-one
    // page, chart two otherwise). False when the file is missing.
    bool LoadHoroscope(const QString& path);
    // Opens a chart file named outside the file dialog (the command line, the
    // recent charts) into a chart, with the load command's checks; askFirst:
    // its question about unsaved changes too (the command line replaces the
    // start's charts of the present moment without one).
    bool OpenFile(const QString& path, tOneTwoCo chart, bool askFirst = true);
    // The save command; true when the chart was written (SaveResult).
    bool SaveCommand();
    // True when the caller has to stop: a changed chart was not saved and the
    // user cancelled, or its save did not complete. both: look at chart one
    // and chart two (closing the program), else the active chart only.
    bool AbortIfNotSaved(bool both);

    // The chart a page's file commands work on.
    static tOneTwoCo ChartOfPage(tOneTwoCo page) { return page == tOneTwoCo::one ? tOneTwoCo::one : tOneTwoCo::two; }

private:
    bool SaveChart(tOneTwoCo chart);
    // Says why a file that is not one chart (a group, a Quick*Chart or a
    // multi-chart file) is not opened here; true when it refused.
    bool RefusedAsChart(const QString& path);

    tProgramModel& model_;
};

} // namespace ortolan
