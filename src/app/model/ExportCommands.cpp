/*
 * Turns the model's lists, chart positions, search and name results and analysis into files and
 * clipboard text. Each Export command first refuses when there is nothing to export, then asks
 * ChooseTarget for a path, builds the bytes and passes them to Write, which shows a failed write
 * as an error. The list export instead passes a tListExport job to the model's list-export worker,
 * and the file is written when that job ends. The Text methods build the same tables and join them
 * as tab-separated text, returning empty when HasList or the analysis check fails. Proposed file
 * names come from the chart's person, with characters that file names forbid replaced.
 */
#include "ExportCommands.h"

#include "ProgramModel.h"

#include "export/ChartTables.h"
#include "export/CollectionTables.h"
#include "export/ListTable.h"

#include "core/BodyDataFile.h"
#include "core/CommaText.h"
#include "core/SafeFile.h"

#include <QFileInfo>

namespace ortolan {

namespace {

// Builds the analysis table with translated category names: the seven element and mode keys are
// looked up through the model's texts, and the body names are split from the comma text of the
// analysis page's planet list.
tTable AnalysisTableOf(tProgramModel& model, const tExportTexts& texts, const tAnalysisChoice& choice) {
    QStringList elements;
    for (const char* key : {"Fire", "Earth", "Air", "Water", "Cardinal", "Fix", "Mutable"})
        elements << model.Text(QString::fromLatin1(key));
    tAnalysisTableInput in;
    in.result = &model.Collections().AnalysisResult();
    in.kind = choice.kind;
    in.bodies = choice.bodies;
    in.bodyNames = ParseCommaText(model.Text(QStringLiteral("list_analyze_planets.Items")));
    in.categoryNames = AnalysisCategoryNames(choice.kind, texts, elements);
    in.totalLabel = model.Text(QStringLiteral("ExportAll"));
    return AnalysisTable(in, texts);
}

QString FileNameOf(const QString& person, const QString& fallback) {
    QString name = person.trimmed();
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return name.isEmpty() ? fallback : name;
}

} // namespace

tExportTexts tExportCommands::Texts() const { return ExportTextsFor(model_.Lang(), model_.AngleNames()); }

bool tExportCommands::HasList(tOneTwoCo slot) const {
    const tSlotList& list = model_.Lists().List(slot);
    // A list counts only when no search holds the ephemeris, the list is valid and it has at least
    // one hit; ListText relies on this before building its table on the calling thread.
    return !model_.Ephemeris().Busy() && list.valid && !list.result.hits.empty();
}

QString tExportCommands::ChooseTarget(const QString& titleKey, const QString& filterKey, const QString& proposed) const {
    QString path = model_.Dialogs().ChooseSaveFile(model_.Text(titleKey), model_.Dirs().DataDir,
                                                   model_.Text(filterKey), proposed);
    if (path.isEmpty())
        return {};
    // A name typed without an ending takes the proposed name's ending, e.g. "mychart" with
    // "Ann.csv" proposed becomes "mychart.csv"; that suffix later also picks the format.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QFileInfo(proposed).suffix();
    // When the file exists, any answer other than Yes returns empty, exactly as a cancelled dialog
    // does.
    if (QFileInfo::exists(path) &&
        model_.Dialogs().Confirm(path + " " + model_.Text(QStringLiteral("exists.")),
                                 model_.Text(QStringLiteral("Replace it?")), false) != tDialogs::Yes)
        return {};
    return path;
}

bool tExportCommands::Write(const QString& path, const QByteArray& bytes) const {
    // WriteFileSafely returns an empty string on success; any other text is its error, shown
    // together with the path.
    if (const QString error = WriteFileSafely(path, bytes); !error.isEmpty()) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("ExportFailed")) + " " + path + "\n" + error);
        return false;
    }
    return true;
}

tListExport tExportCommands::ListExportOf(tOneTwoCo slot, const QString& suffix) const {
    tListExport job;
    job.list = model_.Lists().List(slot);
    job.suffix = suffix;
    job.texts = Texts();
    job.stamp = model_.CurrentMoment().toUTC();
    job.lang = model_.Lang();
    job.ctx = model_.TextContext();
    return job;
}

QByteArray tExportCommands::ListFile(tOneTwoCo slot, const QString& suffix) const {
    // The details use the ephemeris of this thread: no search runs (HasList).
    return ListExportBytes(ListExportOf(slot, suffix));
}

bool tExportCommands::ExportList(tOneTwoCo slot) {
    // When ForCommand fails, the command ends here without a message of its own.
    if (!model_.Ephemeris().ForCommand())
        return false;
    if (!HasList(slot)) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("ExportNothing")));
        return false;
    }
    // Slots one and co both name the file after chart one's person; only slot two uses chart
    // two's.
    const tOneTwoCo chart = slot == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one;
    const QString path = ChooseTarget(QStringLiteral("ExportListMenu"), QStringLiteral("ExportListFilter"),
                                      FileNameOf(model_.Slot(chart).input.person, QStringLiteral("list")) + ".ics");
    if (path.isEmpty())
        return false;
    // The chosen path's suffix picks the list format; the result only says whether the worker
    // started, since the file is written later.
    return model_.ListExport().Start(path, ListExportOf(slot, QFileInfo(path).suffix()));
}

