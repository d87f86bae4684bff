/*
 * Holds the lists of the three slots and runs at most one TTransitThread at a time. Start resets a
 * slot, hands the worker a pointer to `calcStop_`, and connects its progress and finished signals
 * as queued. WorkerEnded moves the result into the slot of `running_` and destroys the worker,
 * either from that queued signal or from Wait.
 */
#include "TransitLists.h"

#include "TransitThread.h"

#include <algorithm>

namespace ortolan {

tTransitLists::tTransitLists(QObject* parent) : QObject(parent) {}

tTransitLists::~tTransitLists() {
    // The worker holds a pointer to calcStop_, so it is stopped and joined before this object goes
    // away.
    if (worker_) {
        calcStop_ = true;
        worker_->wait();
    }
}

void tTransitLists::Refuse(tOneTwoCo slot, const QString& heading, const QString& subHeading) {
    tSlotList& list = lists_[size_t(slot)];
    list = {};
    list.heading = heading;
    list.subHeading = subHeading;
    list.open = true;
    rows_[size_t(slot)] = -1;
    emit ListChanged(slot);
}

void tTransitLists::Close(tOneTwoCo slot) {
    // Leaves the running slot alone.
    if (worker_ && running_ == slot)
        return;  // its end fills and shows the list
    lists_[size_t(slot)] = {};
    rows_[size_t(slot)] = -1;
    emit ListChanged(slot);
}

bool tTransitLists::Start(tOneTwoCo slot, const QString& heading, const QString& subHeading,
                          int anchorYear, tTransitRequest request, tListTexts texts) {
    if (worker_)
        return false;
    calcStop_ = false;
    running_ = slot;
    tSlotList& list = lists_[size_t(slot)];
    list = {};
    list.heading = heading;
    list.subHeading = subHeading;
    list.anchorYear = QString::number(anchorYear);
    list.request = request;
    list.open = true;
    rows_[size_t(slot)] = -1;
    // The progress maximum in years: a range of 2000–2000 gives 1, and 2000–2300 gives 100.
    const int maximum = std::clamp(request.endYear - request.iYear, 1, 100);
    worker_ = std::make_unique<TTransitThread>(std::move(request), std::move(texts), &calcStop_);
    // Queued: progress and the end arrive on this object's thread.
    connect(worker_.get(), &TTransitThread::Progress, this, &tTransitLists::SearchProgress,
            Qt::QueuedConnection);
    connect(worker_.get(), &QThread::finished, this, &tTransitLists::WorkerEnded, Qt::QueuedConnection);
    emit SearchStarted(slot, subHeading, maximum);
    worker_->start();
    return true;
}

void tTransitLists::Cancel() { calcStop_ = true; }

bool tTransitLists::Wait(int msecs) {
    if (!worker_)
        return true;
    if (!worker_->wait(msecs))
        return false;
    // The queued finished signal arriving later finds worker_ empty and does nothing.
    WorkerEnded();
    return true;
}

void tTransitLists::WorkerEnded() {
    if (!worker_ || !worker_->isFinished())
        return;  // already handled (Wait and the queued signal both arrive)
    // running_ still names the slot passed to Start.
    lists_[size_t(running_)].result = worker_->Result();
    lists_[size_t(running_)].valid = true;
    worker_.reset();
    emit SearchFinished(running_);
}

} // namespace ortolan
