#pragma once

#include "core/Planet.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ortolan {

// One point of a lot's formula: a body or angle code (AC 101, MC 110, and
// DC 107, IC 104 as the opposite points), or another lot by its English name.
struct tLotTerm {
    int bodyCode = -1;
    QString lot;
};

// One row of the lot table: Lot = A + B - C by day; a lot that reverses by
// night swaps B and C in a night chart.
struct tLotDefinition {
    QString nameEn, nameDe;
    tLotTerm a, b, c;
    bool reversesByNight = false;
    QString source;       // where the formula comes from
};

// The default table: the seven Hermetic lots in Paulus' formulas, and
// Marriage, Father and Mother, each with its source.
const std::vector<tLotDefinition>& DefaultLots();

// Reads one table line "English; German; A + B - C; night|day; source";
// std::nullopt with the reason in error for a line that breaks the form.
std::optional<tLotDefinition> ParseLotLine(const QString& line, QString* error);

// The lot table a user keeps in a text file: lines in the form above, empty
// lines and lines starting with '#' skipped. Each bad line gives one error
// "line N: reason"; a file that cannot be read gives one error.
struct tLotFile {
    std::vector<tLotDefinition> lots;
    QStringList errors;
};
tLotFile ReadLotFile(const QString& path);

// The default table with the user's lots added; a user lot with the name of
// a default one replaces it. Terms naming an unknown lot, and lots that
// depend on themselves, are dropped with an error.
std::vector<tLotDefinition> MergedLotTable(const std::vector<tLotDefinition>& userLots, QStringList* errors);

// The table in use: the defaults merged with the user's file when it exists
// (a missing file is no error). Errors of the file and of the merge go to
// errors.
std::vector<tLotDefinition> LotTableOf(const QString& userFile, QStringList* errors);

// The formula as text: "AC + Mo - So", swapped where reversed.
QString LotFormulaText(const tLotDefinition& lot, bool reversed);

// One computed lot of a chart.
struct tLot {
    QString nameEn, nameDe;
    double lon = 0.0;     // ecliptic longitude, degrees [0, 360)
    bool reversed = false;  // the night formula was used
    QString formula;      // as applied
    QString source;
};

// The lots of a chart list (19 bodies, then cusps 1-12) in table order. day
// is the chart's sect (IsDayChart). A lot whose points the chart lacks (a
// body without ephemeris data) is left out.
std::vector<tLot> ComputeLots(const std::vector<tLotDefinition>& table, const tChartList& chart, bool day);

} // namespace ortolan
