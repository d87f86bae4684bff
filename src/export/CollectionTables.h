#pragma once

#include "ExportTexts.h"
#include "Table.h"

#include "collections/Analysis.h"
#include "collections/NameSearch.h"
#include "collections/SearchFor.h"

namespace ortolan {

// The search-for results: position, name, folder and file of each chart.
// Texts from files are kept from being read as spreadsheet formulas.
tTable SearchResultsTable(const std::vector<tSearchHit>& hits, const tExportTexts& texts);
// The file-name search results: name, folder and file of each chart, the
// search-for columns without the position.
tTable NameResultsTable(const std::vector<tNameHit>& hits, const tExportTexts& texts);

// The analysis table: one row per chosen body (0-20) and category with the
// count and the weighted sum; with several bodies, rows of their totals
// (body `totalLabel`) follow. `bodyNames` and `categoryNames` label them.
struct tAnalysisTableInput {
    const tAnalysisResult* result = nullptr;
    tAnalysisKind kind = tAnalysisKind::Signs;
    std::vector<int> bodies;
    QStringList bodyNames;      // by body 0-20
    QStringList categoryNames;  // in the order of the kind
    QString totalLabel;
};
tTable AnalysisTable(const tAnalysisTableInput& in, const tExportTexts& texts);

// Names of the categories of a kind: elements and qualities, signs,
// decanates ("Aries 1"), degrees ("0"-"29"), houses.
QStringList AnalysisCategoryNames(tAnalysisKind kind, const tExportTexts& texts, const QStringList& elementsAndQualities);

} // namespace ortolan
