#pragma once

#include "VoidMoon.h"

#include <QByteArray>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace ortolan::timing {

// What a void-of-course search reads: a copy for the worker.
struct tVoidQuery {
    double fromJd = 0.0, toJd = 0.0;  // UT
    tVoidOptions options;
    QByteArray ephePath;  // the worker sets the ephemeris path itself
};

// Runs FindVoidPeriods on its own thread. Progress (0-100) arrives on the
// thread that owns the object through a queued signal.
class TVoidThread : public QThread {
    Q_OBJECT
public:
    TVoidThread(tVoidQuery query, const std::atomic<bool>* stop, QObject* parent = nullptr);
    const std::vector<tVoidPeriod>& Result() const { return result_; }

signals:
    void Progress(int percent);

protected:
    void run() override;

private:
    tVoidQuery query_;
    const std::atomic<bool>* stop_;
    std::vector<tVoidPeriod> result_;
};

// The one void-of-course search that runs at a time, on the interface
// thread's side. The owner makes sure nothing else calls the ephemeris
// while Running().
class tVoidSearch : public QObject {
    Q_OBJECT
public:
    explicit tVoidSearch(QObject* parent = nullptr);
    ~tVoidSearch() override;  // stops a running search

    // False while one runs.
    bool Start(const tVoidQuery& query);
    // The worker stops after its sign; Finished brings what was found.
    void Cancel();
    // Waits for the worker and delivers Finished (tests). True when none runs any more.
    bool Wait(int msecs);
    bool Running() const { return worker_ != nullptr; }
    bool Cancelled() const { return cancelled_; }
    const std::vector<tVoidPeriod>& Result() const { return result_; }

signals:
    void Progress(int percent);
    void Finished();

private:
    void WorkerEnded();
    std::atomic<bool> stop_{false};
    std::unique_ptr<TVoidThread> worker_;
    std::vector<tVoidPeriod> result_;
    bool cancelled_ = false;
    int generation_ = 0;
};

} // namespace ortolan::timing
