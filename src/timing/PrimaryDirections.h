#pragma once

#include "MundanePosition.h"
#include "Speculum.h"
#include "TimeKeys.h"

#include <vector>

namespace ortolan::timing {

// In mundo: the promissor's body and the aspects as parts of the houses
// (a mundane square is a quarter of the sphere from the significator).
// In zodiaco: the promissor's aspect point on the ecliptic, with the
// promissor's latitude or without.
enum class tDirectionKind { Mundane, Zodiacal };

struct tDirectionOptions {
    tDirectionMethod method = tDirectionMethod::Placidus;
    tDirectionKind kind = tDirectionKind::Zodiacal;
    bool withLatitude = false;  // zodiacal promissors keep the body's latitude
    bool direct = true;
    bool converse = false;      // the promissor carried against the diurnal motion
    tTimeKey key = tTimeKey::Naibod;
    double fromAge = 0.0, toAge = 90.0;  // years
};

// One primary direction: the promissor (or its aspect point) carried to the
// significator's place in the houses of the method.
struct tDirection {
    int promissor = 0;     // point code of the speculum
    int aspect = 0;        // 0, 60, 90, 120, 180
    int side = 0;          // +1 the aspect point lies `aspect` ahead of the promissor in the zodiac (in mundo: the
                           // promissor that far west of the significator), -1 behind, 0 conjunction and opposition
    int significator = 0;  // point code: an angle or a body
    double arc = 0.0;      // degrees of the equator, >= 0
    double age = 0.0;      // years after birth under the key
    double jdUt = 0.0;     // the directed moment: birth + age years
    bool converse = false;
    tDirectionKind kind = tDirectionKind::Zodiacal;
};

// The promissors: the ten bodies, both nodes and the Part of Fortune; the
// significators: the four angles and the ten bodies.
bool IsPromissor(int code);
bool IsSignificator(int code);

// The arc (degrees in [0, 360)) that carries a promissor point to the
// mundane position `target` of the method: forward by the diurnal motion,
// or backward for a converse direction. NaN for a circumpolar point.
double DirectionArc(tDirectionMethod method, const tSpeculumPoint& promissor, double target, double geoLat,
                    bool converse);

// The mundane position of a significator: fixed for the angles, its own
// place in the houses for a body.
double SignificatorPosition(tDirectionMethod method, const tSpeculumPoint& significator);

// All directions of the options within the age range, sorted by age.
std::vector<tDirection> ComputeDirections(const tSpeculum& speculum, const tDirectionOptions& options,
                                          const tArcToAge& key);

} // namespace ortolan::timing
