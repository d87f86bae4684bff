/*
 * Holds the three search sub-pages' sources and runs search-for and the analysis on one
 * self-deleting worker thread at a time. Each start copies the source, settings and a fresh cancel
 * flag into the worker. Nothing on the worker touches the model's members. Results, progress and
 * missing files come back as queued calls that check a QPointer to the model. They apply the
 * result, clear worker_ and emit signals, so Busy stays true until the result has been delivered.
 * newAnalysis_ records whether the kept analysis counts still match the analysis source and
 * settings.
 */
#include "CollectionsModel.h"

#include "core/Ephemeris.h"

#include <QCoreApplication>

#include <swephexp.h>
#include <QDir>
#include <QFileInfo>

namespace ortolan {

namespace {

QString WithSeparator(QString dir) {
    dir = QDir::fromNativeSeparators(dir);
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + "/";
}

// Progress is passed on every this many files, so a fast scan does not
// flood the interface thread with events.
constexpr int kProgressStep = 25;

// The worker's own ephemeris: the library keeps its settings per thread.
struct tWorkerEphemeris {
    // The ephemeris is opened only for a non-empty path, and the destructor closes only what was
    // opened.
    explicit tWorkerEphemeris(const QByteArray& path) : open(!path.isEmpty()) {
        if (!open)
            return;
        SetEphemerisPath(path);
        swe_set_sid_mode(0, 0, 0);  // the ephemeris's default ayanamsa, as the chart uses
    }
    ~tWorkerEphemeris() {
        if (open)
            CloseEphemeris();
    }
    bool open;
};

} // namespace

tCollectionsModel::tCollectionsModel(QObject* parent) : QObject(parent) {}

tCollectionsModel::~tCollectionsModel() {
    // Cancelling first lets the worker stop at its next check, so the wait is short. A result
    // queued after the model is gone is dropped by the QPointer check.
    Cancel();
    if (worker_)
        worker_->wait();
}

void tCollectionsModel::SetDataDir(const QString& dataDir) {
    dataDir_ = WithSeparator(dataDir);
    for (tSourceFrame& f : frames_)
        if (f.searchDir.isEmpty())
            f.searchDir = dataDir_;
}

void tCollectionsModel::SetComputeSettings(const tChartSettings& settings, const QByteArray& ephePath) {
    const tChartSettings& old = computeSettings_;
    // Only the ephemeris path, house system, sidereal and lilith settings mark the counts as
    // stale. The comparison has to run before the assignment below, because old refers to the
    // member.
    if (ephePath != ephePath_ || settings.houseSystem != old.houseSystem || settings.sidereal != old.sidereal ||
        settings.lilith != old.lilith)
        newAnalysis_ = true;
    computeSettings_ = settings;
    ephePath_ = ephePath;
}

void tCollectionsModel::SetGroupWord(const QString& word) {
    if (word == groupWord_)
        return;
    for (tSourceFrame& f : frames_)
        if (!groupWord_.isEmpty() && f.searchDir.startsWith(groupWord_ + ' '))
            f.searchDir = word + f.searchDir.mid(groupWord_.size());
    groupWord_ = word;
}

bool tCollectionsModel::IsGroupReference(const QString& text) const {
    // Only the first two characters are compared, so "Gruppe Family" still counts as a group
    // reference while the word is "Group".
    return text.size() >= 2 && groupWord_.size() >= 2 && text.left(2) == groupWord_.left(2);
}

void tCollectionsModel::SetSearchDir(tSearchTab tab, const QString& text) {
    tSourceFrame& f = frames_[size_t(tab)];
    if (f.searchDir == text)
        return;
    f.searchDir = text;
    // Only the analysis page keeps counts that a new source makes stale.
    if (tab == tSearchTab::Analyze)
        newAnalysis_ = true;
}

void tCollectionsModel::ApplyGroupChoice(tSearchTab tab, const QStringList& members, const QString& groupFile) {
    QString reference;
    if (!members.isEmpty()) {
        QString name = QFileInfo(groupFile).fileName();
        if (name.contains(QLatin1Char('.')))
            name.chop(std::min<qsizetype>(4, name.size()));
        reference = groupWord_ + " " + name;
    }
    frames_[size_t(tab)].group = members;
    frames_[size_t(tab)].groupFile = members.isEmpty() ? QString() : groupFile;
    if (!reference.isEmpty())
        SetSearchDir(tab, reference);
    else if (IsGroupReference(frames_[size_t(tab)].searchDir))
        SetSearchDir(tab, dataDir_);
    if (tab == tSearchTab::Analyze)
        newAnalysis_ = true;  // the members may have changed under the same name
}

QString tCollectionsModel::ExplorerFolder(tSearchTab tab) const {
    const QString& text = frames_[size_t(tab)].searchDir;
    return IsGroupReference(text) ? dataDir_ : text;
}

tCollectionSource tCollectionsModel::Source(tSearchTab tab) const {
    const tSourceFrame& f = frames_[size_t(tab)];
    tCollectionSource source;
    source.isGroup = IsGroupReference(f.searchDir);
    source.members = f.group;
    if (!source.isGroup)
        source.root = WithSeparator(f.searchDir.trimmed());
    return source;
}

const std::vector<tNameHit>& tCollectionsModel::RunNameSearch(const QString& pattern) {
    // Runs on the calling thread, since it lists names without opening files.
    nameHits_ = SearchNames(ListChartFiles(Source(tSearchTab::Names), dataDir_), pattern);
    return nameHits_;
}

void tCollectionsModel::RunOnWorker(std::function<void()> work) {
    QThread* thread = QThread::create(std::move(work));
    // The thread deletes itself when it finishes, and worker_, being a QPointer, then reads null.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    worker_ = thread;
    thread->start();
}

bool tCollectionsModel::StartSearchFor(const tSearchTarget& target) {
    if (Busy())
        return false;
    // Each scan gets its own flag, so cancelling an old scan cannot stop a new one.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const tCollectionSource source = Source(tSearchTab::SearchFor);
    const QString dataDir = dataDir_;
    const tChartSettings settings = computeSettings_;
    const QByteArray ephePath = ephePath_;
    auto cancel = cancel_;
    QPointer<tCollectionsModel> self(this);
    RunOnWorker([=] {
        const tWorkerEphemeris ephemeris(ephePath);
        tScanControl control;
        control.cancel = cancel.get();
        control.compute = ephemeris.open ? &settings : nullptr;
        control.progress = [&](int done, int total) {
            // Progress is throttled. For 60 files it is sent at 0, 25, 50 and 60.
            if (done % kProgressStep == 0 || done == total)
                QMetaObject::invokeMethod(self, [self, done, total] { if (self) emit self->ScanProgress(done, total); },
                                          Qt::QueuedConnection);
        };
        tSearchForResult result = SearchFor(ListChartFiles(source, dataDir, cancel.get()), target, control);
        QMetaObject::invokeMethod(
            self,
            [self, result = std::move(result)]() mutable {
                if (!self)
                    return;
                self->searchResult_ = std::move(result);
                self->worker_ = nullptr;
                if (!self->searchResult_.report.missing.isEmpty())
                    emit self->MissingFiles(self->searchResult_.report.missing);
                emit self->SearchForFinished();
            },
            Qt::QueuedConnection);
    });
    return true;
}

bool tCollectionsModel::StartAnalysis() {
    if (Busy())
        return false;
    // With nothing changed, the kept counts are reported at once, without a worker.
    if (!newAnalysis_) {
        emit AnalysisFinished(false);
        return true;
    }
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const tCollectionSource source = Source(tSearchTab::Analyze);
    const QString dataDir = dataDir_;
    const tBodyWeights weights = weights_;
    const tChartSettings settings = computeSettings_;
    const QByteArray ephePath = ephePath_;
    auto cancel = cancel_;
    QPointer<tCollectionsModel> self(this);
    ++analysisScans_;
    RunOnWorker([=] {
        const tWorkerEphemeris ephemeris(ephePath);
        tScanControl control;
        control.cancel = cancel.get();
        control.compute = ephemeris.open ? &settings : nullptr;
        control.progress = [&](int done, int total) {
            if (done % kProgressStep == 0 || done == total)
                QMetaObject::invokeMethod(self, [self, done, total] { if (self) emit self->ScanProgress(done, total); },
                                          Qt::QueuedConnection);
        };
        // The shared pointer keeps the worker's lambda copyable, as std::function requires.
        auto result = std::make_shared<tAnalysisResult>();
        const tScanReport report = Analyze(ListChartFiles(source, dataDir, cancel.get()), weights, *result, control);
        // The flag is read as well because cancelling during the listing shortens the file list
        // without setting report.cancelled.
        const bool cancelled = report.cancelled || cancel->load();
        QMetaObject::invokeMethod(
            self,
            [self, result, report, cancelled] {
                if (!self)
                    return;
                // Partial counts are still stored, but newAnalysis_ stays set after a cancel or a
                // scan with no charts, so the next StartAnalysis scans again.
                self->analysis_ = *result;
                self->analysisReport_ = report;
                self->worker_ = nullptr;
                if (!cancelled && result->charts > 0)
                    self->newAnalysis_ = false;
                if (!report.missing.isEmpty())
                    emit self->MissingFiles(report.missing);
                emit self->AnalysisFinished(cancelled);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void tCollectionsModel::Cancel() {
    // Before any scan there is no flag, and this does nothing.
    if (cancel_)
        *cancel_ = true;
}

void tCollectionsModel::WaitForScan() {
    // The loop repeats until the queued result, which clears worker_, has been processed. Each
    // pass handles events for up to 50 ms.
    while (worker_) {
        QThread* thread = worker_;
        thread->wait();
        // Deliver the result the worker queued.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace ortolan
