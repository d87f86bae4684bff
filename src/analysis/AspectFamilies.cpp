/*
 * Holds the fixed table of aspect families and the small tests that aspect drawing builds on. Each
 * family lists members whose base angle, hit transform and two exclusion transforms pick out one
 * set of separations, and AspectFamilies hands out the table in drawing order. WithinOrb compares
 * two angles with wrap-around, and ApplyMod reduces an angle before that comparison.
 * IsBodyEligible and AspectPosition decide which bodies take part and at what longitude.
 */
#include "AspectFamilies.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"

#include <cmath>

namespace ortolan {

namespace {

// One seventh of the circle, about 51.43 degrees.
constexpr double kSeptile = 360.0 / 7.0;

// The exclusions keep out pairs that a lower family or another member
// draws: the conjunction always, and for 60, 90, 120 and 45 their multiples.
constexpr std::array<tFamilyMember, 1> kQuintile{{{72, 72, 0, 0}}};
constexpr std::array<tFamilyMember, 1> kSeptileMembers{{{kSeptile, kSeptile, 0, 0}}};
constexpr std::array<tFamilyMember, 1> kNovile{{{40, 40, 0, 0}}};
// Worked case for the sextile member {60, 60, 120, 180} with p = 10. For l = 70 neither exclusion
// holds and both angles reduce to 10 mod 60, so it is a hit. For l = 130 both reduce to 10 mod
// 120, so the first exclusion skips the trine.
constexpr std::array<tFamilyMember, 3> kSextileQuincunx{
    {{150, 150, 0, 0}, {210, 210, 0, 0}, {60, 60, 120, 180}}};
// The 120 member drops a difference near 240, because its 240 transform makes l and p agree. The
// 240 member's hit test catches that pair instead, so each trine is drawn once.
constexpr std::array<tFamilyMember, 2> kTrine{{{240, 240, 0, 0}, {120, 120, 240, 0}}};
constexpr std::array<tFamilyMember, 1> kOctile{{{45, 45, 90, 0}}};
constexpr std::array<tFamilyMember, 3> kSquare{
    {{270, 270, 0, 0}, {180, 180, 0, 0}, {90, 90, 180, 0}}};

const std::array<tAspectFamily, 7> kFamilies{{
    {"5", tFamilyGroup::Harmonics, 0, tOrbField::seH, kArgbGrey, kQuintile},
    {"7", tFamilyGroup::Harmonics, 1, tOrbField::seH, kArgbGrey, kSeptileMembers},
    {"9", tFamilyGroup::Harmonics, 2, tOrbField::seH, kArgbGrey, kNovile},
    {"6", tFamilyGroup::Aspects, 3, tOrbField::seQ, kArgbBlue, kSextileQuincunx},
    {"3", tFamilyGroup::Aspects, 2, tOrbField::se3, kArgbGreen, kTrine},
    {"8", tFamilyGroup::Aspects, 1, tOrbField::se8, kArgbYellow, kOctile},
    {"2,4", tFamilyGroup::Aspects, 0, tOrbField::se4, kArgbRed, kSquare},
}};

bool IsMidheavenOrAscendant(int c) { return c == code::Ascendant || c == code::Midheaven; }

// Codes 102 to 112, except the Midheaven code; these cusps never take part.
bool IsOtherCusp(int c) { return c >= 102 && c <= 112 && c != code::Midheaven; }

// The rules for one body; a pair takes part when both bodies pass.
bool BodyEligible(int c, bool timeUnknown, bool minors, const tShownMinors& shown) {
    // Each minor body needs the minors flag, and all of them except the true node and Chiron also
    // need their own switch in shown.
    switch (c) {
    case code::TrueNode:
    case code::Chiron: return minors;
    case code::Ceres: return shown.ceres && minors;
    case code::Pholus: return shown.pholus && minors;
    case code::Nessus:
    case code::Asbolus: return shown.nessusAsbolus && minors;
    case code::MeanLilith:
    case code::InterpolatedLilith: return shown.lilith && minors;
    case code::Quaoar: return shown.quaoar && minors;
    case code::Sedna: return shown.sedna && minors;
    default: break;
    }
    if (IsOtherCusp(c))
        return false;
    // The Ascendant and Midheaven drop out when the birth time is unknown, and any code not
    // handled above passes.
    if (IsMidheavenOrAscendant(c))
        return !timeUnknown;
    return true;
}

} // namespace

const std::array<tAspectFamily, 7>& AspectFamilies() { return kFamilies; }

// A modulus of 0 leaves x unchanged, which is how a member skips an exclusion transform.
double ApplyMod(double x, double modulus) { return modulus == 0.0 ? x : ReduceMod(x, modulus); }

bool WithinOrb(double a, double b, double c, double d) {
    // Shifts the smaller angle up by c when the pair straddles the wrap. For c = 360 and d = 5, a
    // = 2 and b = 358 give a = 362, and |362 - 358| = 4 is within the orb.
    if (a < d && b > c - d)
        a += c;
    else if (b < d && a > c - d)
        b += c;
    return std::fabs(a - b) <= d;
}

bool IsBodyEligible(int a, int b, bool timeUnknown, bool minors, const tShownMinors& shown) {
    return BodyEligible(a, timeUnknown, minors, shown) && BodyEligible(b, timeUnknown, minors, shown);
}

double AspectPosition(const tPlanet& p) {
    return p.PlanetNo == code::Midheaven ? p.MCPos : p.PlanetPos;
}

} // namespace ortolan
