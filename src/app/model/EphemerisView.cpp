/*
 * Drives the ephemeris graph of page one or two from chart one, with per-slot state for period,
 * dial, bodies, sampled curves and found events. Picture builds the drawing: it reuses or samples
 * curves, and it starts a background search for meetings, stations and ingresses once the
 * ephemeris owner grants it. SearchEnded is called when that search ends and keeps its events. Key
 * gathers what the curves and events depend on; a result is used only while its key equals the
 * current one. Hover, click, copy and print read the geometry and curves that the last Picture
 * stored.
 */
#include "EphemerisView.h"

#include "ListCommands.h"
#include "ProgramModel.h"
#include "SlotClock.h"

#include "drawing/Glyphs.h"
#include "drawing/Painter.h"

#include "core/ChartCalculator.h"
#include "core/DateText.h"
#include "core/Ephemeris.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"
#include "core/GlyphLetters.h"
#include "timeseries/EphemerisEvents.h"

#include <QLineF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

double DayJd(const QDate& d) { return JulianDay(d.year(), d.month(), d.day(), 0.0, true); }

} // namespace

const std::vector<int>& EphemerisPeriodMonths() {
    // Period lengths in months, chosen by periodIndex 0..6.
    static const std::vector<int> months{1, 3, 6, 12, 24, 60, 120};
    return months;
}

tEphemerisView::tEphemerisView(tProgramModel& model, tOneTwoCo page) : model_(model), page_(page) {}

tEphemerisViewState& tEphemerisView::State() {
    // Any page but two, the composite page included, uses slot one's view state.
    return model_.Slot(page_ == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one).ephemeris;
}

const tEphemerisViewState& tEphemerisView::State() const {
    return model_.Slot(page_ == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one).ephemeris;
}

QDate tEphemerisView::First() const {
    const QDate first = State().first;
    // With no first day set, the view starts on 1 January of today's year.
    return first.isValid() ? first : QDate(model_.Today().year(), 1, 1);
}

QDate tEphemerisView::Last() const {
    const int months = EphemerisPeriodMonths()[size_t(std::clamp(State().periodIndex, 0, 6))];
    // Example: first 2024-01-01 with index 3 (12 months) gives last 2024-12-31.
    return First().addMonths(months).addDays(-1);
}

void tEphemerisView::Shift(int direction) {
    const int months = EphemerisPeriodMonths()[size_t(std::clamp(State().periodIndex, 0, 6))];
    // A negative direction moves back by one whole period.
    State().first = First().addMonths(direction * months);
}

void tEphemerisView::Zoom(int steps) {
    tEphemerisViewState& s = State();
    const int index = std::clamp(s.periodIndex + steps, 0, int(EphemerisPeriodMonths().size()) - 1);
    if (index == s.periodIndex)
        return;
    // The middle of the period stays where it is, the first day on a month's first.
    const QDate first = First();
    const QDate middle = first.addDays(first.daysTo(Last()) / 2);
    const int months = EphemerisPeriodMonths()[size_t(index)];
    // Example: 2024-01-01..2024-12-31 has middle 2024-07-01; zooming to 6 months starts at
    // 2024-04-01.
    const QDate start = QDate(middle.year(), middle.month(), 1).addMonths(-(months / 2));
    s.periodIndex = index;
    s.first = start;
}

void tEphemerisView::SetPeriodIndex(int index) {
    tEphemerisViewState& s = State();
    index = std::clamp(index, 0, int(EphemerisPeriodMonths().size()) - 1);
    if (index == s.periodIndex)
        return;
    // The new period is laid around the month being looked at: today's when
    // the period shown holds it, else its middle month (not its first).
    const QDate first = First(), last = Last(), today = model_.Today();
    const QDate anchor = today >= first && today <= last ? today : first.addDays(first.daysTo(last) / 2);
    const int months = EphemerisPeriodMonths()[size_t(index)];
    s.periodIndex = index;
    // For a one-month period months / 2 is 0, so the period is the anchor's own month.
    s.first = QDate(anchor.year(), anchor.month(), 1).addMonths(-(months / 2));
}

void tEphemerisView::SetDial(int dial) {
    // An unknown dial value is ignored and the former dial stays.
    if (IsEphemerisDial(dial))
        State().dial = dial;
}

void tEphemerisView::ThisYear() {
    State().periodIndex = 3;
    State().first = QDate(model_.Today().year(), 1, 1);
}

