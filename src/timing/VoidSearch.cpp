/*
 * Runs a void-of-course search on a worker thread and returns its result on the thread that owns
 * the tVoidSearch. Start copies the query into a new TVoidThread, which sets the ephemeris path,
 * calls FindVoidPeriods with the shared stop flag and emits progress only when the whole percent
 * changes. The queued finished signal, or Wait, then joins the worker, takes its result and emits
 * Finished. A generation number stops a late finished report from ending a newer worker.
 */
#include "VoidSearch.h"

#include "core/Ephemeris.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cmath>

namespace ortolan::timing {

TVoidThread::TVoidThread(tVoidQuery query, const std::atomic<bool>* stop, QObject* parent)
    : QThread(parent), query_(std::move(query)), stop_(stop) {}

void TVoidThread::run() {
    SetEphemerisPath(query_.ephePath);
    // Clamped to at least one day, so an empty or reversed range never divides by zero.
    const double span = std::max(1.0, query_.toJd - query_.fromJd);
    int last = -1;
    result_ = FindVoidPeriods(query_.fromJd, query_.toJd, query_.options, stop_, [&](double jd) {
        const int percent = int(std::clamp((jd - query_.fromJd) / span * 100.0, 0.0, 100.0));
        if (percent != last)
            emit Progress(last = percent);
    });
    CloseEphemeris();
}

tVoidSearch::tVoidSearch(QObject* parent) : QObject(parent) {}

tVoidSearch::~tVoidSearch() {
    if (worker_) {
        stop_ = true;
        worker_->wait();
    }
}

bool tVoidSearch::Start(const tVoidQuery& query) {
    if (worker_)
        return false;
    stop_ = false;
    cancelled_ = false;
    result_.clear();
    worker_ = std::make_unique<TVoidThread>(query, &stop_);
    connect(worker_.get(), &TVoidThread::Progress, this, &tVoidSearch::Progress, Qt::QueuedConnection);
    // A report of a worker already collected by Wait must not touch the next one.
    connect(
        worker_.get(), &QThread::finished, this,
        [this, g = ++generation_] {
            if (worker_ && g == generation_)
                WorkerEnded();
        },
        Qt::QueuedConnection);
    worker_->start();
    return true;
}

void tVoidSearch::Cancel() {
    if (worker_) {
        stop_ = true;
        cancelled_ = true;
    }
}

void tVoidSearch::WorkerEnded() {
    if (!worker_)
        return;
    // The finished signal can be handled before the thread has fully returned, so this joins it
    // before Result is read and the thread is destroyed.
    worker_->wait();
    result_ = worker_->Result();
    worker_.reset();
    emit Finished();
}

bool tVoidSearch::Wait(int msecs) {
    if (!worker_)
        return true;
    if (!worker_->wait(QDeadlineTimer(msecs)))
        return false;
    WorkerEnded();
    return true;
}

} // namespace ortolan::timing
