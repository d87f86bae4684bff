/*
 * Tests the search-page collections model and the dialogs and page built on it, against a tree of
 * 450 generated chart files and one two-chart file written once into a temporary data folder. Each
 * test builds its own program model over a fixed clock and a recording dialogs object; queued file
 * answers and preset confirmation answers stand in for the user, and the recorded errors and infos
 * are compared afterwards. Analyses and searches run on a worker, so tests wait on the finished
 * signals before reading results. The tests rely on initTestCase having filled the data folder
 * first.
 */
#include "ProgramFolder.h"

#include "app/Captions.h"
#include "app/GroupDialog.h"
#include "app/SearchPage.h"
#include "app/model/CollectionCommands.h"
#include "app/model/ProgramModel.h"

#include "core/Clock.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace ortolan;

namespace {

// Builds one chart file's bytes around fixed birth and house data, splicing in the name and the
// Sun and Mars position fields; appending two results, as two.aaf does, gives a file holding two
// charts.
QByteArray Chart(const QString& name, const char* sun, const char* mars) {
    return ("#: Created by Ortolan 4\r\n#A93:" + name + ",*,m,12.3.1950,14:30,Berlin,D\r\n").toUtf8() +
           "#B93:*,52n31,13e24,1he00,0\r\n#LPOS:So" + sun + ",Mo01ar00:00,Ma" + mars +
           "\r\n#LPOS:AC00ar00:00,MC00cp00:00\r\n#HPOS:PL,\r\n*,00ta00:00,00ge00:00,\r\n*,00aq00:00,00pi00:00\r\n";
}

// Creates the parent folders first so nested paths such as tree/f1/ can be written directly; the
// import tests rely on a second Write to an existing path replacing its content.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace

// The search page's model: sources, name search, search-for and analysis on
// a worker, reuse of the counts, loading a found chart, the group commands.
class CollectionsTest : public QObject {
    Q_OBJECT

private:
    // A fixed clock keeps anything the model derives from the current time identical on every run.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};
    // Removed with the test object after the last test, taking the data folder and the import and
    // export files with it.
    QTemporaryDir dir_;
    // Ends in a slash, so the paths below are formed by plain concatenation.
    QString data_;

    // The English locale is what lets the tests compare captions such as "Folder", "Signs" and the
    // import messages literally; the data folder must be set after Initialise so it points the
    // collections at the generated tree.
    void Init(tProgramModel& model) {
        model.Initialise(BuildProgramDir(), QLocale(QLocale::English, QLocale::UnitedKingdom));
        model.Collections().SetDataDir(data_);
    }

private slots:
    void initTestCase() {
        // Chart i goes to folder f(i mod 3) with a zero-padded file number but an unpadded person
        // name: i = 2 gives "tree/f2/Chart 002.aaf" for person "Chart 2". The 150 charts with i
        // mod 3 = 0, all in f0, get the Taurus Sun and the other 300 get Aries; odd i get Mars
        // "05le12:00", so Chart 001 in f1 has Mars in Leo.
        data_ = dir_.path() + "/data/";
        // 450 charts: Suns in Aries and Taurus, Mars in Leo or Virgo.
        for (int i = 0; i < 450; ++i)
            Write(data_ + QStringLiteral("tree/f%1/Chart %2.aaf").arg(i % 3).arg(i, 3, 10, QLatin1Char('0')),
                  Chart(QStringLiteral("Chart %1").arg(i), i % 3 == 0 ? "10ta00:00" : "10ar00:00",
                        i % 2 ? "05le12:00" : "10vi00:00"));
        // Holds two charts whose names contain no "chart", so the name search leaves them out.
        Write(data_ + "tree/two.aaf", Chart("A", "01ar00:00", "01le00:00") + Chart("B", "01ar00:00", "01le00:00"));
    }

