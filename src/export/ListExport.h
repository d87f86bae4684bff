#pragma once

#include "ExportTexts.h"

#include "timeseries/TransitLists.h"

#include "core/FormatSettings.h"
#include "core/Lang.h"

#include <QByteArray>
#include <QDateTime>
#include <QThread>

#include <atomic>
#include <functional>

namespace ortolan {

// Everything an export of a list reads, as copies: a worker thread holding
// one touches nothing of the program's state.
struct tListExport {
    tSlotList list;
    QString suffix;  // "ics", "csv" or "json" (any other: ics)
    tExportTexts texts;
    QDateTime stamp;   // the calendar's DTSTAMP
    tLangData lang;    // texts of the details (orb periods)
    tTextContext ctx;  // their date form
};

// The file's bytes. A calendar carries the details of every line, which use
// the ephemeris of the calling thread. `proceed` is asked before each line
// of a calendar; when it says no, the result is empty.
QByteArray ListExportBytes(const tListExport& job, const std::function<bool(int row)>& proceed = {});

// Makes the bytes of an export on its own thread. The Swiss Ephemeris keeps
// its settings per thread, so the worker sets the path and sidereal mode of
// the list's request itself. Progress arrives on the thread that owns this
// object through a queued signal; `stop` ends the work after the line.
class TListExportThread : public QThread {
    Q_OBJECT
public:
    TListExportThread(tListExport job, const std::atomic<bool>* stop, QObject* parent = nullptr);

    int Lines() const { return int(job_.list.result.hits.size()); }
    // Valid once finished() was emitted; empty when stopped.
    const QByteArray& Bytes() const { return bytes_; }

signals:
    void Progress(int linesDone);

protected:
    void run() override;

private:
    tListExport job_;
    const std::atomic<bool>* stop_;
    QByteArray bytes_;
};

} // namespace ortolan
