/*
 * Parses a body-and-sign or body-and-house target and tests quick charts against it. Matching
 * charts from a scan are collected with their position text and sorted by that text.
 */
#include "SearchFor.h"

#include "core/ZodiacText.h"

#include <algorithm>

namespace ortolan {

namespace {
constexpr const char* kTargetSigns[12] = {"ar", "ta", "ge", "cn", "le", "vi", "li", "sc", "sg", "cp", "aq", "pi"};
}

std::optional<tSearchTarget> ParseSearchTarget(const QString& bodyCode, const QString& target) {
    tSearchTarget t;
    t.body = CollectionBodyOfCode(bodyCode);
    if (t.body < 0)
        return std::nullopt;
    const QString lower = target.toLower();
    // Sign codes are tried first, so a house target is parsed only when no sign matched.
    for (int s = 0; s < 12; ++s)
        if (lower == QLatin1String(kTargetSigns[s]))
            t.sign = s;
    if (t.sign >= 0)
        return t;
    bool ok = false;
    // Only the form "h" plus two digits is accepted: "h05" gives house 5, while "h5" or "h005"
    // fail.
    if (lower.size() == 3 && lower.startsWith(QLatin1Char('h')))
        t.house = lower.mid(1).toInt(&ok);
    if (!ok || t.house < 1 || t.house > 12)
        return std::nullopt;
    return t;
}

std::optional<QString> MatchSearchFor(const tQuickChart& chart, const tSearchTarget& target) {
    const std::vector<tBodyToken> tokens = ParseBodyTokens(chart.bodies);
    const auto token = FindBodyToken(tokens, target.body);
    if (!token)
        return std::nullopt;
    const tStoredPosition& p = token->position;
    if (target.sign >= 0) {
        if (p.sign != target.sign)
            return std::nullopt;
    } else if (HouseOfLongitude(p.Longitude(), ReadCusps(chart.houses, tokens)) != target.house) {
        return std::nullopt;
    }
    return QStringLiteral("%1 %2 %3").arg(p.degrees, 2).arg(SignCode(p.sign)).arg(p.minutes, 2, 10, QLatin1Char('0'));
}

tSearchForResult SearchFor(const std::vector<tChartFileRef>& files, const tSearchTarget& target,
                           const tScanControl& control) {
    tSearchForResult result;
    result.report = ScanChartFiles(files, control, [&](const tChartFileRef& file, const tQuickChart& chart) {
        if (const auto pos = MatchSearchFor(chart, target))
            result.hits.push_back({*pos, file.name.left(std::max<qsizetype>(0, file.name.size() - 4)), file.dir,
                                   file.path});
    });
    // The text begins with space-padded degrees, so " 5 le 12" sorts before "10 ar 03". Sorting is
    // by degrees, then sign code, then minutes; equal texts keep scan order.
    std::stable_sort(result.hits.begin(), result.hits.end(),
                     [](const tSearchHit& a, const tSearchHit& b) { return a.pos < b.pos; });
    return result;
}

} // namespace ortolan
