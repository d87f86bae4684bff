/*
 * Computes primary directions from a speculum: each significator that rises and sets receives
 * every promissor, as the body itself or as one of its aspect points. ComputeDirections pairs the
 * speculum's points and picks aspects and sides. In zodiaco it builds a fresh speculum point for
 * the aspect point with SpeculumPointOf; in mundo it shifts the significator's target position
 * instead. DirectionArc then measures the arc under the method, and the key turns that arc into an
 * age. Directions outside the key's arc range or the age window are dropped, and the rest are
 * sorted by age.
 */
#include "PrimaryDirections.h"

#include "core/Bodies.h"

#include <algorithm>
#include <cmath>

namespace ortolan::timing {

namespace {

// Aspect angles in degrees. Sextile, square and trine are taken on both sides of the promissor;
// conjunction and opposition are taken once.
constexpr int kAspects[] = {0, 60, 90, 120, 180};

bool IsAngle(int code) {
    return code == code::Ascendant || code == code::Midheaven || code == kDescendant || code == code::IC;
}

} // namespace

bool IsPromissor(int code) {
    return (code >= code::Sun && code <= code::Pluto) || code == code::TrueNode || code == code::SouthNode ||
           code == kPartOfFortune;
}

bool IsSignificator(int code) { return (code >= code::Sun && code <= code::Pluto) || IsAngle(code); }

// The angles stand at fixed places in every method: MC 0, Ascendant -90 (east), Descendant +90, IC
// 180. A body's place comes from the method at its own hour angle.
double SignificatorPosition(tDirectionMethod method, const tSpeculumPoint& s) {
    switch (s.code) {
    case code::Midheaven: return 0.0;
    case code::Ascendant: return -90.0;
    case kDescendant: return 90.0;
    case code::IC: return 180.0;
    default: return MundanePosition(method, s, s.hourAngle);
    }
}

double DirectionArc(tDirectionMethod method, const tSpeculumPoint& promissor, double target, double geoLat,
                    bool converse) {
    // A circumpolar promissor has no semi-arc; the NaN is caught by the isnan test in
    // ComputeDirections.
    if (promissor.circumpolar)
        return std::nan("");
    const double h = HourAngleAt(method, promissor, target, geoLat);
    // A direct arc is how far the hour angle must still grow westward to reach h; a converse arc
    // goes the other way. Example: hour angle -100 and h -90 give a direct arc of 10 and a
    // converse arc of 350, which the MaxArc test then drops.
    return converse ? Norm360(promissor.hourAngle - h) : Norm360(h - promissor.hourAngle);
}

std::vector<tDirection> ComputeDirections(const tSpeculum& speculum, const tDirectionOptions& options,
                                          const tArcToAge& key) {
    std::vector<tDirection> out;
    const double lowArc = 0.0;
    const double highArc = key.MaxArc();
    // false stands for direct and true for converse; with both options off, no direction is
    // produced.
    std::vector<bool> senses;
    if (options.direct)
        senses.push_back(false);
    if (options.converse)
        senses.push_back(true);
    for (const tSpeculumPoint& s : speculum.points) {
        if (!IsSignificator(s.code) || s.circumpolar)
            continue;
        const double sigPos = SignificatorPosition(options.method, s);
        for (const tSpeculumPoint& p : speculum.points) {
            // A point is never directed to itself.
            if (!IsPromissor(p.code) || p.code == s.code)
                continue;
            for (int aspect : kAspects) {
                // The south node's aspects are the north node's; mundane aspects to
                // an angle are the conjunctions with the other angles and cusps. The
                // Descendant and IC stand opposite the Ascendant and MC: an aspect to
                // them is another aspect to those, and an opposition to the
                // Ascendant or MC is the conjunction with them.
                if (aspect != 0 && (p.code == code::SouthNode || s.code == kDescendant || s.code == code::IC ||
                                    (IsAngle(s.code) && (options.kind == tDirectionKind::Mundane || aspect == 180))))
                    continue;
                // Conjunction and opposition have a single point (side 0); the other aspects get
                // side +1 and side -1.
                for (int side : aspect == 0 || aspect == 180 ? std::vector<int>{0} : std::vector<int>{1, -1}) {
                    // Example: a square on side -1 gives an offset of -90, and an opposition gives
                    // 180.
                    const double offset = side == 0 ? aspect : side * aspect;
                    tSpeculumPoint moving = p;
                    double target = sigPos;
                    // In zodiaco the aspect point is a new point on the ecliptic with its own
                    // declination and semi-arcs, and the target stays the significator's place.
                    // Example: Mars at 350 with a trine on side +1 gives longitude 110.
                    if (options.kind == tDirectionKind::Zodiacal) {
                        const double lon = Norm360(p.lon + offset);
                        const double lat = options.withLatitude ? p.lat : 0.0;
                        moving = SpeculumPointOf(p.code, lon, lat, EquatorialOf(lon, lat, speculum.obliquity),
                                                 speculum.ramc, speculum.geoLat);
                    } else {
                        // The mundane counterpart of the zodiacal aspect point: a promissor
                        // that far behind in the zodiac stands that far west in the houses.
                        target = Norm180(sigPos + offset);
                    }
                    for (bool converse : senses) {
                        const double arc =
                            DirectionArc(options.method, moving, target, speculum.geoLat, converse);
                        // This also drops NaN from a circumpolar aspect point, not only from the
                        // promissor body.
                        if (std::isnan(arc) || arc < lowArc || arc > highArc)
                            continue;
                        // An age outside [fromAge, toAge] discards the direction even when its arc
                        // is in range.
                        const double age = key.AgeOf(arc);
                        if (age < options.fromAge || age > options.toAge)
                            continue;
                        tDirection d;
                        d.promissor = p.code;
                        d.aspect = aspect;
                        d.side = side;
                        d.significator = s.code;
                        d.arc = arc;
                        d.age = age;
                        // The directed date is the birth moment plus the age in kDaysPerYearOfLife
                        // days.
                        d.jdUt = speculum.jdUt + age * kDaysPerYearOfLife;
                        d.converse = converse;
                        d.kind = options.kind;
                        out.push_back(d);
                    }
                }
            }
        }
    }
    // std::sort is not stable, so directions of equal age can come out in any order.
    std::sort(out.begin(), out.end(), [](const tDirection& a, const tDirection& b) { return a.age < b.age; });
    return out;
}

} // namespace ortolan::timing
