/*
 * A Qt Test suite that checks what the main window says and how some of its commands behave. It
 * covers the German screens, the program's version text, the update-server preference, group
 * files, the copy and export of the file-name results, weekday names and list details. Most tests
 * open a TMainWindow on a fresh program folder with recording dialogs that answer No, then drive
 * widgets found by object name. The German check builds, from the two language files, the set of
 * words that only English texts use, and scans every visible text of each main page for them.
 * Expected messages are looked up in the model by key, so the checks do not hang on a
 * translation's wording.
 */
#include "ProgramFolder.h"

#include "app/Captions.h"
#include "app/ListPanel.h"
#include "app/MainWindow.h"
#include "app/TextWindows.h"
#include "app/model/ChartFileCommands.h"
#include "app/model/ChartSheetExport.h"
#include "app/model/Commands.h"
#include "app/model/Preferences.h"
#include "app/model/ProgramModel.h"

#include "core/Bodies.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/IniFile.h"
#include "core/Lang.h"
#include "core/SelectionLists.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimeZone>
#include <QTimer>

#include <set>

using namespace ortolan;

// What the window says, in which language and with which version: the
// German screens in German, one version wherever the program names itself,
// no update server of its own, the group files the desktop hands it, and
// the copy and details commands of the result grids.
class WordsTest : public QObject {
    Q_OBJECT

private:
    // A fixed clock, so dates and "now" are the same on every run.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};

