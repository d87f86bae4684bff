/*
 * Keeps a fixed table of extra bodies with their short codes and a hypothetical flag, looks
 * entries up by code or by short code, and computes requested bodies into a list of their own.
 */
#include "ExtraBodies.h"

#include "core/ChartCalculator.h"

namespace ortolan {

const std::vector<tExtraBody>& ExtraBodies() {
    // Built once on the first call; the lookups below scan it in order and return the first match.
    static const std::vector<tExtraBody> bodies{
        {18, "Pa", false}, {19, "Jn", false}, {20, "Vs", false}, {40, "Cu", true},
        {41, "Ha", true},  {42, "Ze", true},  {43, "Kr", true},  {44, "Ap", true},
        {45, "Ad", true},  {46, "Vu", true},  {47, "Po", true}};
    return bodies;
}

std::optional<int> ExtraBodyCode(const QString& shortCode) {
    // Surrounding whitespace is ignored as well as case, so " pa " gives 18.
    for (const tExtraBody& b : ExtraBodies())
        if (shortCode.trimmed().compare(QLatin1String(b.shortCode), Qt::CaseInsensitive) == 0)
            return b.code;
    return std::nullopt;
}

bool IsHypotheticalBody(int bodyCode) {
    for (const tExtraBody& b : ExtraBodies())
        if (b.code == bodyCode)
            return b.hypothetical;
    return false;
}

QString ExtraBodyShortCode(int bodyCode) {
    for (const tExtraBody& b : ExtraBodies())
        if (b.code == bodyCode)
            return QLatin1String(b.shortCode);
    return {};
}

tChartList ComputeExtraBodies(const std::vector<int>& codes, double jdUt, int flags, double obliquity) {
    tChartList list;
    // Numbering starts at 200 for each call, so two calls give overlapping OrderNo values.
    int order = 200;
    for (int c : codes) {
        tPlanet p = ComputeBody(jdUt, c, flags, obliquity);
        p.OrderNo = order++;
        list.push_back(p);
    }
    return list;
}

} // namespace ortolan