    // NewAnalysis answers whether the next StartAnalysis has to scan; the scan counter shows
    // whether the kept counts were reused.
    void analysisReusesItsCountsUntilTheSourceChanges() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCollectionsModel& c = model.Collections();
        QSignalSpy finished(&c, &tCollectionsModel::AnalysisFinished);
        QSignalSpy progress(&c, &tCollectionsModel::ScanProgress);
        c.SetSearchDir(tSearchTab::Analyze, data_ + "tree/");
        QVERIFY(c.NewAnalysis());
        QVERIFY(c.StartAnalysis());
        // Busy straight after the start shows the scan runs asynchronously rather than inside
        // StartAnalysis.
        QVERIFY(c.Busy());
        QVERIFY(finished.wait(20000));
        QCOMPARE(c.AnalysisResult().charts, 450);
        QVERIFY(progress.count() > 1);  // delivered while the worker ran
        QVERIFY(!c.NewAnalysis());
        // Index 0 is Aries and 1 Taurus: 300 charts with i mod 3 ≠ 0 against 150 with i mod 3 = 0.
        const auto suns = CategoryTotals(c.AnalysisResult(), tAnalysisKind::Signs, {0}, false);
        QCOMPARE(suns[0], std::int64_t(300));
        QCOMPARE(suns[1], std::int64_t(150));

        // Same source: the kept counts, no new scan.
        QVERIFY(c.StartAnalysis());
        // No wait here: with unchanged source the finished signal comes during StartAnalysis
        // itself.
        QCOMPARE(finished.count(), 2);
        QCOMPARE(c.AnalysisScans(), 1);
        // Another source text: read again.
        c.SetSearchDir(tSearchTab::Analyze, data_ + "tree/f0/");
        QVERIFY(c.NewAnalysis());
        QVERIFY(c.StartAnalysis());
        QVERIFY(finished.wait(20000));
        QCOMPARE(c.AnalysisScans(), 2);
        // Only f0's 150 Taurus charts are read.
        QCOMPARE(c.AnalysisResult().charts, 150);
        // A group chosen for the analysis starts afresh too.
        c.ApplyGroupChoice(tSearchTab::Analyze, {"tree/f1/Chart 001.aaf"}, data_ + "family.olg");
        // A group source is shown as "Group" plus the group file's base name, here family.
        QCOMPARE(c.Frame(tSearchTab::Analyze).searchDir, QStringLiteral("Group family"));
        QVERIFY(c.NewAnalysis());
        QVERIFY(dialogs.errors.isEmpty());
    }

