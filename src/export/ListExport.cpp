/*
 * Turns a list export job into file bytes, chosen by suffix. JSON and CSV come straight from the
 * list; any other suffix gives a calendar that pulls each line's details and asks `proceed`
 * between lines. The worker thread sets the ephemeris path and sidereal mode from the list's
 * request before building, and closes the ephemeris afterwards.
 */
#include "ListExport.h"

#include "ListCalendar.h"
#include "ListTable.h"

#include "timeseries/ListDetails.h"

#include "core/Ephemeris.h"

#include <swephexp.h>

namespace ortolan {

namespace {

constexpr int kProgressLines = 100;  // lines between two progress signals

} // namespace

QByteArray ListExportBytes(const tListExport& job, const std::function<bool(int row)>& proceed) {
    const QString s = job.suffix.toLower();
    if (s == QLatin1String("json"))
        return ListJson(job.list);
    if (s == QLatin1String("csv"))
        return CsvBytes(ListTable(job.list, job.texts));
    tCalendarOptions options;
    options.stamp = job.stamp;
    options.details = [&](int row) { return ListDetailsFor(job.list, row, {}, job.lang, job.ctx).info; };
    options.proceed = proceed;
    return ListCalendar(job.list, job.texts, options);
}

TListExportThread::TListExportThread(tListExport job, const std::atomic<bool>* stop, QObject* parent)
    : QThread(parent), job_(std::move(job)), stop_(stop) {}

void TListExportThread::run() {
    const tTransitRequest& r = job_.list.request;
    SetEphemerisPath(r.ephePath);
    swe_set_sid_mode(r.siderealMode, 0, 0);
    bytes_ = ListExportBytes(job_, [this](int row) {
        // Progress is emitted only on rows 0, 100, 200 and so on, but the stop flag is read on
        // every call, so a stop takes effect at the next line.
        if (row % kProgressLines == 0)
            emit Progress(row);
        return !*stop_;
    });
    CloseEphemeris();
}

} // namespace ortolan
