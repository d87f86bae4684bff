#pragma once

#include "TransitRequest.h"

#include <QThread>

#include <atomic>

namespace ortolan {

// Runs one list search on its own thread. The Swiss Ephemeris keeps its
// settings per thread, so the worker sets the ephemeris path and sidereal
// mode itself before its first calculation. Progress arrives on the thread
// that owns this object (the interface thread) through a queued signal.
class TTransitThread : public QThread {
    Q_OBJECT
public:
    TTransitThread(tTransitRequest request, tListTexts texts, const std::atomic<bool>* calcStop,
                   QObject* parent = nullptr);

    // Valid once finished() was emitted.
    const tTransitResult& Result() const { return FResult; }

signals:
    void Progress(int yearsDone);

protected:
    void run() override;

private:
    tTransitRequest FRequest;
    tListTexts FTexts;
    const std::atomic<bool>* FCalcStop;
    tTransitResult FResult;
};

} // namespace ortolan
