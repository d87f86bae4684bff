/*
 * Provides the commands behind the search page's scans and the group dialog. The scan starters
 * check the ephemeris and the collection worker first, then hand the ephemeris to the scan.
 * tGroupCommands keeps one group of chart file paths, a browsing state below the data folder
 * (current folder, its sub-folders and its .aaf files), and the name of the group file last loaded
 * or saved. ReadDir must run before OpenDir or AddFiles, because those accept only names it has
 * listed. Import, export and the group file commands report through the model's dialogs.
 */
#include "CollectionCommands.h"

#include "ChartFileCommands.h"
#include "ProgramModel.h"

#include "batch/BirthImport.h"
#include "files/GroupExchange.h"
#include "core/ShownPath.h"

#include <QDir>
#include <QFileInfo>

namespace ortolan {

namespace {

// Refuses when the ephemeris cannot serve a command or a scan is already running; otherwise passes
// the present chart options and ephemeris folder to the collection worker.
bool PrepareScan(tProgramModel& model) {
    if (!model.Ephemeris().ForCommand() || model.Collections().Busy())
        return false;
    model.Collections().SetComputeSettings(model.Options().chart, model.Dirs().EphDirBytes);
    return true;
}

} // namespace

bool StartSearchForScan(tProgramModel& model, const tSearchTarget& target) {
    if (!PrepareScan(model) || !model.Collections().StartSearchFor(target))
        return false;
    // The ephemeris is taken only after the search has really started, so a refused start leaves
    // it free.
    model.Ephemeris().Take(tEphemerisOwner::tUse::CollectionScan);
    return true;
}

bool StartAnalysisScan(tProgramModel& model) {
    if (!PrepareScan(model) || !model.Collections().StartAnalysis())
        return false;
    // Counts kept from the last analysis arrive at once, without a worker.
    if (model.Collections().Busy())
        model.Ephemeris().Take(tEphemerisOwner::tUse::CollectionScan);
    return true;
}

// The found chart becomes active before the question, so AbortIfNotSaved asks about the chart
// being replaced. The path is read as given, with no file dialog.
bool LoadFoundChart(tProgramModel& model, tOneTwoCo chart, const QString& path) {
    model.SetActiveSlot(chart);
    tChartFileCommands files(model);
    if (files.AbortIfNotSaved(false))
        return false;
    return files.LoadHoroscope(path);
}

tGroupCommands::tGroupCommands(tProgramModel& model)
    : model_(model), group_(model.Dirs().DataDir), rootDir_(model.Dirs().DataDir) {}

void tGroupCommands::SetMembers(const QStringList& members, const QString& groupName) {
    group_.SetEntries(members);
    groupName_ = groupName;
}

void tGroupCommands::ReadDir(const QString& dir) {
    const QDir folder(dir);
    dirs_.clear();
    // cleanPath makes "dir/" and "dir" compare equal, so the root folder never gets a ".." entry.
    if (QDir::cleanPath(dir) != QDir::cleanPath(rootDir_))
        dirs_ << QStringLiteral("..");
    dirs_ << folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    files_ = folder.entryList({QStringLiteral("*.aaf")}, QDir::Files, QDir::Name);
    // currDir_ always ends in '/', so names can be appended to it directly.
    currDir_ = dir.endsWith(QLatin1Char('/')) ? dir : dir + "/";
}

void tGroupCommands::OpenDir(const QString& name) {
    if (name == QLatin1String("..")) {
        // Never above the data folder.
        const QString parent = currDir_.left(currDir_.lastIndexOf(QLatin1Char('/'), currDir_.size() - 2) + 1);
        ReadDir(parent.startsWith(rootDir_) ? parent : rootDir_);
        return;
    }
    // Only a sub-folder that ReadDir listed is entered; a name containing '/' cannot reach another
    // path.
    if (name.contains(QLatin1Char('/')) || !dirs_.contains(name))
        return;
    ReadDir(currDir_ + name + "/");
}

void tGroupCommands::AddFiles(const QStringList& names) {
    // Names not among the current folder's chart files are skipped; the rest are added with their
    // full paths.
    for (const QString& name : names)
        if (files_.contains(name))
            group_.Add(currDir_ + name);
}

bool tGroupCommands::NewGroup() {
    group_.Clear();
    groupName_.clear();
    // Marks the analysis as new, so results of the previous group are not reused.
    model_.Collections().SetNewAnalysis();
    return true;
}

// A path that does not exist needs no question; otherwise only a Yes allows the file to be
// replaced.
bool tGroupCommands::ConfirmReplace(const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    return model_.Dialogs().Confirm(path + " " + model_.Text(QStringLiteral("exists.")),
                                    model_.Text(QStringLiteral("Replace it?")), false) == tDialogs::Yes;
}

bool tGroupCommands::SaveGroup() {
    QString path = model_.Dialogs().ChooseSaveFile(model_.Text(QStringLiteral("gSave")), model_.Dirs().DataDir,
                                                   model_.Text(QStringLiteral("fOLG")) + "|*.olg", QString());
    // Load lists group files by their suffix: a name typed without it
    // gets it.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".olg"), Qt::CaseInsensitive))
        path += QStringLiteral(".olg");
    if (path.isEmpty() || !ConfirmReplace(path))
        return false;
    if (const QString error = WriteGroupFile(path, group_.Entries()); !error.isEmpty()) {
        model_.Dialogs().ShowError(path + ": " + error);
        return false;
    }
    // Returns false on every path, because saving leaves the members unchanged; only the group's
    // file name is updated.
    groupName_ = path;
    model_.Dialogs().ShowInfo(QFileInfo(path).fileName() + " " + model_.Text(QStringLiteral("saved")));
    return false;
}

bool IsGroupFileName(const QString& path) { return path.endsWith(QLatin1String(".olg"), Qt::CaseInsensitive); }

bool OpenGroupFile(tProgramModel& model, const QString& path) {
    QString reason;
    const auto entries = ReadGroupFile(path, &reason);
    if (!entries) {
        // The reader's reason is added on its own line only when it gives one.
        model.Dialogs().ShowError(model.Text(QStringLiteral("GroupUnreadable")) + "\n" + QDir::toNativeSeparators(path) +
                                  (reason.isEmpty() ? QString() : "\n" + reason));
        return false;
    }
    // Each of the three search tabs takes the same entries and path.
    for (const tSearchTab tab : {tSearchTab::Names, tSearchTab::SearchFor, tSearchTab::Analyze})
        model.Collections().ApplyGroupChoice(tab, *entries, path);
    return true;
}

bool tGroupCommands::LoadGroup() {
    const QString path = model_.Dialogs().ChooseOpenFile(model_.Text(QStringLiteral("gLoad")), rootDir_,
                                                         model_.Text(QStringLiteral("fOLG")) + "|*.olg");
    if (path.isEmpty())
        return false;
    // A missing file and an unreadable one both get the same "File not found" message.
    const auto entries = QFileInfo::exists(path) ? ReadGroupFile(path) : std::nullopt;
    if (!entries) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("File not found")));
        return false;
    }
    group_.SetEntries(*entries);
    groupName_ = path;
    model_.Collections().SetNewAnalysis();
    return true;
}

