#pragma once

#include "LineStyle.h"
#include "Orbs.h"

#include "core/Planet.h"

#include <array>
#include <span>

namespace ortolan {

// One member of an aspect family. Each transform is a ReduceMod by the
// given modulus; 0 stands for the identity.
struct tFamilyMember {
    double iMod;     // the aspect's base angle, the wrap of the hit test
    double doMod;    // transform of the hit test
    double notMod1;  // transform of the first exclusion (wrap 2 * iMod)
    double notMod2;  // transform of the second exclusion (wrap 3 * iMod)
};

// The check group a family's item sits in.
enum class tFamilyGroup { Aspects, Harmonics };

struct tAspectFamily {
    const char* item;      // check-item text: "5", "7", "9", "6", "3", "8", "2,4"
    tFamilyGroup group;
    int itemIndex;         // index within its check group
    tOrbField orbField;
    tArgb colour;
    std::span<const tFamilyMember> members;
};

// The seven families in drawing order: harmonics 5, 7, 9, then 6, 3, 8 and
// "2,4", so that the stronger aspects cover the weaker ones. There is no
// conjunction family.
const std::array<tAspectFamily, 7>& AspectFamilies();

// A transform of a member: ReduceMod by the modulus, the identity for 0.
double ApplyMod(double x, double modulus);

// True when angles a and b agree within orb d, with wrap-around at modulus c.
bool WithinOrb(double a, double b, double c, double d);

// Which minor bodies the preferences show (items of cgShowMinors).
struct tShownMinors {
    bool ceres = true, pholus = true, nessusAsbolus = true, lilith = true, quaoar = true,
         sedna = true;
};

// The minor bodies a new preferences file shows: Ceres, Lilith, Quaoar.
inline constexpr tShownMinors kDefaultShownMinors{true, false, false, true, true, false};

// Whether the pair of body codes a, b is drawn in aspects and midpoint
// trees. Minor bodies need the minors flag and their switch, the angles a
// known birth time; house cusps 2-12 never are.
bool IsBodyEligible(int a, int b, bool timeUnknown, bool minors, const tShownMinors& shown);

// The longitude a body enters aspects with: the Midheaven entry's MCPos (its
// PlanetPos is the tenth cusp), else PlanetPos.
double AspectPosition(const tPlanet& p);

} // namespace ortolan
