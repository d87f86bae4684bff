#pragma once

#include "core/Planet.h"

#include <QString>

namespace ortolan {

class tProgramModel;

// The checks run when the user leaves a field of an input panel. Each shows
// its message through the model's dialogs (why the text was refused, the
// text and its replacement) and puts a valid replacement into the text; it
// returns false when the text was replaced (or, for the notes, when the
// warning was shown). No chart is calculated from a replacement unseen.
class tInputChecks {
public:
    explicit tInputChecks(tProgramModel& model) : model_(model) {}

    // Dates before the calendar reform or the era gain the Julian mark.
    bool CheckIfValidDate(QString& date);
    bool CheckIfValidTime(QString& time);
    bool CheckIfValidTimezone(QString& zone);
    // isLongitude: the field is one of the longitude fields.
    bool CheckIfValidGeo(QString& coordinate, bool isLongitude);
    bool CheckIfValidComment(const QString& comment);

    // All checks of a chart's input panel and, when the chart is relocated,
    // of its relocation coordinates, as the calculation runs them.
    bool CheckChart(tOneTwoCo chart);

private:
    QString RefusedLine(const QString& typed, const QString& replacement) const;

    tProgramModel& model_;
};

// The daylight-saving state after a click: 0, 1, 2, 3, then 0 again.
inline int NextDstState(int state) { return state >= 3 ? 0 : state + 1; }
// The source state after a click: 0 ... 10, then 0 again.
inline int NextSourceState(int state) { return state >= 10 ? 0 : state + 1; }

// The moved mark: an earlier mark and what follows it are removed, then
// " * ", the date and the time are appended.
QString MarkMoved(const QString& person, const QString& date, const QString& time);

} // namespace ortolan
