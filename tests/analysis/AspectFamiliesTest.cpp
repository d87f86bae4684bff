/*
 * Table-driven checks of three helpers: WithinOrb's distance test on a circle of a given modulus,
 * IsBodyEligible's rules for which bodies may take part in an aspect pair, and CheckIfValidOrb's
 * parsing of orb text. Each failing case prints its inputs.
 */
#include "analysis/AspectFamilies.h"
#include "analysis/Orbs.h"

#include "core/Bodies.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

TEST(WithinOrb, WrapsAroundTheModulus) {
    // a and b are positions, c the modulus and d the orb. For example, 355 and 3 mod 360 are 8
    // apart across 0, within 10, while 5 and 354 are 11 apart.
    struct {
        double a, b, c, d;
        bool expected;
    } const cases[] = {
        {10, 20, 360, 10, true},     // the orb itself counts
        {10, 20.5, 360, 10, false},
        {355, 3, 360, 10, true},     // across 0, either argument first
        {3, 355, 360, 10, true},
        {44.5, 0.2, 45, 1, true},    // across the 45-degree dial
        {0.2, 44.5, 45, 1, true},
        {44.5, 1.2, 45, 1, false},
        {9.9, 359.9, 360, 10, true},
        {5, 354, 360, 10, false},    // 11 apart across 0
    };
    for (const auto& t : cases)
        EXPECT_EQ(WithinOrb(t.a, t.b, t.c, t.d), t.expected)
            << t.a << " " << t.b << " mod " << t.c << " orb " << t.d;
}

TEST(IsBodyEligible, RulesForMinorBodiesAnglesAndCusps) {
    tShownMinors none;
    // The cases treat a default tShownMinors as showing every minor body, so this one switches
    // each off by hand.
    none.ceres = none.pholus = none.nessusAsbolus = none.lilith = none.quaoar = none.sedna = false;
    const tShownMinors all;
    struct {
        int a, b;
        bool timeUnknown, minors;
        // Held by reference to the two local sets, which outlive the case array.
        const tShownMinors& shown;
        bool expected;
    } const cases[] = {
        {code::Sun, code::Pluto, true, false, none, true},
        {code::Sun, code::TrueNode, false, false, all, false},
        {code::Chiron, code::Sun, false, true, none, true},
        {code::Sun, code::Ceres, false, true, none, false},   // switch off
        {code::Sun, code::Ceres, false, false, all, false},   // minors flag off
        {code::Ceres, code::Sun, false, true, all, true},
        {code::Pholus, code::Sun, false, true, all, true},
        {code::Sun, code::Nessus, false, true, none, false},
        {code::Asbolus, code::Sun, false, true, all, true},
        {code::InterpolatedLilith, code::Sun, false, true, all, true},
        {code::MeanLilith, code::Sun, false, true, none, false},
        {code::Quaoar, code::Sun, false, true, all, true},
        {code::Sun, code::Sedna, false, false, all, false},
        {code::Sun, 102, false, true, all, false},             // cusps 2-12 never
        {112, code::Moon, false, true, all, false},
        {code::Sun, code::Ascendant, false, false, none, true},
        {code::Midheaven, code::Sun, true, true, all, false},  // angles need the time
        {code::Ascendant, code::Midheaven, false, false, none, true},
    };
    for (const auto& t : cases)
        EXPECT_EQ(IsBodyEligible(t.a, t.b, t.timeUnknown, t.minors, t.shown), t.expected)
            << t.a << " / " << t.b;
}

TEST(CheckIfValidOrb, KeepsWholeNumbersFromOneToFifteen) {
    struct {
        const char* text;
        int orb;
        bool valid;
    } const cases[] = {
        {"1", 1, true}, {"15", 15, true}, {"7", 7, true},
        {"0", 5, false}, {"16", 5, false}, {"-3", 5, false},
        {"2.5", 5, false}, {"abc", 5, false}, {"", 5, false},
    };
    for (const auto& t : cases) {
        // Every rejected text, whether zero, out of range, negative, fractional, non-numeric or
        // empty, falls back to orb 5 with text "5" and error key Err20. Accepted text comes back
        // unchanged.
        const tOrbCheck r = CheckIfValidOrb(QString::fromLatin1(t.text));
        EXPECT_EQ(r.orb, t.orb) << t.text;
        EXPECT_EQ(r.valid, t.valid) << t.text;
        EXPECT_EQ(r.errorKey, t.valid ? QString() : QStringLiteral("Err20")) << t.text;
        EXPECT_EQ(r.text, t.valid ? QString::fromLatin1(t.text) : QStringLiteral("5")) << t.text;
    }
}

} // namespace
} // namespace ortolan
