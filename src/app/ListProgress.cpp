/*
 * Shows a modal progress window that follows the tTransitLists signals of every slot: a search
 * start sets the label and range and shows it, progress moves the bar, the end fills it and hides
 * it. Cancelling through the button or the frame both go to BarCancelClick.
 */
#include "ListProgress.h"

#include "Captions.h"
#include "model/ListCommands.h"
#include "model/ProgramModel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ortolan {

TListProgress::TListProgress(tProgramModel& model, tCaptions& captions, QWidget* parent)
    : QDialog(parent), model_(model), label_(new QLabel(this)), bar_(new QProgressBar(this)),
      cancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("Calculating"));
    label_->setObjectName(QStringLiteral("BarLabel"));
    bar_->setObjectName(QStringLiteral("Bar"));
    cancel_->setObjectName(QStringLiteral("BarCancel"));
    captions.Text(cancel_, QStringLiteral("gCancel"));
    captions.Custom(this, [this] { setWindowTitle(model_.Text(QStringLiteral("Calculating"))); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    setModal(true);
    setMinimumWidth(320);

    connect(cancel_, &QPushButton::clicked, this, [this] {
        tListCommands(model_).BarCancelClick();
        // hide() does not emit rejected, so a click cancels once and not twice.
        hide();
    });
    // Closing the window with its frame or Escape cancels, as the button does.
    connect(this, &QDialog::rejected, this, [this] { tListCommands(model_).BarCancelClick(); });
    tTransitLists& lists = model_.Lists();
    connect(&lists, &tTransitLists::SearchStarted, this, [this](tOneTwoCo, const QString& label, int maximum) {
        label_->setText(label);
        bar_->setRange(0, maximum);
        bar_->setValue(0);
        show();
    });
    // QProgressBar ignores a value above its maximum; clamping lets a late count still fill the
    // bar.
    connect(&lists, &tTransitLists::SearchProgress, this, [this](int years) { bar_->setValue(std::min(years, bar_->maximum())); });
    connect(&lists, &tTransitLists::SearchFinished, this, [this] {
        bar_->setValue(bar_->maximum());
        hide();
        // Hiding the modal window can leave no window active, so the parent is activated again.
        if (parentWidget())
            parentWidget()->activateWindow();
    });
}
} // namespace ortolan