QString tGroupCommands::ImportReport(const tImportResult& result) const {
    // Where the charts went, and which of them under a new name; a long list
    // is cut so that the message stays on the screen.
    constexpr int kShownRenames = 12;
    QString text = CountText(model_.Lang(), result.charts, QStringLiteral("ImportsSaved"), QStringLiteral("ImportSaved")) +
                   "\n" + QDir::toNativeSeparators(result.targetDir);
    if (!result.renamed.isEmpty()) {
        text += "\n\n" + model_.Text(QStringLiteral("ImportRenamed"));
        // With 15 renames, 12 names are listed and then "… (3)".
        for (qsizetype i = 0; i < std::min<qsizetype>(result.renamed.size(), kShownRenames); ++i)
            text += "\n" + result.renamed[i];
        if (result.renamed.size() > kShownRenames)
            text += QStringLiteral("\n\u2026 (%1)").arg(result.renamed.size() - kShownRenames);
    }
    return text;
}

bool tGroupCommands::Import() {
    const QString path = model_.Dialogs().ChooseOpenFile(model_.Text(QStringLiteral("gImport")), rootDir_,
                                                         QStringLiteral("AAF + QCK + CSV|*.aaf;*.qck;*.csv"));
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path)) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("File not found")));
        return false;
    }
    // CSV birth data goes through a separate importer; .aaf and .qck files are imported as chart
    // collections into the group.
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return ImportBirthData(path);
    const tImportResult result = ImportChartCollection(path, group_);
    // Set whether or not the import failed, because charts imported before a failure are already
    // in the group.
    model_.Collections().SetNewAnalysis();
    // The error names the file or folder that failed; the charts imported
    // before it are counted only when there are some.
    if (!result.error.isEmpty())
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("ImportFailed")) + "\n" + result.error);
    if (result.error.isEmpty() || result.charts > 0)
        model_.Dialogs().ShowInfo(ImportReport(result));
    return result.charts > 0;
}

