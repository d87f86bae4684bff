/*
 * Builds the midpoint trees the side panel shows for each body labelled on the wheel, and turns
 * the link numbers they carry back into selections. MidpointTrees runs AppendTrees for the chart's
 * bodies and then the partner's. Each labelled body gets a tree from MidpointTree, which tests the
 * pairs of the chart list for a short-arc midpoint that agrees with the body modulo 45 degrees.
 * Each matching pair becomes an HTML link whose number comes from TreeLinkTarget, and TreeClick
 * turns a clicked number into a birth, midpoint or transit selection.
 */
#include "MidpointTrees.h"

#include "core/AngleMath.h"
#include "core/Lang.h"
#include "core/SelectionLists.h"

namespace ortolan {

namespace {

// The anchor number that selects nothing. TreeClick tests it before the transit range, which would
// otherwise read it as transit entry 900.
constexpr int kNoAction = -1000;

// Only the text is HTML-escaped; the target is a number.
QString Anchor(int target, const QString& text) {
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target).arg(text.toHtmlEscaped());
}

// Nessus and Asbolus share one switch, as do the two Liliths; every other code has a label exactly
// when it has a body index.
bool HasLabel(int c, bool timeUnknown, const tShownMinors& shown) {
    switch (c) {
    case code::Ceres: return shown.ceres;
    case code::Pholus: return shown.pholus;
    case code::Nessus:
    case code::Asbolus: return shown.nessusAsbolus;
    case code::MeanLilith:
    case code::InterpolatedLilith: return shown.lilith;
    case code::Quaoar: return shown.quaoar;
    case code::Sedna: return shown.sedna;
    case code::Ascendant:
    case code::Midheaven: return !timeUnknown;
    default: return BodyIndexOf(c) != 0;
    }
}

// The labelled list may be the partner's, but the pairs of every tree come from chartList. Row 1
// marks partner bodies, which MidpointTree then lets list pairs that hold their own code.
void AppendTrees(std::vector<tLabelTree>& out, int row, const tChartList& labelled,
                 bool timeUnknown, const tChartList& chartList, const tShownMinors& shown,
                 const tLangData& lang, const tAngleNames& angles) {
    for (const tPlanet& p : labelled) {
        if (!p.Valid || !HasLabel(p.PlanetNo, timeUnknown, shown))
            continue;
        const double pos = AspectPosition(p);
        const auto add = [&](int bodyIndex, double longitude) {
            out.push_back({row, bodyIndex, p.PlanetNo, longitude,
                           MidpointTree(p.PlanetNo, longitude, row == 1, chartList, timeUnknown,
                                        shown, lang, angles)});
        };
        add(BodyIndexOf(p.PlanetNo), pos);
        // The south node's entry follows the true node's, with the south node's body index and the
        // longitude 180 degrees on.
        if (p.PlanetNo == code::TrueNode)
            add(BodyIndexOf(code::SouthNode), ReduceMod(pos + 180.0));
    }
}

} // namespace

// Example: birth position 3 and midpoint position 7 give 703, which TreeClick splits back into 3
// and 7. The split holds only for birth positions below 100.
int TreeLinkTarget(int firstCode, int secondCode) {
    return SelectionPosition(firstCode, tSelectionColumn::Birth) +
           100 * SelectionPosition(secondCode, tSelectionColumn::Midpoint);
}

tMidpointTree MidpointTree(int bodyCode, double longitude, bool partnerBody,
                           const tChartList& chartList, bool timeUnknown,
                           const tShownMinors& shown, const tLangData& lang,
                           const tAngleNames& angles) {
    tMidpointTree tree;
    tree.header = BodyName(lang, angles, bodyCode) +
                  (partnerBody ? QStringLiteral(" (Syn) ") : QStringLiteral(" ")) +
                  LangText(lang, QStringLiteral("onmidpoint"));
    tree.html = tree.header.toHtmlEscaped();
    // Reducing both sides modulo 45 makes a body at 100 match midpoints at 10, 55, 145, 190 and so
    // on. A pair at 20 and 180 has the short-arc midpoint 100 and matches.
    const double p45 = ReduceMod(longitude, 45.0);
    for (size_t i = 0; i < chartList.size(); ++i) {
        const tPlanet& a = chartList[i];
        // j starts after i, so each unordered pair is tested once, in list order.
        for (size_t j = i + 1; j < chartList.size(); ++j) {
            const tPlanet& b = chartList[j];
            // Minor bodies count here whenever they are shown; a body the
            // ephemeris could not compute has no place to take part with.
            if (!a.Valid || !b.Valid ||
                !IsBodyEligible(a.PlanetNo, b.PlanetNo, timeUnknown, true, shown))
                continue;
            // A chart body skips pairs that contain its own code; a partner body's code names a
            // different body, so its pairs are kept.
            if (!partnerBody && (a.PlanetNo == bodyCode || b.PlanetNo == bodyCode))
                continue;
            const double m = ShortArcMidpoint(AspectPosition(a), AspectPosition(b));
            if (!WithinOrb(ReduceMod(m, 45.0), p45, 45.0, kMidpointOrb))
                continue;
            tTreeLink link;
            // The target is built from the pair's codes, while firstPos and secondPos record list
            // positions.
            link.target = TreeLinkTarget(a.PlanetNo, b.PlanetNo);
            link.text = BodyName(lang, angles, a.PlanetNo) + QStringLiteral(" / ") +
                        BodyName(lang, angles, b.PlanetNo);
            link.firstPos = int(i);
            link.secondPos = int(j);
            link.midpoint = m;
            tree.html += QStringLiteral("<br>") + Anchor(link.target, link.text);
            tree.links.push_back(std::move(link));
        }
    }
    // TreeClick decodes target 0 as entry 0 in both the birth and midpoint lists, with a full
    // redraw.
    tree.html += QStringLiteral("<br>") + Anchor(0, LangText(lang, QStringLiteral("Reset")));
    return tree;
}

std::vector<tLabelTree> MidpointTrees(const tChartList& chartList, bool timeUnknown,
                                      const tChartList* partnerList, bool partnerTimeUnknown,
                                      const tShownMinors& shown, const tLangData& lang,
                                      const tAngleNames& angles) {
    std::vector<tLabelTree> trees;
    AppendTrees(trees, 0, chartList, timeUnknown, chartList, shown, lang, angles);
    // Without a partner list only row 0 trees are returned; the partner's trees follow all of the
    // chart's.
    if (partnerList)
        AppendTrees(trees, 1, *partnerList, partnerTimeUnknown, chartList, shown, lang, angles);
    return trees;
}

// Ranges: -1000 does nothing; 0 and up is a birth and midpoint pair split by 100; -100 and below
// is transit entry -n-100; -1 to -99 is birth entry -n-1, so -1 selects entry 0.
tTreeClick TreeClick(int n) {
    tTreeClick click;
    if (n == kNoAction)
        return click;
    if (n >= 0) {
        click.action = tTreeClick::tAction::SelectMidpoint;
        click.birthPos = n % 100;
        click.midpointPos = n / 100;
        click.refreshAll = true;
    } else if (n <= -100) {
        click.action = tTreeClick::tAction::SelectTransit;
        click.transitPos = -n - 100;
    } else {
        click.action = tTreeClick::tAction::SelectBirth;
        click.birthPos = -n - 1;
    }
    return click;
}

tTreeClick TreeClick(const QString& anchor) {
    bool ok = false;
    // Only base-10 text parses, so the link text "703" reaches the same decoding as the number
    // 703.
    const int n = anchor.toInt(&ok, 10);
    return ok ? TreeClick(n) : tTreeClick{};
}

} // namespace ortolan
