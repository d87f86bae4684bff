#pragma once

#include "EphemerisEvents.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace ortolan {

// Runs FindEphemerisEvents on its own thread, which sets the ephemeris path
// and sidereal mode itself. Progress arrives on the thread that owns this
// object through a queued signal.
class TEphemerisThread : public QThread {
    Q_OBJECT
public:
    // `generation` comes back with each progress report, so that reports of
    // a stopped worker still queued are told from those of the next.
    TEphemerisThread(tEphemerisQuery query, const std::atomic<bool>* stop, int generation,
                     QObject* parent = nullptr);

    // Valid once finished() was emitted.
    const tEphemerisEvents& Result() const { return result_; }

signals:
    void Progress(int generation, int done, int total);

protected:
    void run() override;

private:
    tEphemerisQuery query_;
    const std::atomic<bool>* stop_;
    int generation_;
    tEphemerisEvents result_;
};

// The one search of a graphic ephemeris's exact events that runs at a time.
// Lives on the interface thread; the owner makes sure that nothing else
// calls the ephemeris while Running().
class tEphemerisSearch : public QObject {
    Q_OBJECT
public:
    explicit tEphemerisSearch(QObject* parent = nullptr);
    ~tEphemerisSearch() override;  // stops a running search

    // Starts the search; false while one runs. `tag` says whom the result
    // is for (Finished hands it back).
    bool Start(const tEphemerisQuery& query, int tag);
    // The cancel button: the worker stops after its step, and Finished
    // brings what was found with `cancelled` set.
    void Cancel();
    // Cancels and waits for the worker, dropping what it found: no Finished
    // follows. Returns at once when none runs.
    void Stop();
    // Waits for the running search and delivers Finished (tests, print).
    // True when none runs any more.
    bool Wait(int msecs);

    bool Running() const { return worker_ != nullptr; }
    int Tag() const { return tag_; }
    // What the running or last finished search was asked.
    const tEphemerisQuery& Query() const { return query_; }
    const tEphemerisEvents& Result() const { return result_; }

signals:
    void Progress(int done, int total);
    // The search ended; Result() holds its events.
    void Finished(int tag);

private:
    void WorkerEnded();

    std::atomic<bool> stop_{false};
    std::unique_ptr<TEphemerisThread> worker_;
    tEphemerisQuery query_;
    tEphemerisEvents result_;
    int tag_ = 0;
    int generation_ = 0;
};

} // namespace ortolan
