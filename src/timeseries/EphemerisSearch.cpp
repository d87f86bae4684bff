#include "EphemerisSearch.h"

#include "core/Ephemeris.h"

#include <swephexp.h>

namespace ortolan {

TEphemerisThread::TEphemerisThread(tEphemerisQuery query, const std::atomic<bool>* stop, int generation,
                                   QObject* parent)
    : QThread(parent), query_(std::move(query)), stop_(stop), generation_(generation) {}

void TEphemerisThread::run() {
    SetEphemerisPath(query_.ephePath);
    swe_set_sid_mode(0, 0, 0);  // the ephemeris's default ayanamsa, as the chart uses
    result_ = FindEphemerisEvents(query_, stop_, [this](int done, int total) {
        emit Progress(generation_, done, total);
    });
    CloseEphemeris();
}

tEphemerisSearch::tEphemerisSearch(QObject* parent) : QObject(parent) {}

tEphemerisSearch::~tEphemerisSearch() { Stop(); }

bool tEphemerisSearch::Start(const tEphemerisQuery& query, int tag) {
    if (worker_)
        return false;
    stop_ = false;
    query_ = query;
    result_ = {};
    tag_ = tag;
    const int generation = ++generation_;
    worker_ = std::make_unique<TEphemerisThread>(query, &stop_, generation);
    // Queued: progress and the end arrive on this object's thread.
    connect(
        worker_.get(), &TEphemerisThread::Progress, this,
        [this](int from, int done, int total) {
            if (from == generation_ && worker_)
                emit Progress(done, total);
        },
        Qt::QueuedConnection);
    connect(worker_.get(), &QThread::finished, this, &tEphemerisSearch::WorkerEnded, Qt::QueuedConnection);
    worker_->start();
    return true;
}

void tEphemerisSearch::Cancel() { stop_ = true; }

void tEphemerisSearch::Stop() {
    if (!worker_)
        return;
    stop_ = true;
    worker_->wait();
    // Deleting the worker disconnects its queued end: nothing stale arrives.
    worker_.reset();
}

bool tEphemerisSearch::Wait(int msecs) {
    if (!worker_)
        return true;
    if (!worker_->wait(msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(msecs)))
        return false;
    WorkerEnded();
    return true;
}

void tEphemerisSearch::WorkerEnded() {
    if (!worker_ || !worker_->isFinished())
        return;  // already handled (Wait and the queued signal both arrive)
    result_ = worker_->Result();
    worker_.reset();
    emit Finished(tag_);
}

} // namespace ortolan
