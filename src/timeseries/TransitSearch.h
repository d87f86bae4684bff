#pragma once

#include "SearchAspects.h"
#include "SearchBodies.h"
#include "TransitRequest.h"

#include <atomic>
#include <functional>
#include <vector>

namespace ortolan {

// The list search: steps the moving body through the range of years and
// lists every exact aspect to the target, every station, sign ingress and
// out-of-bounds crossing the mode asks for, each at its exact moment.
// Usable without a thread; TTransitThread runs it on a worker.
class tTransitSearch {
public:
    tTransitSearch(const tTransitRequest& request, const tListTexts& texts);

    // `stop` is polled once per scan step; `progress` gets the years done
    // (0-100) whenever that number grows.
    tTransitResult Run(const std::atomic<bool>* stop = nullptr,
                       const std::function<void(int)>& progress = {});

private:
    struct tPending {
        double u = 0;
        tListHit hit;
    };
    // One target a crossing is looked for: an exact angle of the target
    // point, a cusp, or a body of the all-bodies order.
    struct tGoal {
        int code = aspect::None;
        double exact = 0;  // degrees; for the all-bodies mode the entry's value
    };

    void Step(const tSearchState& s0, const tSearchState& s1, std::vector<tPending>& out);
    void Crossings(const tSearchState& a, const tSearchState& b, std::vector<tPending>& out);
    void StationAt(const tSearchState& s0, const tSearchState& st, const tSearchState& s1,
                   std::vector<tPending>& out);
    void SignAndBounds(const tSearchState& s0, const tSearchState& s1, std::vector<tPending>& out);

    std::vector<tGoal> Goals() const;
    double Distance(const tSearchState& s, const tGoal& g) const;
    int Filtered(int aspectCode) const;
    // The goal nearest to the state within `within` degrees (the orb when negative).
    tGoal NearestGoal(const tSearchState& s, double within = -1) const;
    void NextTarget();

    tListHit AspectHit(const tSearchState& s, const tGoal& g, bool near);
    tListHit StationHit(const tSearchState& s, bool inOrb);
    QString DateText(double jdUt) const;
    QString PositionText(const tSearchState& s, bool oobMark) const;
    bool OutOfBounds(const tSearchState& s) const { return std::abs(s.decl) > limit_; }
    int CurrentTargetCode() const;

    const tTransitRequest& r_;
    const tListTexts& texts_;
    tSearchBodies bodies_;

    bool allHouses_ = false, allBodies_ = false, ephemerisOnly_ = false, cycle_ = false;
    bool innerCycle_ = false, progressedTarget_ = false, lunation_ = false, meanNode_ = false;
    bool stationsListed_ = false, ingressListed_ = false, boundsListed_ = false;
    double orb_ = 1.0;
    double uTolerance_ = 1e-6;
    double limit_ = 23.45;
    int houseTarget_ = 101;
    struct tEntry { int code; double value; };
    std::vector<tEntry> order_;  // all-bodies mode: valid entries in the prepared order
    int k_ = 0;
    int progrAspect_ = 0;        // aspect of the last "near" line of a progressed target
    double progrExact_ = 0;      // and its exact angle: the pass that completes it
    tTransitResult result_;
};

} // namespace ortolan
