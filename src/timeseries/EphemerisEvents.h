#pragma once

#include "ListStart.h"

#include <atomic>
#include <functional>
#include <vector>

namespace ortolan {

// The graphic ephemeris: moving bodies over a period against the natal
// points of a chart, folded by a dial of 360°, 90° or 45°.

// The bodies drawn by default: Sun to Pluto, the node and Chiron. The moving
// node is the mean node, as in the lists (the true node's wobble would add
// a station every few weeks).
std::vector<int> DefaultEphemerisBodies();
// The natal points drawn as lines: Sun to Pluto, the chart's (true) node,
// Chiron, AC and MC.
std::vector<int> EphemerisNatalPoints();

// True for a dial of 360, 90 or 45 degrees.
bool IsEphemerisDial(int dial);
// The angles (moving minus natal, degrees) at which a curve of the dial
// meets a natal line: 0 in 360°; 0, 90, 180, 270 in 90°; every 45° in 45°.
bool DialHasAngle(int dial, int angle);

// The Moon is drawn and searched only for periods up to this long: beyond
// it one pixel column holds more than a day of its motion.
inline constexpr double kEphemerisMoonDays = 93.0;

struct tEphemerisMeeting {
    int body = 0;       // moving body code
    int natal = 0;      // natal body or angle code (101 AC, 110 MC)
    int angle = 0;      // moving minus natal, a multiple of 45
    double jdUt = 0.0;  // exact moment of the list search
    double lon = 0.0;   // longitude of the moving body then
};

struct tEphemerisStation {
    int body = 0;
    double jdUt = 0.0;
    double lon = 0.0;
    int dir = 1;        // the motion after the station: 1 direct ("D"), -1 retrograde ("R")
};

struct tEphemerisIngress {
    int body = 0;
    double jdUt = 0.0;
    int sign = 0;       // 0 Aries ... 11 Pisces, the sign entered
};

// Everything exact in a period: meetings at every multiple of 45° (a dial
// picks its own), stations and sign ingresses, each in time order.
struct tEphemerisEvents {
    double fromJd = 0.0, toJd = 0.0;
    std::vector<tEphemerisMeeting> meetings;
    std::vector<tEphemerisStation> stations;
    std::vector<tEphemerisIngress> ingresses;
    bool failed = false;     // the ephemeris could not give a needed position
    bool cancelled = false;
};

struct tEphemerisQuery {
    tListChart chart;            // the natal chart (its zone names the years of the search)
    std::vector<int> bodies;     // moving body codes
    std::vector<int> natal;      // natal codes; empty for none
    double fromJd = 0.0, toJd = 0.0;  // Julian days UT
    QByteArray ephePath;
};

// Runs the list search for each moving body against each natal point (one
// search a pair, the same root finder and moments as the lists) and one
// ephemeris-only search a body for its stations and ingresses. `progress`
// hears the searches done of all.
tEphemerisEvents FindEphemerisEvents(const tEphemerisQuery& query, const std::atomic<bool>* stop = nullptr,
                                     const std::function<void(int done, int total)>& progress = {});

// The meetings a dial shows.
std::vector<tEphemerisMeeting> MeetingsOfDial(const tEphemerisEvents& events, int dial);

// One longitude per pixel column: sample k at from + k (to - from) / (n - 1),
// computed every few days of the body's motion and interpolated between.
struct tEphemerisCurve {
    int body = 0;
    std::vector<double> lon;    // degrees; empty where the body is not drawn
    bool valid = true;          // every sample was computed
};
std::vector<tEphemerisCurve> SampleEphemeris(const std::vector<int>& bodies, double fromJd, double toJd,
                                             int columns, int flags);
// The same curves over the same period at another number of columns,
// interpolated between the samples (no ephemeris call: for a new size while
// the ephemeris is busy).
std::vector<tEphemerisCurve> ResampleCurves(const std::vector<tEphemerisCurve>& curves, int columns);

} // namespace ortolan
