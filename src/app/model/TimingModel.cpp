/*
 * Keeps the timing window's results for chart one and runs its actions. Directions and lord
 * periods are computed at once from chart one's data; the void Moon search runs on tVoidSearch,
 * taking the ephemeris when it starts and giving it back in the Finished handler set up in the
 * constructor. Rows of the results can be loaded as chart two, and each view is exported as JSON,
 * CSV or calendar bytes chosen by the file suffix. OffsetSeconds gives the clock that loading and
 * every export use.
 */
#include "TimingModel.h"

#include "ListCommands.h"
#include "ProgramModel.h"

#include "export/Table.h"
#include "export/TimingExport.h"

#include "core/SafeFile.h"

#include <QFileInfo>

#include <cmath>

namespace ortolan {

using namespace timing;

tTimingModel::tTimingModel(tProgramModel& model) : model_(model) {
    // The search's end hands back the ephemeris taken in StartVoidSearch; without this Release it
    // would stay taken.
    connect(&voidSearch_, &tVoidSearch::Finished, this, [this] {
        voidPeriods_ = voidSearch_.Result();
        model_.Ephemeris().Release(tEphemerisOwner::tUse::VoidSearch);
        emit VoidChanged();
    });
}

qint64 tTimingModel::OffsetSeconds() const {
    const tChartData& d = model_.Slot(tOneTwoCo::one).chartData;
    // A zone of 99 means no zone, so local mean time from the longitude is used: longitude 13.4
    // gives 0.8933 hours, rounded to 3216 seconds.
    const double hours = d.zoneHours == 99.0 ? d.longitude / 15.0 : d.zoneHours;
    return qint64(std::llround(hours * 3600.0));
}

bool tTimingModel::ComputeDirections() {
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    // Nothing is computed while a worker holds the ephemeris or chart one has no bodies; the old
    // results and their signal stay.
    if (!model_.Ephemeris().ForCommand() || one.planets.empty())
        return false;
    const tChartData& d = one.chartData;
    speculum_ = ComputeSpeculum(d.julianDay, d.latitude, d.longitude);
    directions_ = timing::ComputeDirections(speculum_, directionChoice,
                                            tArcToAge(directionChoice.key, d.julianDay, directionChoice.toAge));
    emit DirectionsChanged();
    return true;
}

bool tTimingModel::ComputeLords() {
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    const tPlanet* sun = FindEntry(one.planets, code::Sun);
    const tPlanet* moon = FindEntry(one.planets, code::Moon);
    // Without both Sun and Moon in chart one, the periods stay as they were and no signal is sent.
    if (!sun || !moon)
        return false;
    tLordChart c;
    c.birthJd = one.chartData.julianDay;
    // The ascendant is read from cusps[1], the first house cusp.
    c.asc = one.houses.cusps[1];
    c.sun = sun->PlanetPos;
    c.moon = moon->PlanetPos;
    std::copy(one.houses.cusps.begin(), one.houses.cusps.end(), c.cusps.begin());
    c.night = one.night;
    periods_ = LordPeriods(c, lordChoice);
    emit PeriodsChanged();
    return true;
}

bool tTimingModel::StartVoidSearch() {
    if (!model_.Ephemeris().ForCommand() || voidSearch_.Running())
        return false;
    const int thisYear = model_.CurrentMoment().date().year();
    // A year of 0 means this year, and the end is never before the start: from 2030 with the end 0
    // gives the one year 2030.
    const int from = voidFromYear ? voidFromYear : thisYear;
    const int to = std::max(from, voidToYear ? voidToYear : from);
    const double offsetDays = double(OffsetSeconds()) / 86400.0;
    tVoidQuery q;
    // The range runs from 1 January of the first year, 0:00 on chart one's clock, to 1 January
    // after the last year, turned to UT by the offset in days (3600 seconds is 1/24 day).
    q.fromJd = JulianDay(from, 1, 1, 0.0, true) - offsetDays;
    q.toJd = JulianDay(to + 1, 1, 1, 0.0, true) - offsetDays;
    q.options.modern = voidModern;
    q.ephePath = model_.Dirs().EphDirBytes;
    model_.Ephemeris().Take(tEphemerisOwner::tUse::VoidSearch);  // the worker owns it until its end arrives
    voidSearch_.Start(q);
    return true;
}

void tTimingModel::CancelVoidSearch() { voidSearch_.Cancel(); }

bool tTimingModel::LoadMoment(double jdUt) {
    // Refused while the ephemeris is busy; the moment gets chart one's offset in days, calendar
    // flag and zone text.
    if (model_.Ephemeris().Busy())
        return false;
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    return tListCommands(model_).LoadMoment(tOneTwoCo::two, jdUt, double(OffsetSeconds()) / 86400.0,
                                            one.chartData.calendarFlag, one.input.tz);
}

bool tTimingModel::LoadDirection(int row) {
    // A row outside the list loads nothing and returns false.
    if (row < 0 || row >= int(directions_.size()))
        return false;
    return LoadMoment(directions_[size_t(row)].jdUt);
}

bool tTimingModel::LoadVoidStart(int row) {
    if (row < 0 || row >= int(voidPeriods_.size()))
        return false;
    return LoadMoment(voidPeriods_[size_t(row)].startJd);
}

bool tTimingModel::LoadPeriodStart(int row) {
    if (row < 0 || row >= int(periods_.size()))
        return false;
    return LoadMoment(periods_[size_t(row)].startJd);
}

QByteArray tTimingModel::ExportBytes(tView view, const QString& suffix) const {
    const tTimingTexts texts = TimingTextsFor(model_.Lang(), model_.AngleNames());
    const tTimingClock clock{OffsetSeconds()};
    const QString s = suffix.toLower();
    const QDateTime stamp = model_.CurrentMoment().toUTC();
    // The suffix is compared in lower case; in every view but the speculum anything other than
    // json or csv gives the calendar, stamped with the present moment in UTC, while the speculum
    // gives CSV for anything other than json.
    switch (view) {
    case tView::Speculum:
        return s == QLatin1String("json") ? DirectionsJson(speculum_, {}, clock) : CsvBytes(SpeculumTable(speculum_, texts));
    case tView::Directions:
        if (s == QLatin1String("json"))
            return DirectionsJson(speculum_, directions_, clock);
        if (s == QLatin1String("csv"))
            return CsvBytes(DirectionsTable(directions_, texts, clock));
        return DirectionsCalendar(directions_, texts, stamp);
    case tView::Periods: {
        const QString technique = QLatin1String(TechniqueKey(lordChoice.technique));
        if (s == QLatin1String("json"))
            return PeriodsJson(technique, periods_, clock);
        if (s == QLatin1String("csv"))
            return CsvBytes(PeriodsTable(periods_, texts, clock));
        return PeriodsCalendar(periods_, texts, technique, stamp);
    }
    case tView::VoidMoon:
        if (s == QLatin1String("json"))
            return VoidJson(voidPeriods_, clock);
        if (s == QLatin1String("csv"))
            return CsvBytes(VoidTable(voidPeriods_, texts, clock));
        return VoidCalendar(voidPeriods_, texts, stamp);
    }
    return {};
}

bool tTimingModel::Export(tView view) {
    // Each view checks only its own data; the last branch is the void Moon list.
    const bool empty = view == tView::Speculum     ? speculum_.points.empty()
                       : view == tView::Directions ? directions_.empty()
                       : view == tView::Periods    ? periods_.empty()
                                                   : voidPeriods_.empty();
    if (empty) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("ExportNothing")));
        return false;
    }
    // The proposed name also gives the suffix added when the chosen path has none: .csv for the
    // speculum, .ics otherwise.
    const QString proposed = view == tView::Speculum ? QStringLiteral("speculum.csv") : QStringLiteral("timing.ics");
    QString path = model_.Dialogs().ChooseSaveFile(model_.Text(QStringLiteral("TimingExport")), model_.Dirs().DataDir,
                                                   model_.Text(view == tView::Speculum
                                                                   ? QStringLiteral("ExportTableFilter")
                                                                   : QStringLiteral("ExportListFilter")),
                                                   proposed);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QFileInfo(proposed).suffix();
    // An existing file is replaced only on an explicit Yes; the dialog's default is No.
    if (QFileInfo::exists(path) &&
        model_.Dialogs().Confirm(path + " " + model_.Text(QStringLiteral("exists.")),
                                 model_.Text(QStringLiteral("Replace it?")), false) != tDialogs::Yes)
        return false;
    // The bytes follow the final path's suffix; a non-empty error text from the write means
    // failure and is shown with the path.
    if (const QString error = WriteFileSafely(path, ExportBytes(view, QFileInfo(path).suffix())); !error.isEmpty()) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("ExportFailed")) + " " + path + "\n" + error);
        return false;
    }
    return true;
}

} // namespace ortolan
