#pragma once

#include "MotionBounds.h"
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

    // What the scan may step over: bounds of the motion in the search
    // coordinate, where the moving body and its target have measured ones.
    struct tScanPlan {
        bool predict = false;
        tMotionBounds moving;        // the moving body
        double relMin = 0, relMax = 0;  // rate of the angle target - moving
        double relAcceleration = 0;
        // The distances turn apart from the stations (a moving target of a
        // body that turns): a step stays short of such a turn.
        bool distanceTurns = false;
        double maxStep = 0;          // days of the search coordinate: less than from one station to the next
    };
    void PlanScan();
    // Fixed steps the next scan step from s spans: one, or more where the
    // bounds prove that no bounds change and at most one station lies within
    // them; no more than reach just past the next event the speeds and their
    // change since `before` predict. The scan keeps to the grid of fixed
    // steps, so that every bounds change is found in the very step, and with
    // the very values, it always was.
    // `boundsCells` gets the fixed steps within which the state s alone
    // proves that the declination stays on its side of the bounds limit.
    long CellsAfter(const tSearchState& s, const tSearchState* before, long& boundsCells) const;
    // Whether the declination provably stays on one side of the limit
    // between the two states, from their values and rates.
    bool BoundsKeptBetween(const tSearchState& a, const tSearchState& b) const;
    double MovingRate(const tSearchState& s) const;
    double TargetRate(const tSearchState& s) const;
    double Slope(const tSearchState& s) const;  // of Distance

    void Step(const tSearchState& s0, const tSearchState& s1, bool longStep, std::vector<tPending>& out);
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

    // The record of an event at state s, with what every kind carries.
    tListHit Record(const tSearchState& s, tHitEvent event) const;
    tListHit AspectHit(const tSearchState& s, const tGoal& g, bool near);
    tListHit StationHit(const tSearchState& s, bool inOrb);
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
    tScanPlan plan_;
    int houseTarget_ = 101;
    struct tEntry { int code; double value; };
    std::vector<tEntry> order_;  // all-bodies mode: valid entries in the prepared order
    int k_ = 0;
    int progrAspect_ = 0;        // aspect of the last "near" line of a progressed target
    double progrExact_ = 0;      // and its exact angle: the pass that completes it
    tTransitResult result_;
};

} // namespace ortolan
