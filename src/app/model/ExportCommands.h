#pragma once

#include "collections/Analysis.h"
#include "core/Planet.h"
#include "export/ExportTexts.h"
#include "export/ListExport.h"

#include <QString>

#include <vector>

namespace ortolan {

class tProgramModel;

// What the analysis page shows: the kind of table and the bodies (0-20).
struct tAnalysisChoice {
    tAnalysisKind kind = tAnalysisKind::Signs;
    std::vector<int> bodies;
};

// Results that leave the program: a slot's list as a calendar, CSV or JSON,
// the chart's positions, the search results and the analysis table as
// files (through the file dialog and the safe-write path) and as
// tab-separated text for the clipboard.
class tExportCommands {
public:
    explicit tExportCommands(tProgramModel& model) : model_(model) {}

    // File → Export list…: the format follows the file's ending (.ics, .csv,
    // .json; .ics when it has none). The file is made on a worker and
    // written when it ends (ListExport()'s ExportFinished); false when no
    // export started (busy, nothing to export, the dialog cancelled).
    bool ExportList(tOneTwoCo slot);
    // File → Export positions…: .csv or .json.
    bool ExportPositions(tOneTwoCo slot);
    bool ExportSearchResults();
    bool ExportNameResults();
    bool ExportAnalysis(const tAnalysisChoice& choice);

    // The bytes of each export (also what the command line writes); a
    // calendar's details use the ephemeris of the calling thread.
    QByteArray ListFile(tOneTwoCo slot, const QString& suffix) const;
    // What an export of the slot's list reads, copied for a worker.
    tListExport ListExportOf(tOneTwoCo slot, const QString& suffix) const;
    QByteArray PositionsFile(tOneTwoCo slot, const QString& suffix) const;

    // Tab-separated text with a header; `rows` picks list lines (all when empty).
    QString ListText(tOneTwoCo slot, const std::vector<int>& rows) const;
    QString PositionsText(tOneTwoCo slot) const;
    QString SearchResultsText() const;
    QString NameResultsText() const;
    QString AnalysisText(const tAnalysisChoice& choice) const;

    tExportTexts Texts() const;

private:
    // The file dialog and the overwrite question; empty when cancelled.
    QString ChooseTarget(const QString& titleKey, const QString& filterKey, const QString& proposed) const;
    bool Write(const QString& path, const QByteArray& bytes) const;
    bool HasList(tOneTwoCo slot) const;

    tProgramModel& model_;
};

} // namespace ortolan