QByteArray tExportCommands::PositionsFile(tOneTwoCo slot, const QString& suffix) const {
    const tSlotState& s = model_.Slot(slot);
    if (suffix.toLower() == QLatin1String("json")) {
        tPositionsJsonInput in;
        in.jdUt = s.chartData.julianDay;
        in.timeUnknown = s.chartData.timeUnknown;
        in.planets = &s.planets;
        // Ascendant and midheaven are read only when the vector holds an entry at kMidheavenPos;
        // otherwise the input keeps its defaults for both.
        if (int(s.planets.size()) > kMidheavenPos) {
            in.ascendant = s.planets[kAscendantPos].PlanetPos;
            in.midheaven = s.planets[kMidheavenPos].PlanetPos;
        }
        in.night = s.night;
        const QByteArray ephePath = model_.Dirs().EphDirBytes;
        // The lambda captures by reference, including `in` and the local ephePath, so it may be
        // called only during the PositionsJson call below.
        in.unavailable = [&](int code) { return UnavailableText(model_.Lang(), code, in.jdUt, ephePath); };
        return PositionsJson(in, Texts());
    }
    // Any suffix other than json, in any letter case, gives CSV.
    return CsvBytes(PositionsTable(s.planets, Texts()));
}

bool tExportCommands::ExportPositions(tOneTwoCo slot) {
    if (model_.Slot(slot).planets.empty()) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("ExportNothing")));
        return false;
    }
    const tOneTwoCo chart = slot == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one;
    const QString path = ChooseTarget(QStringLiteral("ExportPositionsMenu"), QStringLiteral("ExportTableFilter"),
                                      FileNameOf(model_.Slot(chart).input.person, QStringLiteral("chart")) + ".csv");
    if (path.isEmpty())
        return false;
    return Write(path, PositionsFile(slot, QFileInfo(path).suffix()));
}

bool tExportCommands::ExportSearchResults() {
    const auto& hits = model_.Collections().SearchResult().hits;
    if (hits.empty()) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("ExportNothing")));
        return false;
    }
    const QString path = ChooseTarget(QStringLiteral("ExportTableMenu"), QStringLiteral("ExportCsvFilter"),
                                      QStringLiteral("search.csv"));
    // A cancelled dialog returns false before anything is built or written.
    return !path.isEmpty() && Write(path, CsvBytes(SearchResultsTable(hits, Texts())));
}

bool tExportCommands::ExportNameResults() {
    const auto& hits = model_.Collections().NameHits();
    if (hits.empty()) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("ExportNothing")));
        return false;
    }
    const QString path = ChooseTarget(QStringLiteral("ExportTableMenu"), QStringLiteral("ExportCsvFilter"),
                                      QStringLiteral("charts.csv"));
    return !path.isEmpty() && Write(path, CsvBytes(NameResultsTable(hits, Texts())));
}

bool tExportCommands::ExportAnalysis(const tAnalysisChoice& choice) {
    // Nothing is exported when the analysis counted no charts or no body is chosen; AnalysisText
    // applies the same test and returns empty.
    if (model_.Collections().AnalysisResult().charts == 0 || choice.bodies.empty()) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("ExportNothing")));
        return false;
    }
    const QString path = ChooseTarget(QStringLiteral("ExportTableMenu"), QStringLiteral("ExportCsvFilter"),
                                      QStringLiteral("analysis.csv"));
    return !path.isEmpty() && Write(path, CsvBytes(AnalysisTableOf(model_, Texts(), choice)));
}

QString tExportCommands::ListText(tOneTwoCo slot, const std::vector<int>& rows) const {
    if (!HasList(slot))
        return {};
    return TabText(ListTable(model_.Lists().List(slot), Texts(), rows));
}

QString tExportCommands::PositionsText(tOneTwoCo slot) const {
    return TabText(PositionsTable(model_.Slot(slot).planets, Texts()));
}

QString tExportCommands::SearchResultsText() const {
    return TabText(SearchResultsTable(model_.Collections().SearchResult().hits, Texts()));
}

QString tExportCommands::NameResultsText() const {
    return TabText(NameResultsTable(model_.Collections().NameHits(), Texts()));
}

QString tExportCommands::AnalysisText(const tAnalysisChoice& choice) const {
    if (model_.Collections().AnalysisResult().charts == 0 || choice.bodies.empty())
        return {};
    return TabText(AnalysisTableOf(model_, Texts(), choice));
}

} // namespace ortolan