    // Takes a QObject parent so that QActions can be found as well as widgets; a missing name
    // aborts the binary through qFatal.
    template <typename T>
    static T* Find(QObject* parent, const char* name) {
        T* w = parent->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

    // Drives the language combo as a user would. setCurrentIndex does not emit activated, so the
    // signal is emitted by hand; LanSuffix then confirms that the model switched.
    static void SelectGerman(TMainWindow& window) {
        auto* languages = Find<QComboBox>(&window, "cbLanguages");
        const int german = languages->findText(QStringLiteral("Deutsch"));
        QVERIFY(german >= 0);
        languages->setCurrentIndex(german);
        emit languages->activated(german);
        QCOMPARE(window.Model().LanSuffix(), QStringLiteral("_de"));
    }

    // Words of the English texts that the German file never uses: an
    // English word on a German screen is one of these.
    static std::set<QString> EnglishOnlyWords() {
        // Both language files are read from the build's binary directory.
        tLangData en, de;
        en.LoadLangFile(QStringLiteral(ORTOLAN_BIN_DIR) + "/res.lng");
        de.LoadLangFile(QStringLiteral(ORTOLAN_BIN_DIR) + "/res_de.lng");
        // Only runs of four or more ASCII letters count as words. A German word with an umlaut,
        // such as "Auslösung", yields only the runs "Ausl" and "sung".
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{4,}"));
        std::set<QString> german;
        for (const QString& line : de.ResStrings()) {
            // Only the text after the first '=' is scanned, so keys are left out. A line without
            // '=' gives indexOf −1, and mid(0) keeps the whole line.
            auto m = word.globalMatch(line.mid(line.indexOf('=') + 1));
            while (m.hasNext())
                german.insert(m.next().captured().toLower());
        }
        std::set<QString> english;
        for (const QString& line : en.ResStrings()) {
            auto m = word.globalMatch(line.mid(line.indexOf('=') + 1));
            while (m.hasNext()) {
                // Words are lowercased, so "Preferences" and "preferences" count as the same word.
                const QString w = m.next().captured().toLower();
                if (!german.count(w))
                    english.insert(w);
            }
        }
        return english;
    }

    // Every text a user can read on the shown widgets of the window: labels,
    // buttons, boxes, tabs, list items, table cells, fields and tooltips.
    static QStringList VisibleTexts(QWidget* window) {
        QStringList texts;
        // Converts HTML to plain text so that tags such as <b> in tooltips and labels are not read
        // as words.
        const auto plain = [](const QString& t) { return QTextDocumentFragment::fromHtml(t).toPlainText(); };
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Hidden widgets are skipped, so only the current page of a tab widget contributes;
            // that is why the German test visits each page in turn.
            if (!w->isVisible())
                continue;
            texts << plain(w->toolTip());
            // A widget is read as one of label, button, line edit or combo box. Group boxes, tab
            // bars, lists and tables are checked on their own afterwards.
            if (auto* l = qobject_cast<QLabel*>(w))
                texts << plain(l->text());
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                texts << b->text();
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                texts << e->text() << e->placeholderText();
            else if (auto* c = qobject_cast<QComboBox*>(w); c && c->objectName() != QLatin1String("cbLanguages"))
                // (each language is named in its own language)
                for (int i = 0; i < c->count(); ++i)
                    texts << c->itemText(i);
            if (auto* g = qobject_cast<QGroupBox*>(w))
                texts << g->title();
            if (auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i)
                    texts << t->tabText(i) << t->tabToolTip(i);
            // The star catalogue's names are proper names, the same in every language.
            if (auto* list = qobject_cast<QListWidget*>(w); list && list->objectName() != QLatin1String("PrefStars"))
                for (int i = 0; i < list->count(); ++i)
                    texts << list->item(i)->text();
            // Cells without an item return null and are skipped.
            if (auto* table = qobject_cast<QTableWidget*>(w))
                for (int r = 0; r < table->rowCount(); ++r)
                    for (int c = 0; c < table->columnCount(); ++c)
                        if (table->item(r, c))
                            texts << table->item(r, c)->text();
        }
        // Closed menus are not visible widgets, so the menu texts are read from the menu bar's
        // actions and from one level of submenu actions.
        if (auto* main = qobject_cast<QMainWindow*>(window))
            for (QAction* menu : main->menuBar()->actions()) {
                texts << menu->text();
                if (menu->menu())
                    for (QAction* a : menu->menu()->actions())
                        texts << a->text();
            }
        return texts;
    }

private slots:
    void initTestCase() {
        // Runs once before the first test and creates the directory named by XDG_RUNTIME_DIR if it
        // is missing.
        QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).mkpath(".");
    }

    // The five pages in German, one after the other: no word on them is one
    // that only the English texts use (a path is a name, not a word).
    void germanPagesShowNoEnglishWords() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        // The window starts in US English and is then switched, so every text must change at run
        // time rather than at start.
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedStates), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SelectGerman(window);
        const std::set<QString> english = EnglishOnlyWords();
        // The set must hold a known English-only word, or an empty set would let the scan pass
        // with nothing checked.
        QVERIFY(english.count(QStringLiteral("preferences")));  // the list is taken from the English file
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{4,}"));
        auto* pages = Find<QTabWidget>(&window, "MainPanel");
        QStringList found;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // Processes pending events so that the newly shown page's widgets are visible before
            // they are scanned.
            QApplication::processEvents();
            for (const QString& text : VisibleTexts(&window))
                for (const QString& token : text.split(QRegularExpression(QStringLiteral("\\s+")))) {
                    // Whitespace-separated tokens that contain a slash or backslash are paths and
                    // are not checked.
                    if (token.contains('/') || token.contains('\\'))
                        continue;
                    auto m = word.globalMatch(token);
                    while (m.hasNext()) {
                        const QString w = m.next().captured();
                        // For example, "Preferences" left on page 2 would be reported as page 2,
                        // the word, and the first 80 characters of its text.
                        if (english.count(w.toLower()))
                            found << QStringLiteral("page %1: \"%2\" in \"%3\"").arg(page).arg(w, text.left(80));
                    }
                }
        }
        // The same text can appear in several widgets or on several pages, so repeats are dropped
        // before the report.
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The About box, the printed sheet, the written chart file and the
    // build's version (which --version and "ortolan-cli version" print, as
    // their own tests check) are one version.
    void oneVersionEverywhere() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedStates), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The expected name is the program name followed by the build's version, joined from the
        // version macro at compile time.
        const QString named = QStringLiteral("Ortolan " ORTOLAN_VERSION);

        QString about;
        // The About box runs modally, so ShowAbout does not return until the box closes. This
        // zero-time timer fires inside that modal loop, reads the tBuild label and accepts the
        // box. With no modal widget, about stays empty and the check below fails.
        QTimer::singleShot(0, &window, [&about] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            about = box->findChild<QLabel*>(QStringLiteral("tBuild"))->text();
            box->accept();
        });
        ShowAbout(window.Model(), &window);
        QVERIFY2(about.contains(named), qPrintable(about));
        QVERIFY(!about.contains(QStringLiteral("2022")));

        bool onSheet = false;
        // The printed sheet of chart one passes if any footer text equals the name exactly.
        for (const tTextItem* t : SheetOfSlot(window.Model(), tOneTwoCo::one).footer.Texts())
            onSheet = onSheet || t->text == named;
        QVERIFY(onSheet);

        const QString path = folder.Path() + "/Now.aaf";
        dialogs.saveFiles << path;
        window.Model().SetActiveSlot(tOneTwoCo::one);
        // The active slot is set first, and SaveCommand takes its file name from the queued path.
        QVERIFY(tChartFileCommands(window.Model()).SaveCommand());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first line of the file must be the UTF-8 byte-order mark EF BB BF, then "#: Created
        // by", the name, and CRLF.
        QCOMPARE(file.readLine(), QByteArray("\xEF\xBB\xBF#: Created by ") + named.toUtf8() + "\r\n");
    }

    // No server is built in: none is written into the preferences, the
    // update choice says why it cannot be made; a server the user set is kept.
    void noUpdateServerUnlessOneIsSet() {
        // Empty ini text, so every preference is read at its default.
        tIniFile ini = tIniFile::Parse(QString());
        tPreferences p = ReadPreferences(ini, tTextContext());
        QVERIFY(p.updateServer.isEmpty());
        WritePreferences(ini, p, tTextContext());
        WritePreferences(ini, tPreferences(), tTextContext());
        // Neither the read-back preferences nor the defaults write a Server key under Updates.
        QVERIFY(!ini.HasKey(QStringLiteral("Updates"), QStringLiteral("Server")));
        QVERIFY(!ini.ToText().contains(QStringLiteral("example")));
        p.updateServer = QStringLiteral("https://updates.ortolan.test/");
        WritePreferences(ini, p, tTextContext());
        // A server set by the user survives a write and a read.
        QCOMPARE(ReadPreferences(ini, tTextContext()).updateServer, p.updateServer);

        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedStates), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* updates = Find<QCheckBox>(&window, "LookForUpdates");
        // With no server, the update check box is disabled, and its tooltip names the preferences
        // file in native separators.
        QVERIFY(!updates->isEnabled());
        QCOMPARE(updates->toolTip(), window.Model().Text(QStringLiteral("UpdateNoServer"))
                                         .arg(QDir::toNativeSeparators(window.Model().PreferencesPath())));
        QTest::mouseClick(Find<QPushButton>(&window, "SavePreferences"), Qt::LeftButton);
        QFile saved(window.Model().PreferencesPath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Saving from the window writes no Server= line either.
        QVERIFY(!saved.readAll().contains("Server="));
    }

    // A group file handed to the program (the desktop's "open with") opens
    // the search page on its charts; opened as a chart it is named for what
    // it is, and an unreadable one is said so.
    void aGroupFileOpensTheSearchPage() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedStates), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString group = folder.Path() + "/friends.olg";
        QFile file(group);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The group file lists one chart path per line, with CRLF line ends.
        file.write("/charts/Doe.aaf\r\n/charts/Roe.aaf\r\n");
        file.close();

        window.OpenFiles(group, QString());
        QCOMPARE(Find<QTabWidget>(&window, "MainPanel")->currentWidget(), Find<QWidget>(&window, "PageSearch"));
        // All three search tabs receive the same group list and group file.
        for (const tSearchTab tab : {tSearchTab::Names, tSearchTab::SearchFor, tSearchTab::Analyze}) {
            QCOMPARE(window.Model().Collections().Frame(tab).group,
                     (QStringList{QStringLiteral("/charts/Doe.aaf"), QStringLiteral("/charts/Roe.aaf")}));
            QCOMPARE(window.Model().Collections().Frame(tab).groupFile, group);
        }
        QCOMPARE(Find<QLineEdit>(Find<QWidget>(&window, "DFIncSearch"), "SearchDir")->text(),
                 window.Model().Text(QStringLiteral("Group")) + " friends");
        QVERIFY(dialogs.errors.isEmpty());

        // Opening a group file as a chart fails with an information message, not an error.
        QVERIFY(!tChartFileCommands(window.Model()).OpenFile(group, tOneTwoCo::one));
        QCOMPARE(dialogs.infos.last(), window.Model().Text(QStringLiteral("GroupNotChart")));
        QVERIFY(dialogs.errors.isEmpty());

        window.OpenFiles(folder.Path() + "/missing.olg", QString());
        // A missing group file gives exactly one error that starts with the GroupUnreadable text
        // and names the file.
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors.first().startsWith(window.Model().Text(QStringLiteral("GroupUnreadable"))));
        QVERIFY(dialogs.errors.first().contains(QStringLiteral("missing.olg")));
    }

    // The file-name results are copied whole with Ctrl+C and exported as
    // CSV, like the other result tables.
    void fileNameResultsAreCopiedAndExported() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        const QString charts = folder.Path() + "/charts";
        QDir().mkpath(charts + "/clients");
        // One chart lies in a subfolder and one at the top, and both names contain "oe".
        for (const char* name : {"clients/Doe", "Roe"}) {
            QFile f(charts + "/" + name + ".aaf");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#A93:X,*,m,1.1.2000,12:00,Berlin,D\r\n#B93:*,52n31,13e24,1he00,0\r\n");
        }
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedStates), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Find<QTabWidget>(&window, "MainPanel")->setCurrentWidget(Find<QWidget>(&window, "PageSearch"));
        auto* source = Find<QLineEdit>(Find<QWidget>(&window, "DFIncSearch"), "SearchDir");
        source->setText(charts + "/");
        // setText does not emit textEdited, so the signal is emitted by hand for the window to
        // take up the new folder.
        emit source->textEdited(source->text());
        auto* edit = Find<QLineEdit>(&window, "IncSearchEdit");
        edit->setText(QStringLiteral("oe"));
        QTest::keyClick(edit, Qt::Key_Return);
        auto* grid = Find<QTableWidget>(&window, "gIncSearchResults");
        // The search may finish later, so QTRY_COMPARE polls until both hits are listed.
        QTRY_COMPARE(int(window.Model().Collections().NameHits().size()), 2);

        // Clearing first means text left on the clipboard from earlier cannot satisfy the checks.
        QApplication::clipboard()->clear();
        window.activateWindow();
        // The window must be active for the copy shortcut to reach the grid.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        grid->setCurrentCell(1, 0);
        QTest::keySequence(grid, QKeySequence::Copy);
        const QStringList lines =
            QApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);  // the header and both charts, not the one cell
        QCOMPARE(lines[0].split('\t'), (QStringList{"Name", "Folder", "File"}));
        // The row order of the results is not assumed, so the names are sorted before comparing.
        QStringList names{lines[1].section('\t', 0, 0), lines[2].section('\t', 0, 0)};
        names.sort();
        QCOMPARE(names, (QStringList{"Doe", "Roe"}));

        const QString csv = folder.Path() + "/names.csv";
        dialogs.saveFiles << csv;
        // The export action is a child of the grid and writes to the queued CSV path.
        Find<QAction>(grid, "gIncSearchResultsExport")->trigger();
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        // The CSV keeps the subfolder and the file name with its extension.
        QVERIFY2(text.contains(QStringLiteral("clients")) && text.contains(QStringLiteral("Roe.aaf")), qPrintable(text));
    }

    // Weekday names follow the program's language, the date's pattern the
    // computer's: 12.3.1950 was a Sunday (date -d 1950-03-12 +%a).
    void weekdaysFollowTheProgramsLanguage() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        // The German system locale sets the date pattern, day.month.year, that both results share.
        model.Initialise(BuildProgramDir(), QLocale(QLocale::German, QLocale::Germany));
        int german = -1;
        for (int i = 0; i < int(model.Languages().size()); ++i)
            if (model.Languages()[size_t(i)].suffix == QLatin1String("_de"))
                german = i;
        QVERIFY(german >= 0);
        model.SelectLanguage(german == 0 ? 1 : 0);  // English
        // CalcAll is run after each language switch and before formatting.
        model.CalcAll();
        const tDateParts sunday{1950, 3, 12};
        QCOMPARE(FormatDateText(model.TextContext(), sunday, true, false), QStringLiteral("Sun 12.03.1950"));
        model.SelectLanguage(german);
        model.CalcAll();
        // Only the weekday part changes with the language: "Sun" in English and "So." in German.
        QCOMPARE(FormatDateText(model.TextContext(), sunday, true, false), QStringLiteral("So. 12.03.1950"));
    }

    // The details of a list follow the current line however it was chosen:
    // the arrow keys move them from line to line.
    void listDetailsFollowTheKeyboard() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), QLocale(QLocale::English, QLocale::UnitedStates));
        // Both slots are set to the clock's fixed time.
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
        tCaptions captions(model);
        TListPanel panel(model, captions, tOneTwoCo::one);
        panel.resize(400, 500);
        panel.show();
        model.SetActiveSlot(tOneTwoCo::one);
        int sun = -1, jupiter = -1;
        // Finds the list positions of the Sun among the birth bodies and of Jupiter among the
        // transit bodies, with mean Lilith.
        for (int i = 0; i < kBirthListSize; ++i)
            if (BirthListCode(i, tLilith::Mean) == code::Sun)
                sun = i;
        for (int i = 0; i < kTransitListSize; ++i)
            if (TransitListCode(i, tLilith::Mean) == code::Jupiter)
                jupiter = i;
        model.Selections() = {sun, jupiter, 0};
        // The spy is created before the search starts so that an early finish is not missed. If
        // the search is no longer running, the wait is skipped.
        QSignalSpy done(&model.Lists(), &tTransitLists::SearchFinished);
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(!model.Lists().Running() || done.wait(120000));
        QTableView* grid = panel.Grid();
        QVERIFY(grid->model()->rowCount() > 2);
        auto* info = Find<QLabel>(&panel, "CurrInfo");
        grid->setFocus();
        // Row 0, column 1 is made current first, so the Down key below moves to row 1.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QVERIFY(Find<QWidget>(&panel, "LFOne")->isVisible());
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 1);
        // The details label must begin with the trimmed text of the new row's column 1.
        QVERIFY(info->text().startsWith(grid->model()->index(1, 1).data().toString().trimmed()));
    }
};

// Creates the QApplication and runs the private slots in declaration order, with initTestCase
// first.
QTEST_MAIN(WordsTest)
#include "WordsTest.moc"
