#pragma once

#include "core/ChartClock.h"
#include "drawing/EphemerisDrawing.h"

#include <QDate>
#include <QImage>

#include <optional>

class QPagedPaintDevice;
#include <QString>

namespace ortolan {

class tProgramModel;

// What the ephemeris view of a chart page keeps: its period, dial and
// bodies, and the exact events of the last period it showed.
struct tEphemerisViewState {
    int dial = 360;
    int periodIndex = 3;      // into EphemerisPeriodMonths(): one year
    QDate first;              // first day of the period; invalid: 1 January of this year
    std::vector<int> bodies = DefaultEphemerisBodies();
    // The events of the last search and what they were searched for.
    tEphemerisEvents events;
    bool haveEvents = false;
    std::vector<double> eventsKey;
    std::vector<double> searchKey;     // of the search started last
    std::vector<double> cancelledKey;  // a search the user cancelled: not started again by itself
    // The curves last sampled, for their key and number of columns: a dial
    // change or a repaint draws them without computing them again.
    std::vector<double> curvesKey;
    std::vector<tEphemerisCurve> sampled;
    std::vector<tEphemerisCurve> curves;  // of the picture last drawn, for hover texts
    tEphemerisGeometry geometry;
};

// The period lengths the view offers, in months (one month to ten years).
const std::vector<int>& EphemerisPeriodMonths();

// The commands of a page's ephemeris view. Its natal lines are chart one's:
// on chart two's page they are the partner's, and a click loads the moment
// into chart two on either page.
class tEphemerisView {
public:
    tEphemerisView(tProgramModel& model, tOneTwoCo page);

    // The first and last day of the period.
    QDate First() const;
    QDate Last() const;
    // One period earlier (-1) or later (+1).
    void Shift(int direction);
    // A longer (+1) or shorter (-1) period around the same middle.
    void Zoom(int steps);
    void SetPeriodIndex(int index);
    void SetDial(int dial);
    // The current year, one year long.
    void ThisYear();

    // Draws the view at a size. The curves are drawn at once; the period's
    // exact events are searched on a worker when the chart or the period
    // changed (a search for another period is stopped first) and drawn when
    // they have arrived. Without a chart, or while a list search owns the
    // ephemeris and no curves are kept, the picture is empty of curves;
    // `message` says why, or that the events are still being searched.
    tEphemerisPicture Picture(QSizeF size, QString* message = nullptr);
    // The search of the events the picture asked for runs.
    bool Searching() const;
    // The progress bar's cancel button: the picture stays without meetings
    // until the period or the chart changes.
    void CancelSearch();
    // Takes the events of the search that ended (the model calls it).
    void SearchEnded();
    // What the events of the current period are searched with.
    tEphemerisQuery Query() const;
    // Date, body and position under a point of the picture last drawn.
    QString HoverText(QPointF point) const;
    // Loads the transit chart of the moment under the point into chart two;
    // on or near the mark of an exact meeting, of that meeting.
    bool ClickAt(QPointF point);
    // The exact moment (Julian day UT) of the meeting whose mark is within a
    // few pixels of the point, the nearest one; std::nullopt for none.
    std::optional<double> MeetingNear(QPointF point) const;

    // The picture that "copy" puts on the clipboard (2400 × 1350).
    QImage CopyPicture();
    // Prints the picture on one page as large as it fits. False when the
    // device could not be painted on.
    bool Print(QPagedPaintDevice& device);

private:
    // The picture at a print or copy size, leaving the screen's hover data alone.
    tEphemerisPicture OffScreen(QSizeF size);
    tEphemerisViewState& State();
    const tEphemerisViewState& State() const;
    int Tag() const;
    // What the events and curves of the current period depend on.
    std::vector<double> Key() const;
    bool HaveChart() const;
    // The clock of chart one's place, and the period's first and last
    // instant (Julian day UT) on it.
    tChartClock Clock() const;
    double FromJd() const;
    double ToJd() const;
    QString DayText(const QDate& d) const;

    tProgramModel& model_;
    tOneTwoCo page_;
};

} // namespace ortolan