bool tGroupCommands::ImportBirthData(const QString& path) {
    // The atlas folder is passed so that the importer can place each record.
    const tBirthImportResult result = ImportBirthRecords(path, group_, model_.Dirs().AtlasDir);
    model_.Collections().SetNewAnalysis();
    // A bad header stops the import with no report of counts.
    if (!result.headerErrorKey.isEmpty()) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("ImportFailed")) + "\n" + path + ": " +
                                   model_.Text(result.headerErrorKey));
        return false;
    }
    if (!result.error.isEmpty())
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("ImportFailed")) + "\n" + result.error);
    // The log of rejected records: the first ones with their reasons, then how many more.
    constexpr size_t kShown = 20;
    if (!result.rejected.empty()) {
        QStringList log;
        // With 25 rejected records, the first 20 are listed with their reasons, followed by "…
        // +5".
        for (size_t i = 0; i < std::min(kShown, result.rejected.size()); ++i)
            log << QString::number(result.rejected[i].number) + ": " + model_.Text(result.rejected[i].reasonKey);
        if (result.rejected.size() > kShown)
            log << QStringLiteral("… +%1").arg(result.rejected.size() - kShown);
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("ImportRejected")) + " " +
                                   QString::number(result.rejected.size()) + "\n" + log.join('\n'));
    }
    if (result.error.isEmpty() || result.charts > 0)
        model_.Dialogs().ShowInfo(
            CountText(model_.Lang(), result.charts, QStringLiteral("ImportsSaved"), QStringLiteral("ImportSaved")));
    return result.charts > 0;
}

void tGroupCommands::Export() {
    QString path = model_.Dialogs().ChooseSaveFile(model_.Text(QStringLiteral("gExport")), model_.Dirs().DataDir,
                                                   QStringLiteral("AAF, Quick*Chart|*.aaf;*.qck"), QString());
    // The suffix chooses the format; without one the group is written as AAF.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".aaf"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".qck"), Qt::CaseInsensitive))
        path += QStringLiteral(".aaf");
    if (path.isEmpty() || !ConfirmReplace(path))
        return;
    const tExportResult r = ExportGroup(group_.Entries(), model_.Dirs().DataDir, path);
    if (!r.error.isEmpty()) {
        // The error names the member and why it could not be read.
        model_.Dialogs().ShowError(r.writeFailed ? path + ": " + r.error
                                                 : model_.Text(QStringLiteral("ExportMemberUnreadable")) + "\n" +
                                                       ShownPath(r.error));
        return;
    }
    model_.Dialogs().ShowInfo(QFileInfo(path).fileName() + " " + model_.Text(QStringLiteral("saved")) + "\n" +
                              CountText(model_.Lang(), r.charts, QStringLiteral("ExportCharts"),
                                        QStringLiteral("ExportChart")));
}

} // namespace ortolan
