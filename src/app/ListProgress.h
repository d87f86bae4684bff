#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The progress window of a list search ("Calculating"): shown when a search
// starts, moved by its progress, hidden at its end; its cancel button stops
// the worker, which keeps what it found.
class TListProgress : public QDialog {
    Q_OBJECT
public:
    TListProgress(tProgramModel& model, tCaptions& captions, QWidget* parent = nullptr);

private:
    tProgramModel& model_;
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

} // namespace ortolan
