/*
 * Builds export tables for the collection searches and the analysis. Text cells taken from files
 * pass through SpreadsheetSafe; the analysis rows come from BodyValues and CategoryTotals of one
 * result, labelled by names such as AnalysisCategoryNames gives for the same kind.
 */
#include "CollectionTables.h"

#include <set>

namespace ortolan {

tTable SearchResultsTable(const std::vector<tSearchHit>& hits, const tExportTexts& t) {
    tTable table;
    table.header = t.searchColumns;
    table.rows.reserve(hits.size());
    for (const tSearchHit& h : hits) {
        QString dir = h.dir;
        // Only one trailing slash is removed, so "charts/" becomes "charts"; the position cell is
        // taken as is.
        if (dir.endsWith(QLatin1Char('/')))
            dir.chop(1);
        table.rows.push_back({h.pos, SpreadsheetSafe(h.name), SpreadsheetSafe(dir), SpreadsheetSafe(h.path)});
    }
    return table;
}

tTable NameResultsTable(const std::vector<tNameHit>& hits, const tExportTexts& t) {
    tTable table;
    // Drops the first header column, the position, to match the three cells per row.
    table.header = t.searchColumns.mid(1);
    table.rows.reserve(hits.size());
    for (const tNameHit& h : hits)
        table.rows.push_back({SpreadsheetSafe(h.name), SpreadsheetSafe(h.dir), SpreadsheetSafe(h.path)});
    return table;
}

tTable AnalysisTable(const tAnalysisTableInput& in, const tExportTexts& t) {
    tTable table;
    table.header = t.analysisColumns;
    // Appends one row per entry of counts, so weighted must be at least as long. Missing labels
    // fall back to the index number.
    const auto add = [&](const QString& label, const std::vector<std::int64_t>& counts,
                         const std::vector<std::int64_t>& weighted) {
        for (size_t c = 0; c < counts.size(); ++c)
            table.rows.push_back({label, in.categoryNames.value(int(c), QString::number(c)), QString::number(counts[c]),
                                  QString::number(weighted[c])});
    };
    for (int body : in.bodies)
        add(in.bodyNames.value(body, QString::number(body)), BodyValues(*in.result, in.kind, body, false),
            BodyValues(*in.result, in.kind, body, true));
    // The set drops repeated bodies, so a body chosen twice counts once in the totals.
    if (in.bodies.size() > 1) {
        const std::set<int> all(in.bodies.begin(), in.bodies.end());
        add(in.totalLabel, CategoryTotals(*in.result, in.kind, all, false), CategoryTotals(*in.result, in.kind, all, true));
    }
    return table;
}

QStringList AnalysisCategoryNames(tAnalysisKind kind, const tExportTexts& t, const QStringList& elementsAndQualities) {
    QStringList names;
    switch (kind) {
    case tAnalysisKind::ElementsAndQualities: return elementsAndQualities;
    case tAnalysisKind::Signs: return t.signs.mid(0, 12);
    case tAnalysisKind::Decanates:
        for (int d = 0; d < 36; ++d)
            names << t.signs.value(d / 3) + QLatin1Char(' ') + QString::number(d % 3 + 1);
        return names;
    case tAnalysisKind::Degrees:
        for (int d = 0; d < 30; ++d)
            names << QString::number(d);
        return names;
    case tAnalysisKind::Houses:
        for (int h = 1; h <= 12; ++h)
            names << t.house.arg(h);
        return names;
    }
    // Reached only for a kind the switch does not list, giving an empty list.
    return names;
}

} // namespace ortolan
