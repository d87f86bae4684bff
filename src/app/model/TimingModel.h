#pragma once

#include "core/Planet.h"
#include "timing/LordRequest.h"
#include "timing/PrimaryDirections.h"
#include "timing/VoidSearch.h"

#include <QObject>
#include <QString>

#include <vector>

namespace ortolan {

class tProgramModel;

// The timing window's state: the speculum and primary directions of chart
// one, its time-lord periods and the void-of-course Moon periods of a range
// of years, with the choices that made them, and their actions (a moment
// loaded as chart two, exports through the file dialog and the safe-write
// path). Directions and periods are computed on the interface thread (a few
// milliseconds); the void Moon search runs on its worker, holding the ephemeris meanwhile.
class tTimingModel : public QObject {
    Q_OBJECT
public:
    explicit tTimingModel(tProgramModel& model);

    timing::tDirectionOptions directionChoice;
    timing::tLordChoice lordChoice;
    int voidFromYear = 0, voidToYear = 0;  // 0: the year of the present moment
    bool voidModern = false;

    // Recomputes the speculum and the directions of chart one; false (and
    // nothing changed) while a worker owns the ephemeris or chart one is empty.
    bool ComputeDirections();
    bool ComputeLords();
    // Starts the void Moon search of the years; false while busy.
    bool StartVoidSearch();
    void CancelVoidSearch();
    timing::tVoidSearch& VoidSearch() { return voidSearch_; }

    const timing::tSpeculum& Speculum() const { return speculum_; }
    const std::vector<timing::tDirection>& Directions() const { return directions_; }
    const std::vector<timing::tLordPeriod>& Periods() const { return periods_; }
    const std::vector<timing::tVoidPeriod>& VoidPeriods() const { return voidPeriods_; }

    // Loads a direction's moment, or a void period's start, as a new event
    // chart two (with chart one's zone and place). False when nothing was loaded.
    bool LoadDirection(int row);
    bool LoadVoidStart(int row);
    bool LoadPeriodStart(int row);

    enum class tView { Speculum, Directions, Periods, VoidMoon };
    // File → export of a view: .ics (not the speculum), .csv, .json by the
    // file's ending. False when cancelled, empty or not written.
    bool Export(tView view);
    // The bytes of an export (tests, the clipboard).
    QByteArray ExportBytes(tView view, const QString& suffix) const;
    // The shown clock: chart one's zone (local mean time of its longitude).
    qint64 OffsetSeconds() const;

signals:
    void DirectionsChanged();
    void PeriodsChanged();
    void VoidChanged();

private:
    bool LoadMoment(double jdUt);
    tProgramModel& model_;
    timing::tSpeculum speculum_;
    std::vector<timing::tDirection> directions_;
    std::vector<timing::tLordPeriod> periods_;
    std::vector<timing::tVoidPeriod> voidPeriods_;
    timing::tVoidSearch voidSearch_;
};

} // namespace ortolan
