/*
 * Builds the aspect lines between the bodies of a reference list and a chart list. AspectLines
 * takes every valid reference body through each family that is checked, or that belongs to the
 * aspect group when a body is selected, and through every member of that family. AppendMemberLines
 * tests each partner against the member's exclusions, its hit test and the PassesSelection filter.
 * Each hit stores both indices, codes and longitudes, the family's text and colour, and a width
 * set by how close the hit is. CheckDrawAspects tells whether any aspect drawing is wanted at all.
 */
#include "Aspects.h"

#include "core/Bodies.h"

namespace ortolan {

namespace {

// The selPlanet value that means several bodies are chosen through selPlanetSet.
constexpr int kMultipleSelection = 200;

bool InSet(const tPlanetSet& set, int index) {
    // Index 0 and any index beyond the set's size never count as selected.
    return index > 0 && index < int(set.size()) && set.test(size_t(index));
}

// Width by closeness after the member's hit transform: within 1 degree gives black, within 4 bold,
// within 7 thick, and anything else middle.
tLineWidth WidthOf(double l, double p, double iMod) {
    if (WithinOrb(l, p, iMod, 1))
        return tLineWidth::BlackLine;
    if (WithinOrb(l, p, iMod, 4))
        return tLineWidth::BoldLine;
    if (WithinOrb(l, p, iMod, 7))
        return tLineWidth::ThickLine;
    return tLineWidth::MiddleLine;
}

// One member of one family for the reference body at refPos.
void AppendMemberLines(std::vector<tAspectLine>& out, const tChartList& refList, int refPos,
                       const tChartList& chartList, bool isSyn, const tAspectOptions& o,
                       const tAspectFamily& family, const tFamilyMember& m, double orb) {
    const tPlanet& r = refList[size_t(refPos)];
    const double p = AspectPosition(r);
    // Selecting a body brings in the minor bodies as well.
    const bool minors = o.switches.showAspectsToMinors || o.selPlanet > 0;
    // Outside synastry, partners start after refPos, so a pair is tried once and never against
    // itself. In synastry every entry of chartList is tried.
    for (size_t j = isSyn ? 0 : size_t(refPos) + 1; j < chartList.size(); ++j) {
        const tPlanet& q = chartList[j];
        if (!q.Valid || !IsBodyEligible(r.PlanetNo, q.PlanetNo, o.timeUnknown, minors, o.shown))
            continue;
        const double l = AspectPosition(q);
        // The exclusions run before the hit test, so a separation left to another member or family
        // is skipped first.
        if (WithinOrb(ApplyMod(l, m.notMod1), ApplyMod(p, m.notMod1), 2 * m.iMod, orb))
            continue;
        if (WithinOrb(ApplyMod(l, m.notMod2), ApplyMod(p, m.notMod2), 3 * m.iMod, orb))
            continue;
        const double dl = ApplyMod(l, m.doMod);
        const double dp = ApplyMod(p, m.doMod);
        if (!WithinOrb(dl, dp, m.iMod, orb) ||
            !PassesSelection(r.PlanetNo, q.PlanetNo, o.selPlanet, o.selPlanetSet, isSyn))
            continue;
        out.push_back({refPos, int(j), r.PlanetNo, q.PlanetNo, p, l, family.item, family.colour,
                       WidthOf(dl, dp, m.iMod)});
    }
}

} // namespace

bool tAspectSwitches::IsChecked(const tAspectFamily& family) const {
    const size_t i = size_t(family.itemIndex);
    // at() throws when itemIndex lies outside the group's array.
    return family.group == tFamilyGroup::Aspects ? aspects.at(i) : harmonics.at(i);
}

std::vector<tAspectLine> AspectLines(const tChartList& refList, const tChartList& chartList,
                                     bool isSyn, const tAspectOptions& o) {
    std::vector<tAspectLine> lines;
    for (size_t i = 0; i < refList.size(); ++i) {
        if (!refList[i].Valid)
            continue;
        for (const tAspectFamily& family : AspectFamilies()) {
            // A selected body shows the four aspect families even when unchecked.
            const bool drawn = o.switches.IsChecked(family) ||
                               (family.group == tFamilyGroup::Aspects && o.selPlanet > 0);
            if (!drawn)
                continue;
            const double orb = o.orbs.Of(family.orbField);
            for (const tFamilyMember& m : family.members)
                AppendMemberLines(lines, refList, int(i), chartList, isSyn, o, family, m, orb);
        }
    }
    return lines;
}

bool PassesSelection(int a, int b, int selPlanet, const tPlanetSet& selPlanetSet, bool isSyn) {
    // With selPlanet 0 every pair passes. With 200, both bodies must be in selPlanetSet, and in
    // synastry the reference body is looked up at its index plus 100.
    if (selPlanet == 0)
        return true;
    const int ia = BodyIndexOf(a);
    const int ib = BodyIndexOf(b);
    if (selPlanet == kMultipleSelection) {
        if (ia == 0)
            return false;
        return InSet(selPlanetSet, isSyn ? ia + 100 : ia) && InSet(selPlanetSet, ib);
    }
    // Compared by body index rather than code, so that both Lilith codes
    // match the Lilith label.
    const int c = selPlanet % 100;
    // A remainder of 0, as for selPlanet 100 or 300, lets no pair through.
    if (c == 0)
        return false;
    // Above 100 only the reference body counts: 103 gives c = 3 and needs ia == 3. Below 100,
    // synastry checks only the partner, and a single chart accepts either body.
    if (selPlanet > 100)
        return ia == c;
    return isSyn ? ib == c : (ia == c || ib == c);
}

bool CheckDrawAspects(const tAspectSwitches& switches, bool midpointSelected, int selPlanet) {
    // Aspects are wanted when any family is checked, a midpoint is selected or a body is selected.
    for (bool checked : switches.aspects)
        if (checked)
            return true;
    for (bool checked : switches.harmonics)
        if (checked)
            return true;
    return midpointSelected || selPlanet != 0;
}

} // namespace ortolan