// Both pages read time in chart one's clock.
tChartClock tEphemerisView::Clock() const { return SlotClock(model_, tOneTwoCo::one); }

double tEphemerisView::FromJd() const { return InstantOfClockTime(Clock(), DayJd(First())); }

// The end is midnight after the last day, so the last day is covered whole.
double tEphemerisView::ToJd() const { return InstantOfClockTime(Clock(), DayJd(Last()) + 1.0); }

QString tEphemerisView::DayText(const QDate& d) const {
    tDateParts parts;
    parts.year = d.year();
    parts.month = d.month();
    parts.day = d.day();
    return FormatDateText(model_.TextContext(), parts, false, false);
}

int tEphemerisView::Tag() const { return page_ == tOneTwoCo::two ? int(tOneTwoCo::two) : int(tOneTwoCo::one); }

bool tEphemerisView::HaveChart() const {
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    // A chart counts only with a full list and a valid first entry.
    return one.planets.size() == size_t(kChartListSize) && one.planets[0].Valid;
}

std::vector<double> tEphemerisView::Key() const {
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    const tChartData& d = one.chartData;
    const double fromJd = FromJd();
    const double toJd = ToJd();
    // The dial is not part of the key, so changing it redraws without sampling or searching again.
    std::vector<double> key{d.julianDay, d.longitude, d.latitude, fromJd, toJd,
                            double(model_.Options().chart.sidereal), HaveChart() ? one.planets[0].PlanetPos : 0.0};
    for (int b : State().bodies)
        key.push_back(b);
    return key;
}

tEphemerisQuery tEphemerisView::Query() const {
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    const tChartData& d = one.chartData;
    tEphemerisQuery q;
    // The query carries copies of chart one's data, so the worker does not read the slot while it
    // runs.
    q.chart.chart.planets = one.planets;
    q.chart.chart.houses = one.houses;
    q.chart.chart.obliquity = d.obliquity;
    q.chart.settings = model_.Options().chart;
    q.chart.place = {d.longitude, d.latitude};
    q.chart.jdUt = d.julianDay;
    q.chart.dTZ = d.zoneHours;
    q.chart.gregflag = d.calendarFlag;
    q.bodies = State().bodies;
    q.natal = EphemerisNatalPoints();
    q.fromJd = FromJd();
    q.toJd = ToJd();
    q.ephePath = model_.Dirs().EphDirBytes;
    return q;
}

bool tEphemerisView::Searching() const {
    const tEphemerisSearch& search = model_.EphemerisSearch();
    // True only when the running search belongs to this page and to the current key; a search for
    // a former period does not count.
    return search.Running() && search.Tag() == Tag() && State().searchKey == Key();
}

void tEphemerisView::CancelSearch() {
    if (!Searching())
        return;
    // The cancelled key keeps Picture from starting the same search again and shows the cancelled
    // note instead.
    State().cancelledKey = State().searchKey;
    model_.EphemerisSearch().Cancel();
}

void tEphemerisView::SearchEnded() {
    tEphemerisViewState& s = State();
    const tEphemerisEvents& result = model_.EphemerisSearch().Result();
    if (result.cancelled)
        return;  // half a period's meetings would look like all of them
    s.events = result;
    // The events are stored under the key they were searched for, so if the period changed
    // meanwhile they stay unused.
    s.eventsKey = s.searchKey;
    s.haveEvents = true;
}

