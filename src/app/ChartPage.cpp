#include "ChartPage.h"

#include "DisplayListView.h"
#include "SecondPanel.h"
#include "model/ChartFileCommands.h"
#include "model/ChartSheetExport.h"
#include "model/ProgramModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ortolan {

TChartPage::TChartPage(tProgramModel& model, tOneTwoCo slot, QWidget* parent)
    : QWidget(parent), model_(model), slot_(slot), wheel_(new TDisplayListView(this)),
      text_(new TDisplayListView(this)) {
    wheel_->setObjectName(QStringLiteral("WheelSpace"));
    text_->setObjectName(QStringLiteral("TextSpace"));
    text_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    text_->setMinimumWidth(124);

    auto* buttons = new QVBoxLayout;
    auto* group = new QButtonGroup(this);
    const std::pair<tView, const char*> views[] = {
        {tView::Wheel, "ShowRadix"}, {tView::Scales, "ShowAspects"}, {tView::Dignity, "ShowDignity"}};
    for (const auto& [view, name] : views) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setCheckable(true);
        button->setChecked(view == tView::Wheel);
        button->setText(model_.Text(QLatin1String(name)));
        button->setToolTip(model_.Text(QLatin1String(name) + QStringLiteral(".Hint")));
        group->addButton(button);
        buttons->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, view = view] { SetView(view); });
    }
    buttons->addSpacing(16);
    auto* copy = new QToolButton(this);
    copy->setObjectName(QStringLiteral("CopyWheel"));
    copy->setText(model_.Text(QStringLiteral("CopyWheel")));
    copy->setToolTip(model_.Text(QStringLiteral("CopyWheel.Hint")));
    buttons->addWidget(copy);
    connect(copy, &QToolButton::clicked, this, &TChartPage::CopyChart);
    auto* print = new QToolButton(this);
    print->setObjectName(QStringLiteral("PrintButton"));
    print->setText(model_.Text(QStringLiteral("PrintButton")));
    buttons->addWidget(print);
    connect(print, &QToolButton::clicked, this, &TChartPage::PrintChart);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(wheel_, 4);
    layout->addWidget(text_, 1);

    if (slot_ != tOneTwoCo::co) {
        auto* fileButtons = new QHBoxLayout;
        const auto fileButton = [&](const char* name, const char* key) {
            auto* b = new QToolButton(this);
            b->setObjectName(QLatin1String(name));
            b->setText(model_.Text(QLatin1String(key)));
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            fileButtons->addWidget(b);
            return b;
        };
        auto* now = fileButton("button_now", "LabelNow");
        now->setToolTip(model_.Text(QStringLiteral("NowHint")));
        auto* load = fileButton("button_load", "LabelLoad");
        save_ = fileButton("ButtonSave", "LabelSave");
        fileButtons->addStretch();
        connect(now, &QToolButton::clicked, this, [this] {
            model_.Now(slot_);
            emit ChartsChanged();
        });
        connect(load, &QToolButton::clicked, this, [this] {
            model_.SetActiveSlot(slot_);
            tChartFileCommands(model_).LoadCommand();
            emit ChartsChanged();
        });
        connect(save_, &QToolButton::clicked, this, [this] {
            model_.SetActiveSlot(slot_);
            tChartFileCommands(model_).SaveCommand();
            emit ChartsChanged();
        });
        second_ = new TSecondPanel(model_, slot_, this);
        second_->setObjectName(slot_ == tOneTwoCo::one ? QStringLiteral("SFOne") : QStringLiteral("SFTwo"));
        second_->setMaximumWidth(260);
        connect(second_, &TSecondPanel::ChartsChanged, this, &TChartPage::ChartsChanged);
        auto* side = new QVBoxLayout;
        side->addLayout(fileButtons);
        side->addWidget(second_, 1);
        layout->addLayout(side);
    }
}

void TChartPage::CopyChart() {
    QGuiApplication::clipboard()->setImage(CopyPictureOfSlot(model_, slot_));
    model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("TheChart")) + " " + model_.Text(QStringLiteral("copied")));
}

void TChartPage::PrintChart() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(600);
    printer.setDocName("Ortolan - " + model_.Slot(slot_ == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one).input.person);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PrintSlot(model_, slot_, printer);
    QGuiApplication::restoreOverrideCursor();
    if (!printed)
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("PrintFailed")));
}

void TChartPage::SetView(tView view) {
    view_ = view;
    Refresh();
}

void TChartPage::Refresh() {
    const tChartPicture& p = model_.Slot(slot_).picture;
    switch (view_) {
    case tView::Wheel: wheel_->SetPicture(&p.wheel, &p.labels); break;
    case tView::Scales: wheel_->SetPicture(&p.scales); break;
    case tView::Dignity: wheel_->SetPicture(&p.dignity); break;
    }
    text_->SetPicture(&p.text);
    if (second_)
        second_->Refresh();
    if (save_)
        save_->setEnabled(model_.Slot(slot_).saveVisible);
}

} // namespace ortolan
