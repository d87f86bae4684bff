/*
 * Runs a list export on a TListExportThread and holds the ephemeris from Start until WorkerEnded.
 * Start refuses while a worker exists or the ephemeris is busy; it also refuses an ics export
 * whose list CalendarCanHold rejects. WorkerEnded takes the worker's bytes and frees both the
 * worker and the ephemeris. It writes the file only when stop_ was not set.
 */
#include "ListExportRun.h"

#include "ProgramModel.h"

#include "core/SafeFile.h"
#include "export/ListCalendar.h"

namespace ortolan {

tListExportRun::tListExportRun(tProgramModel& model, QObject* parent) : QObject(parent), model_(model) {}

// Stops and joins the worker, so the thread never outlives the stop_ flag it points to.
tListExportRun::~tListExportRun() {
    if (worker_) {
        stop_ = true;
        worker_->wait();
    }
}

bool tListExportRun::Start(const QString& path, tListExport job) {
    if (worker_ || !model_.Ephemeris().ForCommand())
        return false;
    if (job.suffix.compare(QLatin1String("ics"), Qt::CaseInsensitive) == 0 && !CalendarCanHold(job.list)) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("CalendarYears")));
        return false;
    }
    stop_ = false;
    path_ = path;
    model_.Ephemeris().Take(tEphemerisOwner::tUse::ListExport);
    worker_ = std::make_unique<TListExportThread>(std::move(job), &stop_);
    // Queued: progress and the end arrive on this object's thread.
    connect(worker_.get(), &TListExportThread::Progress, this, &tListExportRun::ExportProgress,
            Qt::QueuedConnection);
    connect(worker_.get(), &QThread::finished, this, &tListExportRun::WorkerEnded, Qt::QueuedConnection);
    emit ExportStarted(worker_->Lines());
    worker_->start();
    return true;
}

bool tListExportRun::Wait(int msecs) {
    if (!worker_)
        return true;
    // A negative msecs waits without limit. A timeout returns false and leaves the worker running
    // and the export open.
    if (!worker_->wait(msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(msecs)))
        return false;
    WorkerEnded();
    return true;
}

void tListExportRun::WorkerEnded() {
    if (!worker_ || !worker_->isFinished())
        return;  // already handled (Wait and the queued signal both arrive)
    const QByteArray bytes = worker_->Bytes();
    worker_.reset();
    model_.Ephemeris().Release(tEphemerisOwner::tUse::ListExport);
    bool written = false;
    // A cancelled export writes nothing, so any file already at path_ stays as it was.
    if (!stop_) {
        if (const QString error = WriteFileSafely(path_, bytes); !error.isEmpty())
            model_.Dialogs().ShowError(model_.Text(QStringLiteral("ExportFailed")) + " " + path_ + "\n" + error);
        else
            written = true;
    }
    // Emitted on every end handled here, cancelled, failed or written.
    emit ExportFinished(written);
}

} // namespace ortolan
