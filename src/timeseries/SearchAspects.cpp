/*
 * Classifies the angle between a target and a moving body into aspect codes, either by orb or by
 * whole signs, and maps codes to glyph letters. SignedArc gives the circular difference that the
 * orb test relies on.
 */
#include "SearchAspects.h"

#include "core/GlyphLetters.h"

#include <cmath>

namespace ortolan {

double SignedArc(double a, double b, double modulus) {
    // fmod keeps the sign of a - b, so d lies in (-modulus, modulus) before folding: a - b = -200
    // on 360 stays -200, then gains 360 to give 160.
    double d = std::fmod(a - b, modulus);
    if (d < -modulus / 2)
        d += modulus;
    else if (d >= modulus / 2)
        d -= modulus;
    return d;
}

tAspectHit DetectAspect(double target, double moving, double orb) {
    struct tPair { int code; double a, b; };
    static constexpr tPair kOrder[] = {
        {aspect::Conjunction, 0, 0},      {aspect::Opposition, 180, 180},
        {aspect::Trine, 120, 240},        {aspect::Square, 90, 270},
        {aspect::Sextile, 60, 300},       {aspect::Quincunx, 150, 210},
        {aspect::Sesquiquadrate, 135, 225}, {aspect::Semisquare, 45, 315}};
    const double delta = target - moving;
    for (const tPair& p : kOrder) {
        if (std::fabs(SignedArc(delta, p.a)) <= orb)
            return {p.code, p.a};
        if (std::fabs(SignedArc(delta, p.b)) <= orb)
            return {p.code, p.b};
    }
    return {};
}

tAspectHit AspectOfSigns(double angle) {
    static constexpr int kBySigns[] = {aspect::Conjunction, aspect::Semisextile, aspect::Sextile,
                                       aspect::Square,      aspect::Trine,       aspect::Quincunx,
                                       aspect::Opposition};
    const double a = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    // Rounds to whole signs: 100 degrees gives 3 (square), and 200 gives 7, which folds to 12 - 7
    // = 5 (quincunx) with exact 210.
    const int signs = static_cast<int>(std::lround(a / 30.0)) % 12;
    return {kBySigns[signs <= 6 ? signs : 12 - signs], 30.0 * signs};
}

QString AspectSymbol(int code) {
    if (code < 1 || code > 9 || code == 5)
        return {};
    // The letter string is indexed from code 1, so code 9 takes its ninth character.
    return kAspectLetters.mid(code - 1, 1);
}

} // namespace ortolan