tEphemerisPicture tEphemerisView::Picture(QSizeF size, QString* message) {
    tEphemerisViewState& s = State();
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    const double fromJd = FromJd();
    const double toJd = ToJd();
    const bool haveChart = HaveChart();
    const int flags = ChartFlags(model_.Options().chart);

    tEphemerisEvents events;
    events.fromJd = fromJd;
    events.toJd = toJd;
    tEphemerisDrawInput in;
    QString why;   // nothing to draw
    QString note;  // drawn without the events
    if (!haveChart) {
        why = model_.Text(QStringLiteral("EphemerisNoChart"));
    } else {
        const std::vector<double> key = Key();
        const bool known = s.haveEvents && s.eventsKey == key;
        // A search for another period or page gives way to this one.
        if (!known && model_.EphemerisSearch().Running() && !Searching())
            model_.Ephemeris().StopViewSearch();
        // The curves: kept, sampled anew while the ephemeris is free, or
        // stretched from those kept while a search owns it.
        const tEphemerisGeometry g = EphemerisGeometryOf(size, s.dial, fromJd, toJd);
        // One sample per pixel column plus one: a plot 700.2 wide gives 702 samples.
        const int columns = int(std::ceil(g.plot.width())) + 1;
        std::vector<tEphemerisCurve> curves;
        const bool sameKey = s.curvesKey == key && !s.sampled.empty();
        // Kept curves are reused only when their key and sample count both match.
        if (sameKey && s.sampled.front().lon.size() == size_t(columns)) {
            curves = s.sampled;
        } else if (model_.Ephemeris().Free()) {
            s.sampled = SampleEphemeris(s.bodies, fromJd, toJd, columns, flags);
            s.curvesKey = key;
            curves = s.sampled;
        } else if (sameKey) {
            // With the same key but a new width, the kept curves are stretched without the
            // ephemeris. With another key and no free ephemeris, curves stay empty.
            curves = ResampleCurves(s.sampled, columns);
        }
        if (known) {
            events = s.events;
        } else if (Searching()) {
            note = model_.Text(QStringLiteral("EphemerisSearching"));
        } else if (s.cancelledKey == key) {
            note = model_.Text(QStringLiteral("EphemerisCancelled"));
        } else if (model_.Ephemeris().Take(tEphemerisOwner::tUse::ViewSearch)) {
            // The worker holds the ephemeris until its end arrives.
            s.searchKey = key;
            // If the search does not start, the holder is released so the ephemeris is not left
            // held.
            if (!model_.EphemerisSearch().Start(Query(), Tag()))
                model_.Ephemeris().Release(tEphemerisOwner::tUse::ViewSearch);
            note = model_.Text(QStringLiteral("EphemerisSearching"));
        } else {
            note = model_.Text(QStringLiteral("EphemerisBusy"));  // the list worker has the ephemeris
        }
        // With no curves nothing is drawn, and the busy text becomes the reason.
        if (curves.empty())
            why = model_.Text(QStringLiteral("EphemerisBusy"));
        in.curves = std::move(curves);
    }
    in.size = size;
    // An invalid dial is drawn as 360.
    in.dial = IsEphemerisDial(s.dial) ? s.dial : 360;
    in.fromJd = fromJd;
    in.toJd = toJd;
    // Meetings, stations, ingresses and natal lines are added only when something is drawn;
    // otherwise events stays empty.
    if (why.isEmpty()) {
        in.meetings = MeetingsOfDial(events, in.dial);
        in.stations = events.stations;
        in.ingresses = events.ingresses;
        in.natal = EphemerisNatalLines(one.planets, EphemerisNatalPoints());
    }
    in.zoneDays = ShownTimeOn(Clock(), fromJd).OffsetDays();
    const QDateTime now = model_.CurrentMoment().toUTC();
    in.nowJd = JulianDay(now.date().year(), now.date().month(), now.date().day(),
                         now.time().msecsSinceStartOfDay() / 3600000.0, true);
    in.nowText = model_.Text(QStringLiteral("EphemerisNow"));
    QString title = model_.Text(QStringLiteral("EphemerisTitle"))
                        .arg(QStringLiteral("%1\u00B0").arg(in.dial), DayText(First()), DayText(Last()));
    if (haveChart && !one.input.person.isEmpty())
        title = one.input.person + QStringLiteral(" \u2013 ") + title;
    in.title = title;
    tEphemerisPicture picture = DrawEphemeris(in);
    if (!why.isEmpty()) {
        tFontChoice f{14, tFontKind::Text, 0xFFA04000};
        f.center = true;
        // The reason is written at the centre of the plot.
        picture.list.Text(picture.geometry.plot.center(), why, f);
    }
    // Stored for hit testing in HoverText, ClickAt and MeetingNear.
    s.curves = in.curves;
    s.geometry = picture.geometry;
    if (message)
        *message = why.isEmpty() ? note : why;
    return picture;
}