    // The first argument of AnalysisFinished is true for a cancelled run; such a run leaves
    // nothing to reuse, so NewAnalysis stays true and the model is idle afterwards.
    void cancelledAnalysisIsNotKept() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCollectionsModel& c = model.Collections();
        QSignalSpy finished(&c, &tCollectionsModel::AnalysisFinished);
        c.SetSearchDir(tSearchTab::Analyze, data_ + "tree/");
        QVERIFY(c.StartAnalysis());
        c.Cancel();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(c.NewAnalysis());
        QVERIFY(!c.Busy());
    }

    void searchForReportsMissingGroupMembersOneByOne() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCollectionsModel& c = model.Collections();
        // Relative members resolve against the data folder, which is why the errors below name
        // data_ + "gone.aaf"; the absolute member is taken as it is. Missing members produce one
        // error each, in member order, and the search goes on.
        c.ApplyGroupChoice(tSearchTab::SearchFor,
                           {"tree/f1/Chart 001.aaf", "gone.aaf", data_ + "tree/f0/Chart 000.aaf", "tree/two.aaf",
                            "also gone.aaf"},
                           data_ + "g.olg");
        QSignalSpy finished(&c, &tCollectionsModel::SearchForFinished);
        QVERIFY(c.StartSearchFor(*ParseSearchTarget(QStringLiteral("Ma"), QStringLiteral("le"))));
        // Refused because the first search is still running on the worker.
        QVERIFY(!c.StartSearchFor(*ParseSearchTarget(QStringLiteral("Ma"), QStringLiteral("le"))));  // one at a time
        QVERIFY(finished.wait(20000));
        QCOMPARE(dialogs.errors, (QStringList{"File not found: " + data_ + "gone.aaf",
                                              "File not found: " + data_ + "also gone.aaf"}));
        const auto& hits = c.SearchResult().hits;
        QCOMPARE(int(hits.size()), 1);
        // The stored "05le12:00" of Chart 001 is shown as degree, sign and minutes; Chart 000 with
        // its Virgo Mars gives no hit.
        QCOMPARE(hits[0].pos, QStringLiteral(" 5 le 12"));
        QCOMPARE(hits[0].name, QStringLiteral("Chart 001"));
        QCOMPARE(hits[0].dir, QStringLiteral("tree/f1/"));
        // An emptied group returns the source to the data folder.
        c.ApplyGroupChoice(tSearchTab::SearchFor, {}, QString());
        QCOMPARE(c.Frame(tSearchTab::SearchFor).searchDir, data_);
        QCOMPARE(c.ExplorerFolder(tSearchTab::SearchFor), data_);
    }

    void foundChartLoadsAfterTheUnsavedChangesQuestion() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        // Making slot two current and marking it unsaved is what makes loading into it ask about
        // the unsaved changes first.
        model.Now(tOneTwoCo::two);
        model.SetSaveMarks(tOneTwoCo::two, true);
        const QString path = data_ + "tree/f2/Chart 002.aaf";
        dialogs.answer = tDialogs::Cancel;
        // Cancel at the question aborts the load and leaves the slot's person unchanged.
        QVERIFY(!LoadFoundChart(model, tOneTwoCo::two, path));
        QVERIFY(model.Slot(tOneTwoCo::two).input.person != QStringLiteral("Chart 2"));
        QCOMPARE(dialogs.confirmations.size(), 1);
        dialogs.answer = tDialogs::No;
        // No discards the changes and loads: slot two becomes active and, holding a freshly loaded
        // chart, shows no save mark.
        QVERIFY(LoadFoundChart(model, tOneTwoCo::two, path));
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, QStringLiteral("Chart 2"));
        QCOMPARE(model.ActiveSlot(), tOneTwoCo::two);
        QVERIFY(!model.Slot(tOneTwoCo::two).saveVisible);
    }

    void groupCommandsBrowseBuildSaveImportAndExport() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tGroupCommands g(model);
        // At the data folder itself the browser offers no ".." entry.
        g.ReadDir(model.Dirs().DataDir);
        QVERIFY(!g.Dirs().contains(QStringLiteral("..")));
        QDir().mkpath(model.Dirs().DataDir + "sub");
        Write(model.Dirs().DataDir + "sub/Doe.aaf", Chart("Doe", "01ar00:00", "01le00:00"));
        g.ReadDir(model.Dirs().DataDir);
        g.OpenDir(QStringLiteral("sub"));
        QCOMPARE(g.Dirs().first(), QStringLiteral(".."));
        QCOMPARE(g.Files(), QStringList{"Doe.aaf"});
        // The duplicate and the path leading out of the current folder add nothing; the kept
        // member is stored relative to the data folder.
        g.AddFiles({QStringLiteral("Doe.aaf"), QStringLiteral("Doe.aaf"), QStringLiteral("../x.aaf")});
        QCOMPARE(g.Group().Entries(), QStringList{"sub/Doe.aaf"});
        g.OpenDir(QStringLiteral(".."));
        // The second ".." is ignored once the data folder is reached.
        g.OpenDir(QStringLiteral(".."));  // never above the data folder
        QCOMPARE(g.CurrDir(), model.Dirs().DataDir);

        const QString olg = dir_.filePath(QStringLiteral("mine.olg"));
        // Each queued name answers the next save dialog in turn.
        dialogs.saveFiles << olg;
        g.SaveGroup();
        QVERIFY(QFile::exists(olg));
        QCOMPARE(dialogs.infos.last(), QStringLiteral("mine.olg was saved."));
        // Replacing it needs a yes.
        dialogs.saveFiles << olg;
        dialogs.answer = tDialogs::No;
        // This member lives only in memory: the refused replacement keeps the file as first saved,
        // so loading it below gives back just sub/Doe.aaf.
        g.Group().Add(model.Dirs().DataDir + "other.aaf");
        g.SaveGroup();
        QCOMPARE(dialogs.confirmations.size(), 1);
        dialogs.openFiles << olg;
        QVERIFY(g.LoadGroup());
        QCOMPARE(g.Group().Entries(), QStringList{"sub/Doe.aaf"});
        QCOMPARE(g.GroupName(), olg);

        // Export to Quick*Chart, import it again.
        const QString qck = dir_.filePath(QStringLiteral("out.qck"));
        dialogs.saveFiles << qck;
        g.Export();
        QVERIFY(QFile::exists(qck));
        // Gives the analysis a source so the import runs while a scan would be due.
        model.Collections().SetSearchDir(tSearchTab::Analyze, QStringLiteral("x"));
        QVERIFY(model.Collections().NewAnalysis());
        dialogs.openFiles << qck;
        QVERIFY(g.Import());
        // The import writes its charts into a new folder named after the imported file, next to
        // it, and adds them to the group by full path.
        QCOMPARE(dialogs.infos.last(), QStringLiteral("1 chart imported and saved.\n") +
                                           QDir::toNativeSeparators(dir_.filePath(QStringLiteral("out/"))));
        QVERIFY(g.Group().Entries().contains(dir_.filePath(QStringLiteral("out/Doe.aaf"))));
        // Imported again, it replaces nothing: a free name, and the message says which.
        const QByteArray first = [&] {
            QFile f(dir_.filePath(QStringLiteral("out/Doe.aaf")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Overwriting the imported chart checks that a second import of the same file renames its
        // chart instead of replacing the user's edit.
        Write(dir_.filePath(QStringLiteral("out/Doe.aaf")), "edited by the user");
        dialogs.openFiles << qck;
        QVERIFY(g.Import());
        // The message ends with the renaming text and one "old -> new" line for each renamed
        // chart.
        QVERIFY2(dialogs.infos.last().startsWith(QStringLiteral("1 chart imported and saved.")) &&
                     dialogs.infos.last().endsWith(model.Text(QStringLiteral("ImportRenamed")) + "\nDoe.aaf -> Doe (2).aaf"),
                 qPrintable(dialogs.infos.last()));
        QFile kept(dir_.filePath(QStringLiteral("out/Doe.aaf")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("edited by the user"));
        QFile again(dir_.filePath(QStringLiteral("out/Doe (2).aaf")));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), first);
        QVERIFY(g.Group().Entries().contains(dir_.filePath(QStringLiteral("out/Doe (2).aaf"))));
        dialogs.openFiles << dir_.filePath(QStringLiteral("none.qck"));
        // A missing import file fails with an error and no info.
        QVERIFY(!g.Import());
        QCOMPARE(dialogs.errors.last(), QStringLiteral("File not found"));
    }

    // Names typed without their suffix get it, so that Load lists the group
    // and the export has a format; a failed import says so and counts no
    // charts; the dialog names its folder and, opened again, its group file.
    void groupFilesKeepTheirNamesAndFailuresAreSaid() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        QTemporaryDir out;
        tGroupCommands g(model);
        Write(model.Dirs().DataDir + "named/Doe.aaf", Chart("Doe", "01ar00:00", "01le00:00"));
        g.Group().Add(model.Dirs().DataDir + "named/Doe.aaf");
        // The name lacks ".olg"; SaveGroup adds it, and the group name becomes the full path with
        // the suffix.
        dialogs.saveFiles << out.filePath(QStringLiteral("family"));
        g.SaveGroup();
        QCOMPARE(QDir(out.path()).entryList({QStringLiteral("*.olg")}), QStringList{"family.olg"});
        QCOMPARE(g.GroupName(), out.filePath(QStringLiteral("family.olg")));

        dialogs.saveFiles << out.filePath(QStringLiteral("all"));
        // Without a suffix the export writes the .aaf format.
        g.Export();
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("all.aaf"))));
        // The last filter is split as description|patterns, the patterns separated by semicolons.
        const QStringList filter = dialogs.fileFilters.last().split(QLatin1Char('|'));
        QCOMPARE(filter.size(), 2);
        QCOMPARE(filter[1].split(QLatin1Char(';')), (QStringList{"*.aaf", "*.qck"}));

        // The folder the import would make is taken by a file.
        QVERIFY(QFile::copy(out.filePath(QStringLiteral("all.aaf")), out.filePath(QStringLiteral("blocked.aaf"))));
        // A plain file named "blocked" stands where importing blocked.aaf would create its
        // "blocked/" folder.
        Write(out.filePath(QStringLiteral("blocked")), "not a folder");
        const int infos = dialogs.infos.size();
        dialogs.openFiles << out.filePath(QStringLiteral("blocked.aaf"));
        QVERIFY(!g.Import());
        QCOMPARE(dialogs.errors.last(),
                 model.Text(QStringLiteral("ImportFailed")) + "\n" + out.filePath(QStringLiteral("blocked/")));
        // The failed import adds no success info, so no charts are reported as imported.
        QCOMPARE(dialogs.infos.size(), infos);

        // The search page keeps the group file with its members.
        model.Collections().ApplyGroupChoice(tSearchTab::Names, g.Group().Entries(), g.GroupName());
        const tSourceFrame& frame = model.Collections().Frame(tSearchTab::Names);
        QCOMPARE(frame.groupFile, g.GroupName());
        // Opened on the frame's members and file, the dialog shows the group file's name and the
        // data folder it browses.
        TGroupDialog dialog(model, frame.group, frame.groupFile);
        QCOMPARE(dialog.GroupName(), g.GroupName());
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("GroupFileName"))->text().contains(QStringLiteral("family.olg")));
        const QString folder = dialog.findChild<QLabel*>(QStringLiteral("GroupFolder"))->text();
        QVERIFY2(folder.startsWith(model.Text(QStringLiteral("GroupFolder"))) &&
                     folder.endsWith(QDir(model.Dirs().DataDir).dirName()),
                 qPrintable(folder));
    }

    // Another language empties the result grids: their load texts were the
    // old language's. A group reference takes the new word for "Group".
    void languageChangeEmptiesTheResultGrids() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCaptions captions(model);
        TSearchPage page(model, captions);
        captions.Translate();
        // A name search first fills the results grid so that emptying it can be seen after the
        // language change.
        model.Collections().SetSearchDir(tSearchTab::Names, data_ + "tree/");
        page.findChild<QLineEdit*>(QStringLiteral("IncSearchEdit"))->setText(QStringLiteral("chart"));
        page.IncSearchEditClick();
        auto* grid = page.findChild<QTableWidget*>(QStringLiteral("gIncSearchResults"));
        QVERIFY(grid->rowCount() > 1);
        // A group whose file is /x/family.olg is labelled "Group family" in English.
        model.Collections().ApplyGroupChoice(tSearchTab::SearchFor, {QStringLiteral("a.aaf")},
                                             QStringLiteral("/x/family.olg"));
        QCOMPARE(model.Collections().Frame(tSearchTab::SearchFor).searchDir, QStringLiteral("Group family"));
        int german = -1;
        // The index of the German entry is looked up by its suffix, so the test does not depend on
        // the order of the language list.
        for (int i = 0; i < int(model.Languages().size()); ++i)
            if (model.Languages()[size_t(i)].suffix == QLatin1String("_de"))
                german = i;
        QVERIFY(german >= 0);
        QVERIFY(model.SelectLanguage(german));
        // Each results grid keeps only its title row.
        QCOMPARE(grid->rowCount(), 1);  // the title row
        QCOMPARE(page.findChild<QTableWidget*>(QStringLiteral("gSearchForResults"))->rowCount(), 1);
        // The label is rebuilt with the new language's word while the source stays a group.
        QCOMPARE(model.Collections().Frame(tSearchTab::SearchFor).searchDir,
                 model.Text(QStringLiteral("Group")) + " family");
        QVERIFY(model.Collections().Source(tSearchTab::SearchFor).isGroup);
    }

    // "Open folder" where no file manager is registered says so and names
    // the folder.
    void openFolderWithoutAFileManagerSaysSo() {
        // The test can only expect a failure where no opener program is present.
        if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            QSKIP("a file manager may be registered here");
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCaptions captions(model);
        TSearchPage page(model, captions);
        captions.Translate();
        // Every tab gets the same folder, so whichever tab the page shows, the error names that
        // folder.
        for (tSearchTab tab : {tSearchTab::Names, tSearchTab::SearchFor, tSearchTab::Analyze})
            model.Collections().SetSearchDir(tab, data_ + "tree/");
        page.findChild<QPushButton*>(QStringLiteral("StartExplorer"))->click();
        QCOMPARE(dialogs.errors.size(), 1);
        QCOMPARE(dialogs.errors.first(),
                 model.Text(QStringLiteral("ExplorerFailed")) + "\n" + QDir::toNativeSeparators(data_ + "tree/"));
    }

    void groupDialogBuildsTheGroupThroughItsLists() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        Write(model.Dirs().DataDir + "dlg/Roe.aaf", Chart("Roe", "01ar00:00", "01le00:00"));
        Write(model.Dirs().DataDir + "dlg/Poe.aaf", Chart("Poe", "01ar00:00", "01le00:00"));
        // Starts with one member outside the data folder, shown in the group list from the start.
        TGroupDialog dialog(model, {QStringLiteral("/elsewhere/Old.aaf")}, QString());
        auto* dirs = dialog.findChild<QListWidget*>(QStringLiteral("GroupDirs"));
        auto* files = dialog.findChild<QListWidget*>(QStringLiteral("GroupFiles"));
        auto* group = dialog.findChild<QListWidget*>(QStringLiteral("GroupList"));
        QCOMPARE(group->count(), 1);
        const auto found = dirs->findItems(QStringLiteral("dlg"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // Clicking a folder opens it: ".." comes first and the folder's two charts are listed.
        emit dirs->itemClicked(found.first());
        QCOMPARE(dirs->item(0)->text(), QStringLiteral(".."));
        QCOMPARE(files->count(), 2);
        files->selectAll();
        dialog.findChild<QPushButton*>(QStringLiteral("button_select"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("button_select"))->click();  // no duplicates
        // The new members are stored relative to the data folder, listed Poe before Roe, after the
        // existing member.
        QCOMPARE(dialog.Members(), (QStringList{"/elsewhere/Old.aaf", "dlg/Poe.aaf", "dlg/Roe.aaf"}));
        group->item(0)->setSelected(true);
        // Removes the selected member, here the one outside the data folder.
        dialog.findChild<QPushButton*>(QStringLiteral("button_deselect"))->click();
        QCOMPARE(dialog.Members(), (QStringList{"dlg/Poe.aaf", "dlg/Roe.aaf"}));
        QCOMPARE(group->count(), 2);
    }

    void searchPageGridsGrowAndLoadAChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCaptions captions(model);
        TSearchPage page(model, captions);
        captions.Translate();
        model.Collections().SetSearchDir(tSearchTab::Names, data_ + "tree/");
        page.findChild<QLineEdit*>(QStringLiteral("IncSearchEdit"))->setText(QStringLiteral("chart"));
        page.IncSearchEditClick();
        auto* grid = page.findChild<QTableWidget*>(QStringLiteral("gIncSearchResults"));
        QCOMPARE(grid->rowCount(), 451);  // header row and 450 names; two.aaf does not match
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Folder"));
        // Rows show the file's base name and its folder's name; the load column holds the
        // localised "Load One" text.
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Chart 000"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("f0"));
        QCOMPARE(grid->item(1, 2)->text(), model.Text(QStringLiteral("Load One")));
        QSignalSpy loaded(&page, &TSearchPage::ChartLoaded);
        // Row 3 is the third chart, Chart 002.aaf, whose person is "Chart 2"; it loads into slot
        // one.
        emit grid->cellClicked(3, 2);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(model.Slot(tOneTwoCo::one).input.person, QStringLiteral("Chart 2"));
        emit grid->cellClicked(0, 2);  // the header row loads nothing
        QCOMPARE(loaded.count(), 1);

        // Analysis of the Sun's signs with the chart count in the title.
        model.Collections().SetSearchDir(tSearchTab::Analyze, data_ + "tree/");
        // The first planet and the second analysis kind are picked; the titles checked below show
        // this is the Sun's signs.
        page.findChild<QListWidget*>(QStringLiteral("list_analyze_planets"))->item(0)->setSelected(true);
        page.findChild<QListWidget*>(QStringLiteral("list_analyze"))->setCurrentRow(1);
        QSignalSpy finished(&model.Collections(), &tCollectionsModel::AnalysisFinished);
        page.AnalyzeClick();
        QVERIFY(finished.wait(20000));
        QStringList texts;
        for (const tTextItem* t : page.AnalysisPicture().Texts())
            texts << t->text;
        QCOMPARE(texts.value(0), QStringLiteral("Signs"));
        // The chart count follows the title as a separate text; the 300 Aries Suns appear as
        // "(300)".
        QCOMPARE(texts.value(1), QStringLiteral(" (n=450)"));
        QVERIFY(texts.contains(QStringLiteral("(300)")));
        // The weighting redraws from the kept counts.
        page.findChild<QListWidget*>(QStringLiteral("list_analyze_weighed"))->setCurrentRow(1);
        page.AnalyzeClick();
        QCOMPARE(model.Collections().AnalysisScans(), 1);
        texts.clear();
        for (const tTextItem* t : page.AnalysisPicture().Texts())
            texts << t->text;
        QVERIFY(texts.contains(QStringLiteral("(67%)")));
    }

    // A CSV file of birth data becomes chart files without positions; the
    // analysis computes them on its worker (holding the ephemeris meanwhile)
    // and the page says what it read, computed and skipped, naming each file.
    void birthDataAreImportedComputedAndReported() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        const QString csv = dir_.filePath(QStringLiteral("people.csv"));
        // Bad's 31 February is rejected, reported as record 2 counting data rows from 1; Bob's
        // empty time still yields a chart, so three of four records are imported.
        Write(csv, "name,date,time,zone,lon,lat\r\n"
                   "Ann,12.3.1950,14:30,+1,13e24,52n31\r\n"
                   "Bad,31.2.1950,14:30,+1,13e24,52n31\r\n"
                   "Bob,20.3.1951,,+1,13e24,52n31\r\n"
                   "Cy,1.3.1952,8:15,-5,73w59,40n45\r\n");
        tGroupCommands g(model);
        dialogs.openFiles << csv;
        QVERIFY(g.Import());
        QCOMPARE(dialogs.infos.last(), QStringLiteral("3 charts imported and saved."));
        QCOMPARE(dialogs.errors.last(), QStringLiteral("Rejected records: 1\n2: the date is not day.month.year or no such day"));
        // The charts go to a folder named after the CSV file, beside it.
        const QString folder = dir_.filePath(QStringLiteral("people/"));
        QCOMPARE(g.Group().Entries().size(), 3);
        QVERIFY(QFile::exists(folder + "Bob.aaf"));

        tCaptions captions(model);
        TSearchPage page(model, captions);
        captions.Translate();
        model.Collections().SetSearchDir(tSearchTab::Analyze, folder);
        page.findChild<QListWidget*>(QStringLiteral("list_analyze_planets"))->item(0)->setSelected(true);
        page.findChild<QListWidget*>(QStringLiteral("list_analyze"))->setCurrentRow(1);
        QSignalSpy finished(&model.Collections(), &tCollectionsModel::AnalysisFinished);
        page.AnalyzeClick();
        // Right after the start the worker holds the ephemeris; it is released only once the
        // finished signal has been handled.
        QVERIFY(!model.Ephemeris().Free());  // the worker owns the ephemeris until its end arrives
        QVERIFY(finished.wait(20000));
        QVERIFY(model.Ephemeris().Free());
        // All three Suns stand in Pisces (1 to 20 March).
        QCOMPARE(CategoryTotals(model.Collections().AnalysisResult(), tAnalysisKind::Signs, {0}, false)[11], 3);
        auto* summary = page.findChild<QLabel*>(QStringLiteral("ScanSummary"));
        QCOMPARE(summary->text(), QStringLiteral("3 charts: 0 read with stored positions, 3 computed from their birth data, 0 skipped"));
        auto* skipped = page.findChild<QListWidget*>(QStringLiteral("SkippedCharts"));
        // With nothing skipped the list stays hidden.
        QVERIFY(skipped->isHidden());

        // A chart with only the name and birth line has neither stored positions nor enough birth
        // data to compute them.
        Write(folder + "nowhere.aaf", "#A93:Nobody,*,m,1.1.2000,12:00,X,Y\r\n");
        // The added "./" changes the source text, which is enough to force a new scan; the skipped
        // entry keeps the path as written.
        model.Collections().SetSearchDir(tSearchTab::Analyze, folder + "./");
        page.AnalyzeClick();
        QVERIFY(finished.wait(20000));
        QCOMPARE(skipped->count(), 1);
        QCOMPARE(skipped->item(0)->text(), folder + "./nowhere.aaf: the birth data are incomplete");
        QVERIFY(!skipped->isHidden());
    }
};

// Creates the application object and runs the private slots in declaration order, initTestCase
// first; the moc include supplies the meta-object code of this Q_OBJECT class defined in the
// source file.
QTEST_MAIN(CollectionsTest)
#include "CollectionsTest.moc"
