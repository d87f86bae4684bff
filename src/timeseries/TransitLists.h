#pragma once

#include "TransitRequest.h"

#include <QObject>

#include <array>
#include <atomic>
#include <memory>

namespace ortolan {

class TTransitThread;

// What a slot's list shows: heading, sub-heading, the result lines with
// their hits, and the request they came from (for the details panel).
struct tSlotList {
    QString heading;
    QString subHeading;
    QString anchorYear;          // sAnchorYear: the year the list scrolls to
    tTransitResult result;       // TextOne ... and TransitList
    tTransitRequest request;
    bool valid = false;          // a search filled the list
    bool open = false;           // the list bar shows it (a request opens it, Close ends it)
};

// The time-series lists of the three slots and the one worker that fills
// them. Lives on the interface thread; while a search runs the slot's list
// is not touched here, and Finished() comes after the worker has ended.
class tTransitLists : public QObject {
    Q_OBJECT
public:
    explicit tTransitLists(QObject* parent = nullptr);
    ~tTransitLists() override;

    // Shows a refusal ("NoComposites", "NoArcs") in the slot's heading.
    void Refuse(tOneTwoCo slot, const QString& heading, const QString& subHeading);
    // Empties the slot's list and closes its bar: a list of another chart
    // must not stand beside a new one. The running search is not touched.
    void Close(tOneTwoCo slot);
    // Starts the worker for a slot; false while another one runs.
    bool Start(tOneTwoCo slot, const QString& heading, const QString& subHeading, int anchorYear,
               tTransitRequest request, tListTexts texts);
    // The progress window's cancel button: the worker stops after its step.
    void Cancel();
    bool Running() const { return worker_ != nullptr; }
    // Waits for the running worker (tests, shutdown). True when none runs.
    bool Wait(int msecs);

    const tSlotList& List(tOneTwoCo slot) const { return lists_[size_t(slot)]; }
    // The row last clicked, for the load buttons; -1 for none.
    int CurrentRow(tOneTwoCo slot) const { return rows_[size_t(slot)]; }
    void SetCurrentRow(tOneTwoCo slot, int row) { rows_[size_t(slot)] = row; }

signals:
    // The progress window: shown with its label and maximum, moved, hidden.
    void SearchStarted(ortolan::tOneTwoCo slot, const QString& label, int maximum);
    void SearchProgress(int yearsDone);
    // The worker ended; the slot's list holds its lines (RenderTransitLists).
    void SearchFinished(ortolan::tOneTwoCo slot);
    // A refusal replaced the heading, or the list was closed.
    void ListChanged(ortolan::tOneTwoCo slot);

private:
    void WorkerEnded();

    std::array<tSlotList, 3> lists_;
    std::array<int, 3> rows_{-1, -1, -1};
    std::atomic<bool> calcStop_{false};
    std::unique_ptr<TTransitThread> worker_;
    tOneTwoCo running_ = tOneTwoCo::one;
};

} // namespace ortolan
