#pragma once

#include "core/Planet.h"
#include "files/GroupFile.h"

#include <QString>
#include <QStringList>

namespace ortolan {

class tProgramModel;
struct tSearchTarget;

// Start search-for and the analysis of the search page. Charts without
// stored positions are computed with the program's present settings on the
// scan's worker, which owns the ephemeris until its end arrives;
// an ephemeris-view search is stopped first. False when nothing was started
// (another worker holds the ephemeris, or a scan runs).
bool StartSearchForScan(tProgramModel& model, const tSearchTarget& target);
bool StartAnalysisScan(tProgramModel& model);
struct tImportResult;

// Loads a chart found by a collection search into chart one or chart two:
// that chart becomes the active one; when it has unsaved changes the user
// may keep them and nothing is loaded. True when the chart was loaded.
bool LoadFoundChart(tProgramModel& model, tOneTwoCo chart, const QString& path);

// Whether a file name is a group file's (".olg", any letter case).
bool IsGroupFileName(const QString& path);
// Makes a group file named outside the group dialog (the command line, the
// desktop's file association) the source of every search tab. False, after
// saying so, when it cannot be read.
bool OpenGroupFile(tProgramModel& model, const QString& path);

// The group dialog's commands: the dialog's list of chart files, browsing
// below the data folder, the group file, import and export.
class tGroupCommands {
public:
    explicit tGroupCommands(tProgramModel& model);

    tGroup& Group() { return group_; }
    const QString& GroupName() const { return groupName_; }  // file last loaded or saved
    void SetMembers(const QStringList& members, const QString& groupName);

    // Browsing: the sub-folders (with ".." below the root) and chart files of
    // a folder, which becomes the current one.
    void ReadDir(const QString& dir);
    const QString& CurrDir() const { return currDir_; }
    const QStringList& Dirs() const { return dirs_; }
    const QStringList& Files() const { return files_; }
    void OpenDir(const QString& name);  // a sub-folder name or ".."
    void AddFiles(const QStringList& names);  // chart files of the current folder

    // The buttons; each returns true when the group changed.
    bool NewGroup();
    bool SaveGroup();
    bool LoadGroup();
    bool Import();
    void Export();

private:
    bool ConfirmReplace(const QString& path);
    // A CSV file of birth data: one chart file per record, rejected ones listed.
    bool ImportBirthData(const QString& path);
    QString ImportReport(const tImportResult& result) const;

    tProgramModel& model_;
    tGroup group_;
    QString groupName_;
    QString rootDir_, currDir_;
    QStringList dirs_, files_;
};

} // namespace ortolan
