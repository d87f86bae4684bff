#pragma once

#include "export/ListExport.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace ortolan {

class tProgramModel;

// A list's export on a worker thread, so that the window keeps running. The
// details of a calendar use the ephemeris there: the export holds it
// (tEphemerisOwner) from the start to the end, and every command that calculates (a list search too)
// refuses meanwhile. The file is written through the safe-write path when
// the worker ends, and only when it was not cancelled: a cancelled export
// leaves the file that was there.
class tListExportRun : public QObject {
    Q_OBJECT
public:
    explicit tListExportRun(tProgramModel& model, QObject* parent = nullptr);
    ~tListExportRun() override;

    // Starts the worker for `path`; false while the model is busy.
    bool Start(const QString& path, tListExport job);
    // The progress window's cancel button: the worker stops after its line.
    void Cancel() { stop_ = true; }
    bool Running() const { return worker_ != nullptr; }
    // Waits for the running worker and ends the export (tests, shutdown).
    // True when none runs.
    bool Wait(int msecs);

signals:
    // The progress window: shown with the number of lines, moved, closed.
    void ExportStarted(int lines);
    void ExportProgress(int linesDone);
    // The export ended; `written` false when cancelled or when the write
    // failed (reported already).
    void ExportFinished(bool written);

private:
    void WorkerEnded();

    tProgramModel& model_;
    std::atomic<bool> stop_{false};
    std::unique_ptr<TListExportThread> worker_;
    QString path_;
};

} // namespace ortolan
