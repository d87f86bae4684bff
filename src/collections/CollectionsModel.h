#pragma once

#include "Analysis.h"
#include "NameSearch.h"
#include "SearchFor.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <array>
#include <atomic>
#include <memory>

namespace ortolan {

// The three sub-pages of the search page, each with its own source.
enum class tSearchTab { Names = 0, SearchFor = 1, Analyze = 2 };

// The source of one sub-page: a folder text or a group reference
// ("Group Family"), and the group's members.
struct tSourceFrame {
    QString searchDir;
    QStringList group;
    QString groupFile;  // the group file the members were loaded from or saved to
};

// The state of the collection searches: sources, the last results and the
// analysis counts kept between analyses. Search-for and the analysis read
// their files on a worker thread; results arrive through signals on the
// thread that owns the model.
class tCollectionsModel : public QObject {
    Q_OBJECT

public:
    explicit tCollectionsModel(QObject* parent = nullptr);
    ~tCollectionsModel() override;  // cancels a running scan and waits for it

    void SetDataDir(const QString& dataDir);  // with trailing separator
    const QString& DataDir() const { return dataDir_; }
    // The language text of "Group": a source text starting with its first
    // two characters is a group reference.
    // Group references already shown take the new word ("Gruppe family").
    void SetGroupWord(const QString& word);
    void SetWeights(const tBodyWeights& weights) { weights_ = weights; }
    // The settings charts without stored positions are computed with, and the
    // ephemeris folders the scan's worker opens for them. Other settings than
    // the last analysis used start the next analysis afresh.
    void SetComputeSettings(const tChartSettings& settings, const QByteArray& ephePath);

    const tSourceFrame& Frame(tSearchTab tab) const { return frames_[size_t(tab)]; }
    // A new source text; on the analysis page any change starts the next
    // analysis afresh.
    void SetSearchDir(tSearchTab tab, const QString& text);
    bool IsGroupReference(const QString& text) const;
    // Takes the group dialog's members and the name of its group file.
    void ApplyGroupChoice(tSearchTab tab, const QStringList& members, const QString& groupFile);
    // The folder to show in the file manager: the source folder, or the data
    // folder for a group.
    QString ExplorerFolder(tSearchTab tab) const;
    tCollectionSource Source(tSearchTab tab) const;

    // The name search; files are not opened.
    const std::vector<tNameHit>& RunNameSearch(const QString& pattern);
    const std::vector<tNameHit>& NameHits() const { return nameHits_; }

    bool Busy() const { return worker_ != nullptr; }
    // Starts search-for on a worker; false while another scan runs.
    bool StartSearchFor(const tSearchTarget& target);
    // Starts the analysis scan when the source changed since the last one;
    // otherwise emits AnalysisFinished at once with the kept counts. False
    // while another scan runs.
    bool StartAnalysis();
    void Cancel();
    // Blocks until a running scan has delivered its result (tests, closing).
    void WaitForScan();

    const tSearchForResult& SearchResult() const { return searchResult_; }
    const tAnalysisResult& AnalysisResult() const { return analysis_; }
    // What the last analysis scan read, computed and skipped.
    const tScanReport& AnalysisReport() const { return analysisReport_; }
    bool NewAnalysis() const { return newAnalysis_; }
    void SetNewAnalysis() { newAnalysis_ = true; }
    int AnalysisScans() const { return analysisScans_; }  // scans run since start

signals:
    void ScanProgress(int done, int total);
    void SearchForFinished();
    // cancelled: the counts are incomplete and the next analysis scans again.
    void AnalysisFinished(bool cancelled);
    // Files of a finished scan that do not exist or cannot be read.
    void MissingFiles(const QStringList& paths);

private:
    void RunOnWorker(std::function<void()> work);

    QString dataDir_;
    QString groupWord_ = QStringLiteral("Group");
    tBodyWeights weights_{};
    std::array<tSourceFrame, 3> frames_;
    std::vector<tNameHit> nameHits_;
    tSearchForResult searchResult_;
    tAnalysisResult analysis_;
    tScanReport analysisReport_;
    tChartSettings computeSettings_;
    QByteArray ephePath_;  // empty: charts without stored positions are skipped
    bool newAnalysis_ = true;
    int analysisScans_ = 0;
    QPointer<QThread> worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
};

} // namespace ortolan
