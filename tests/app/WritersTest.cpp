#include "app/model/ChartFileCommands.h"
#include "app/model/CollectionCommands.h"
#include "app/model/ProgramModel.h"

#include "core/Clock.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ortolan;

namespace {

// Limits the size of files this process may write, as a full disk would;
// SIGXFSZ is ignored so the write fails with an error instead.
class tFileSizeLimit {
public:
    explicit tFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~tFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

bool IsFifo(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace

// Every file the window writes (chart, group, group export, preferences) on a
// full disk and into a FIFO nobody reads: the error dialog, never "saved",
// the old file kept, no empty or temporary file left.
class WritersTest : public QObject {
    Q_OBJECT

private:
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};

    struct tWriter {
        const char* what;
        // Runs the command; target is the file the dialog "chooses" (unused by
        // the preferences, which have their own place).
        std::function<void(tProgramModel&, tRecordingDialogs&, const QString& target)> run;
        bool ownPlace = false;
    };

    static QString Member(tProgramModel& model) { return model.Dirs().DataDir + "Member.aaf"; }

    static std::vector<tWriter> Writers() {
        return {
            {"chart save", [](tProgramModel& model, tRecordingDialogs& dialogs, const QString& target) {
                 dialogs.saveFiles << target;
                 tChartFileCommands(model).SaveCommand();
             }},
            {"group save", [](tProgramModel& model, tRecordingDialogs& dialogs, const QString& target) {
                 tGroupCommands g(model);
                 for (int i = 0; i < 20; ++i)
                     g.Group().Add(QStringLiteral("/charts/member number %1 with a long name.aaf").arg(i));
                 dialogs.saveFiles << target;
                 g.SaveGroup();
             }},
            {"group export", [](tProgramModel& model, tRecordingDialogs& dialogs, const QString& target) {
                 tGroupCommands g(model);
                 g.Group().Add(Member(model));
                 dialogs.saveFiles << target;
                 g.Export();
             }},
            {"preferences", [](tProgramModel& model, tRecordingDialogs&, const QString&) { model.SavePrefsClick(); },
             true},
        };
    }

    // A program with a computed chart one, saved once as the group's member.
    void Open(tProgramFolder& folder, tRecordingDialogs& dialogs, tProgramModel& model) {
        model.Initialise(folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom));
        QDir().mkpath(model.Dirs().DataDir);
        model.CalcAll();
        dialogs.saveFiles << Member(model);
        QVERIFY(tChartFileCommands(model).SaveCommand());
    }

private slots:
    void aFullDiskKeepsTheOldFileAndSaysSo() {
        for (const tWriter& w : Writers()) {
            tProgramFolder folder;
            tRecordingDialogs dialogs;
            tProgramModel model(clock_, dialogs);
            Open(folder, dialogs, model);
            const QString target = w.ownPlace ? model.PreferencesPath() : folder.dir.filePath("out/old.aaf");
            Write(target, "old");
            const qsizetype infos = dialogs.infos.size();
            const qsizetype errors = dialogs.errors.size();
            const QDir folderOfTarget(QFileInfo(target).path());
            const QStringList before = folderOfTarget.entryList(QDir::Files | QDir::Hidden);
            {
                tFileSizeLimit limit(64);
                w.run(model, dialogs, target);
            }
            QVERIFY2(dialogs.errors.size() == errors + 1, w.what);
            QVERIFY2(dialogs.infos.size() == infos, w.what);  // never "saved"
            QCOMPARE(Read(target), QByteArray("old"));
            // Nothing new beside it: no temporary file, no empty one.
            QCOMPARE(folderOfTarget.entryList(QDir::Files | QDir::Hidden), before);
        }
    }

    void aFifoIsNeverReplaced() {
        for (const tWriter& w : Writers()) {
            tProgramFolder folder;
            tRecordingDialogs dialogs;
            tProgramModel model(clock_, dialogs);
            Open(folder, dialogs, model);
            // The group dialog adds ".olg" to a name without it: the pipe gets the name it keeps.
            const QString pipe = QLatin1String(w.what) == QLatin1String("group save") ? "out/pipe.olg" : "out/pipe.aaf";
            const QString target = w.ownPlace ? model.PreferencesPath() : folder.dir.filePath(pipe);
            QDir().mkpath(QFileInfo(target).path());
            QFile::remove(target);
            QVERIFY(mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
            const qsizetype errors = dialogs.errors.size();
            const qsizetype infos = dialogs.infos.size();
            w.run(model, dialogs, target);  // returns: a FIFO without a reader is an error, not a wait
            QVERIFY2(dialogs.errors.size() == errors + 1, w.what);
            QVERIFY2(dialogs.infos.size() == infos, w.what);
            QVERIFY2(IsFifo(target), w.what);
        }
    }
};

QTEST_MAIN(WritersTest)
#include "WritersTest.moc"
