/*
 * Shows a progress dialog while the model's list export runs, driven by three handlers on the
 * export run's signals. The handlers share one slot holding the dialog: ExportStarted creates the
 * dialog and stores it, ExportProgress advances it, and ExportFinished hides it and schedules its
 * deletion. The dialog's cancel button is wired to the run's Cancel.
 */
#include "ExportProgress.h"

#include "model/ProgramModel.h"

#include <QPointer>
#include <QProgressDialog>

#include <algorithm>
#include <memory>

namespace ortolan {

namespace {

// QProgressDialog appears only when the estimated duration exceeds this many milliseconds.
constexpr int kShowAfterMs = 400;  // a shorter export ends without a window

} // namespace

void WatchListExports(tProgramModel& model, QWidget* parent) {
    tListExportRun& run = model.ListExport();
    // The shared_ptr lets all three handlers see the same slot after this function returns. The
    // QPointer becomes null by itself if the dialog is destroyed elsewhere, e.g. together with its
    // parent.
    auto dialog = std::make_shared<QPointer<QProgressDialog>>();
    // parent is the context object, so the connections end when parent is destroyed.
    QObject::connect(&run, &tListExportRun::ExportStarted, parent, [&model, &run, parent, dialog](int lines) {
        auto* d = new QProgressDialog(parent);
        d->setObjectName(QStringLiteral("ExportProgress"));
        // The menu entry's text without its ellipsis character becomes the title.
        d->setWindowTitle(model.Text(QStringLiteral("ExportListMenu")).remove(QChar(0x2026)));
        d->setLabelText(model.Text(QStringLiteral("ExportRunning")));
        d->setCancelButtonText(model.Text(QStringLiteral("gCancel")));
        d->setWindowModality(Qt::WindowModal);
        // With autoClose and autoReset off, reaching the maximum neither hides nor resets the
        // dialog; only ExportFinished ends it.
        d->setAutoClose(false);
        d->setAutoReset(false);
        d->setMinimumDuration(kShowAfterMs);
        // A zero-line export gets range 0..1 rather than 0..0, which would show a busy indicator.
        d->setRange(0, std::max(lines, 1));
        d->setValue(0);
        QObject::connect(d, &QProgressDialog::canceled, &run, &tListExportRun::Cancel);
        *dialog = d;
    });
    QObject::connect(&run, &tListExportRun::ExportProgress, parent, [dialog](int done) {
        // Counts above the maximum are clamped, so the bar stays full instead of receiving an
        // out-of-range value.
        if (*dialog)
            (*dialog)->setValue(std::min(done, (*dialog)->maximum()));
    });
    QObject::connect(&run, &tListExportRun::ExportFinished, parent, [dialog, parent] {
        // The dialog is hidden at once, and its destruction is deferred to the event loop.
        if (*dialog) {
            (*dialog)->hide();
            (*dialog)->deleteLater();
        }
        *dialog = nullptr;
        // Focus goes back to the parent window once the window-modal dialog is gone.
        if (parent)
            parent->activateWindow();
    });
}

} // namespace ortolan