QString tEphemerisView::HoverText(QPointF point) const {
    const tEphemerisViewState& s = State();
    const auto at = EphemerisPointAt(s.geometry, s.curves, point);
    if (!at)
        return {};
    const tCalendarMoment m = CalendarMoment(ShownTimeOn(Clock(), at->jdUt).localJd, true);
    tDateParts date;
    date.year = m.year;
    date.month = m.month;
    date.day = m.day;
    // The hour is truncated and capped at 1439 minutes, so a moment just before midnight never
    // shows 24:00.
    const int minutes = std::min(1439, int(m.hour * 60.0));
    QString text = FormatDateText(model_.TextContext(), date, false, false) + QLatin1Char(' ') +
                   FormatTimeText(model_.TextContext(), {minutes / 60, minutes % 60, 0}).left(5);
    if (at->body != code::None) {
        // Degree, sign symbol and minute: 17°♓05'.
        const int arcMinutes = int(std::floor(at->lon * 60.0)) % (360 * 60);
        const int sign = arcMinutes / 1800;
        text += QStringLiteral("\n%1 %2\u00B0%3%4'")
                    .arg(at->body == code::MeanNode ? model_.Text(QStringLiteral("Mean Node"))
                                                     : BodyName(model_.Lang(), model_.AngleNames(), at->body))
                    .arg(arcMinutes % 1800 / 60)
                    .arg(SymbolText(kSignLetters.mid(sign, 1)))
                    .arg(arcMinutes % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

bool tEphemerisView::ClickAt(QPointF point) {
    const tEphemerisViewState& s = State();
    const auto at = EphemerisPointAt(s.geometry, s.curves, point);
    if (!at || model_.Slot(tOneTwoCo::one).planets.size() != size_t(kChartListSize))
        return false;
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    // A meeting mark near the click wins over the moment under the pixel column.
    const double jdUt = MeetingNear(point).value_or(at->jdUt);
    const tChartClock clock = Clock();
    const tShownTime shown = ShownTimeOn(clock, jdUt);
    // Only a clock with a place-bound zone passes a zone name and daylight-saving state; otherwise
    // none and 0.
    const bool placeClock = static_cast<bool>(clock.zoneAt);
    return tListCommands(model_).LoadMoment(
        tOneTwoCo::two, jdUt, shown.OffsetDays(), one.chartData.calendarFlag, FormatZoneText(shown.ZoneValue()),
        0, placeClock ? std::optional<QString>(shown.zoneName) : std::nullopt,
        placeClock ? shown.DstState() : 0);
}

std::optional<double> tEphemerisView::MeetingNear(QPointF point) const {
    // A pixel column spans hours or days: a click on a meeting's mark means
    // the exact meeting, not the moment of the column.
    constexpr double kReach = 6.0;
    const tEphemerisViewState& s = State();
    // Meetings count only while the stored events belong to the current key.
    if (!s.haveEvents || s.eventsKey != Key())
        return std::nullopt;
    const tEphemerisGeometry& g = s.geometry;
    std::optional<double> best;
    double bestDistance = kReach;
    for (const tEphemerisMeeting& m : MeetingsOfDial(s.events, s.dial)) {
        const double distance = QLineF(point, QPointF(g.X(m.jdUt), g.Y(m.lon))).length();
        // Within 6 pixels the nearest mark wins; on equal distance the later one in the list wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = m.jdUt;
        }
    }
    return best;
}

tEphemerisPicture tEphemerisView::OffScreen(QSizeF size) {
    tEphemerisViewState& s = State();
    // A printed or copied picture is whole: the running search is waited for.
    if (Searching())
        model_.EphemerisSearch().Wait(-1);
    // Picture overwrites the stored curves and geometry with those of the off-screen size;
    // restoring them keeps hover and clicks on the screen drawing.
    const std::vector<tEphemerisCurve> curves = s.curves;
    const tEphemerisGeometry geometry = s.geometry;
    tEphemerisPicture picture = Picture(size);
    s.curves = curves;
    s.geometry = geometry;
    return picture;
}

QImage tEphemerisView::CopyPicture() {
    // A 1600 by 900 picture rendered at scale 1.5.
    return RenderDisplayList(OffScreen(QSizeF(1600, 900)).list, 1.5);
}

bool tEphemerisView::Print(QPagedPaintDevice& device) {
    const tEphemerisPicture picture = OffScreen(QSizeF(1600, 1000));
    QPainter painter;
    // When painting cannot begin on the device, nothing is printed and false is returned.
    if (!painter.begin(&device))
        return false;
    PaintEphemerisPage(painter, picture, QSize(device.width(), device.height()));
    return painter.end();
}

} // namespace ortolan
