#pragma once

#include "AspectFamilies.h"

#include "core/Bodies.h"
#include "core/Planet.h"

#include <QString>

#include <vector>

namespace ortolan {

class tLangData;

// A body stands on a midpoint when both agree modulo 45 degrees within this.
inline constexpr double kMidpointOrb = 1.0;

// One pair of a tree whose midpoint the body stands on.
struct tTreeLink {
    int target = 0;       // anchor number: birth entry of i + 100 * midpoint entry of j
    QString text;         // "Sun / Moon"
    int firstPos = 0;     // chart-list positions of the pair, firstPos < secondPos
    int secondPos = 0;
    double midpoint = 0;  // short-arc midpoint of the pair
};

// The midpoint tree of one body as the side panel shows it.
struct tMidpointTree {
    QString header;                // "Sun on midpoint", "Sun (Syn) on midpoint"
    std::vector<tTreeLink> links;  // the pairs, in list order; the Reset link is not among them
    QString html;                  // header, one link per line, "Reset" link (target 0) last
};

// The tree of body code X at the given longitude. Pairs of valid bodies
// always come from the chart's own list; a chart body never lists its own
// pairs, a partner body may. timeUnknown is the flag of the body's chart.
tMidpointTree MidpointTree(int bodyCode, double longitude, bool partnerBody,
                           const tChartList& chartList, bool timeUnknown,
                           const tShownMinors& shown, const tLangData& lang,
                           const tAngleNames& angles);

// The anchor number of the pair (i, j): it selects body i in cBirthplanet and
// body j in cMidpointPlanet.
int TreeLinkTarget(int firstCode, int secondCode);

// The tree of each label placed on the wheel: row 0 the chart's bodies, row 1
// the partner's. Bodies are those the wheel draws with a label: valid ones,
// minor bodies whose switch is on, the angles with a known time, and the
// south node beside the true node (it carries the node's code, 180 degrees
// on).
struct tLabelTree {
    int row = 0;        // 0 chart, 1 partner
    int bodyIndex = 0;  // 1-22
    int bodyCode = 0;   // the code the tree is built for
    double longitude = 0;
    tMidpointTree tree;
};
std::vector<tLabelTree> MidpointTrees(const tChartList& chartList, bool timeUnknown,
                                      const tChartList* partnerList, bool partnerTimeUnknown,
                                      const tShownMinors& shown, const tLangData& lang,
                                      const tAngleNames& angles);

// What a click on a side-panel link (tree, Reset or body link) selects.
struct tTreeClick {
    enum class tAction { Nothing, SelectMidpoint, SelectTransit, SelectBirth };
    tAction action = tAction::Nothing;
    int birthPos = -1;     // new cBirthplanet entry, -1 unchanged
    int midpointPos = -1;  // new cMidpointPlanet entry, -1 unchanged
    int transitPos = -1;   // new cTransitPlanet entry, -1 unchanged
    bool refreshAll = false;  // tree and Reset links redraw the whole display
};
tTreeClick TreeClick(int anchor);
// The anchor text as the link carries it; a text that is no number does nothing.
tTreeClick TreeClick(const QString& anchor);

} // namespace ortolan
