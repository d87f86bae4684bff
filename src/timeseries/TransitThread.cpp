/*
 * Runs one list search on the worker thread: it sets up the ephemeris there, runs the search with
 * the stop flag and closes the ephemeris.
 */
#include "TransitThread.h"

#include "TransitSearch.h"

#include "core/Ephemeris.h"

#include <swephexp.h>

namespace ortolan {

TTransitThread::TTransitThread(tTransitRequest request, tListTexts texts,
                               const std::atomic<bool>* calcStop, QObject* parent)
    : QThread(parent), FRequest(std::move(request)), FTexts(std::move(texts)), FCalcStop(calcStop) {}

void TTransitThread::run() {
    SetEphemerisPath(FRequest.ephePath);
    swe_set_sid_mode(FRequest.siderealMode, 0, 0);
    tTransitSearch search(FRequest, FTexts);
    // The callback runs on the worker and emits Progress each time the count of years done grows.
    FResult = search.Run(FCalcStop, [this](int years) { emit Progress(years); });
    CloseEphemeris();
}

} // namespace ortolan
