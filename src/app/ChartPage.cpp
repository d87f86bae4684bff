#include "ChartPage.h"

#include "DisplayListView.h"
#include "model/ProgramModel.h"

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
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(wheel_, 4);
    layout->addWidget(text_, 1);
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
}

} // namespace ortolan
