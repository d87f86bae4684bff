/*
 * Moves a chart's moment so that a dragged body label lands on a dropped wheel point or on another
 * body's label. DragBody first works out the target longitude, then steps through time from the
 * chart's moment in the direction of the shorter arc until the body comes within 0.2 degrees of
 * the target. It handles angles, progressed and directed bodies and the south node separately.
 * Then it writes the found moment as date and time in the chart's own zone, marks the chart as
 * moved and refreshes it and the page's chart. The wait cursor is set before the search and
 * restored on every path before any report.
 */
#include "DragSearch.h"

#include "InputChecks.h"
#include "ProgramModel.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/DateText.h"
#include "core/DerivedCharts.h"
#include "core/Ephemeris.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"
#include "drawing/WheelLayout.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>

namespace ortolan {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTolerance = 0.2;         // degrees
// Used both as the day limit of body searches and as the progressed angle span.
constexpr double kSearchSpanDays = 146100; // four centuries either way

// Signed difference b - a in (-180, 180].
double Difference(double a, double b) {
    // Example: Difference(350, 10) gives fmod(-340, 360) = -340, which becomes +20.
    double d = std::fmod(b - a, 360.0);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

// Days per search step, from the body's usual speed: a step moves the body
// by about a fifth of a degree. A progressed body moves 365 times slower in
// calendar time, but its search needs no finer than a tenth of that.
double StepDays(int listEntry, bool progressed) {
    static constexpr double table[] = {365, 27, 150, 320, 340, 630, 900, 900};
    // Example: entry 2 gives 27 / 1800 = 0.015 days per step, or 27 / 180 = 0.15 when progressed.
    // An entry outside 1..8 uses 1260.
    const double v = listEntry >= 1 && listEntry <= 8 ? table[listEntry - 1] : 1260;
    return v / (progressed ? 180.0 : 1800.0);
}

double Angle(double jd, const tChartPlace& place, const tChartSettings& settings, int which) {
    // Index 0 of ascmc is read as the Ascendant and index 1 as the Midheaven by the callers.
    return CalcHouses(jd, ChartFlags(settings), place.lat, place.lon, HouseSystemLetter(settings.houseSystem)).ascmc[which];
}

} // namespace

double LongitudeAtWheelPoint(QPointF point, double wheelOffset) {
    const tWheelLayout l = tWheelLayout::Screen();
    const double cx = l.RadiusOuter + l.shift.x(), cy = l.RadiusOuter + l.shift.y();
    // A point level with the centre on its left gives theta 0, the wheel offset itself; below the
    // centre gives +90 and above it -90. Longitude therefore grows counter-clockwise on screen.
    const double theta = std::atan2(point.y() - cy, cx - point.x()) * 180.0 / kPi;
    // The angle is rounded to whole degrees, and 720 keeps the sum positive. Example: offset 100
    // and a point straight below the centre give 190.
    return ReduceMod(std::round(theta + wheelOffset) + 720.0);
}

bool DragBody(tProgramModel& model, tOneTwoCo page, int tag, const tDropTarget& target) {
    if (!model.Ephemeris().ForCommand() || tag == target.targetTag)
        return false;
    // Example: tag 103 is body index 3 of the chart laid over; tag 3 is the same index of the
    // page's own chart.
    const bool overlay = tag > 99;
    const int index = tag % 100;
    // Any page other than one, including the composite page, works on chart two.
    const tOneTwoCo pageChart = page == tOneTwoCo::one ? tOneTwoCo::one : tOneTwoCo::two;
    const tOneTwoCo chartId = overlay ? (pageChart == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one) : pageChart;
    tSlotState& chart = model.Slot(chartId);
    if (chart.planets.size() < size_t(kChartListSize))
        return false;
    const tLilith lilith = model.Options().chart.lilith;
    // Index 19 stands for the point opposite index 18: it is searched as index 18's body with the
    // target turned 180 degrees.
    bool south = index == 19;
    int code = BodyCodeOfIndex(south ? 18 : index, lilith);
    const int listEntry = index <= 18 ? index : index == 19 ? 18 : index == 20 ? 19 : index == 21 ? 20 : 29;

    // The target longitude.
    const tSlotState& shown = model.Slot(page == tOneTwoCo::co ? tOneTwoCo::co : pageChart);
    double f;
    if (target.wheelPoint) {
        f = LongitudeAtWheelPoint(*target.wheelPoint, shown.wheelOffset);
    } else {
        const bool targetOverlay = target.targetTag > 99;
        const int targetIndex = target.targetTag % 100;
        const tOneTwoCo targetChart =
            targetOverlay ? (pageChart == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one) : pageChart;
        const tSlotState& t = model.Slot(targetChart);
        const int targetCode = BodyCodeOfIndex(targetIndex == 19 ? 18 : targetIndex, lilith);
        const tPlanet* entry = FindEntry(t.planets, targetCode);
        if (!entry)
            return false;
        // A Midheaven label is read from its MCPos field, every other label from PlanetPos.
        f = targetCode == code::Midheaven ? entry->MCPos : entry->PlanetPos;
        if (targetIndex == 19)
            f = ReduceMod(f + 180.0);
    }
    // To put the south point on the target, the body itself must stand opposite it.
    if (south)
        f = ReduceMod(f + 180.0);

    const tPlanet* body = FindEntry(chart.planets, code);
    if (!body || !body->Valid)
        return false;
    const double d = code == code::Midheaven ? body->MCPos : body->PlanetPos;
    const tChartSettings settings = model.Options().chart;
    const int flags = ChartFlags(settings);
    const tChartPlace place{chart.chartData.longitude, chart.chartData.latitude};
    const double start = chart.chartData.julianDay;
    double diff = Difference(d, f);
    // The search runs the way of the shorter arc from the body to the target; for the true node
    // that direction is reversed.
    int direction = diff < 0 ? -1 : 1;
    if (code == code::TrueNode)
        direction = -direction;

    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // A derived chart moves with the calendar moment t through the
    // progressed day of t, counted from the natal moment of the other chart.
    const double natalJd = chart.derivedNatalJd;
    const bool progressed = chart.derived && body->Progressed;
    const bool directed = chart.derived && body->Directed;
    double t = start;
    bool found = false;
    // Angles move with the hours: an unprogressed search takes 1/1800-day steps (48 s) over two
    // days, a progressed one takes whole days over four centuries.
    if ((code == code::Ascendant || code == code::Midheaven) && !directed) {
        const int which = code == code::Ascendant ? 0 : 1;
        const double step = progressed ? 1.0 : 1.0 / 1800.0;
        const double span = progressed ? kSearchSpanDays : 2.0;
        const int hs = settings.houseSystem;
        // The first pass has travelled 0, so a body already on the target is found at the chart's
        // own moment.
        for (double travelled = 0; travelled <= span && !found; travelled += step) {
            t = start + direction * travelled;
            const double angle = progressed ? ProgressedAngle(natalJd, t, flags, place.lat, place.lon, hs, which)
                                            : Angle(t, place, settings, which);
            found = std::fabs(Difference(angle, f)) <= kTolerance;
        }
    } else {
        // A directed point moves with the progressed Sun: its arc from the chart's moment.
        const double sunNow = chart.planets[0].PlanetPos;
        const double step = StepDays(directed ? 1 : listEntry, progressed || directed);
        for (double travelled = 0; travelled <= kSearchSpanDays && !found; travelled += step) {
            t = start + direction * travelled;
            // A directed point keeps its natal offset and moves by the progressed Sun's arc.
            // Example: d 10, sunNow 100, progressed Sun 130 give an arc of 30, so the point stands
            // at 40.
            const auto lon = directed ? BodyLongitude(ProgressedDay(natalJd, t), code::Sun, flags)
                             : progressed ? BodyLongitude(ProgressedDay(natalJd, t), code, flags)
                                          : BodyLongitude(t, code, flags);
            if (!lon)
                break;  // outside the ephemeris files
            const double at = directed ? ReduceMod(d + ReduceMod(*lon - sunNow + 360.0) + 360.0) : *lon;
            found = std::fabs(Difference(at, f)) <= kTolerance;
        }
        // Keep the Ascendant where it was: move within the day found.
        if (found && code != code::Moon && !overlay && !chart.unknownTime && !chart.derived) {
            const double former = chart.planets[kAscendantPos].PlanetPos;
            const double now = Angle(t, place, settings, 0);
            const int towards = Difference(now, former) < 0 ? -1 : 1;
            for (int s = 0; s < 3600 && std::fabs(Difference(Angle(t, place, settings, 0), former)) > kTolerance; ++s)
                t += towards / 3600.0;
        }
    }
    QGuiApplication::restoreOverrideCursor();
    if (!found) {
        model.Dialogs().ShowInfo(model.Text(QStringLiteral("DragNotFound")));
        return false;
    }

    // The moment in the chart's own clock time.
    const int zone = [&] {
        try {
            // Any failure to read the zone text counts as zone 0.
            return ParseZoneText(chart.input.tz);
        } catch (...) {
            return 0;
        }
    }();
    // Local mean time adds longitude / 360 days. Example: longitude 15 adds 1/24 day, one hour.
    const double local = zone == kLocalMeanTime ? t + chart.chartData.longitude / 360.0 : t + ZoneHours(zone) / 24.0;
    const tCalendarMoment m = CalendarMoment(local, chart.chartData.calendarFlag == 1);
    // Rounding can reach 1440 minutes. Example: 23.995 h becomes 00:00, and the date is moved on a
    // day below.
    const int minutes = int(std::lround(m.hour * 60.0));
    tDateParts parts{m.year, m.month, m.day, false, chart.chartData.calendarFlag == 0};
    chart.input.date = FormatDateText(model.TextContext(), parts, false, false);
    chart.input.time = FormatTimeText(model.TextContext(), {minutes / 60 % 24, minutes % 60, 0});
    if (minutes >= 24 * 60)
        chart.input.date = DateDayMore(model.TextContext(), chart.input.date);
    chart.input.person = MarkMoved(chart.input.person, chart.input.date, chart.input.time);
    model.SetSaveMarks(chartId, true);
    model.RefreshSlot(chartId);
    // An overlay drag changes the other chart, so the page's own chart is redrawn as well.
    if (chartId != pageChart)
        model.RefreshSlot(pageChart);
    return true;
}

} // namespace ortolan
