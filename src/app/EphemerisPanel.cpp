#include "EphemerisPanel.h"

#include "Captions.h"
#include "model/EphemerisView.h"
#include "model/ProgramModel.h"

#include "drawing/Painter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ortolan {

TEphemerisCanvas::TEphemerisCanvas(tProgramModel& model, tOneTwoCo page, QWidget* parent)
    : QWidget(parent), model_(model), page_(page) {
    setMouseTracking(true);
    setMinimumSize(480, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

void TEphemerisCanvas::Invalidate() {
    dirty_ = true;
    update();
}

void TEphemerisCanvas::paintEvent(QPaintEvent*) {
    if (dirty_ || picture_.list.size != QSizeF(width(), height())) {
        picture_ = tEphemerisView(model_, page_).Picture(QSizeF(width(), height()));
        dirty_ = false;
    }
    QPainter painter(this);
    PaintDisplayList(painter, picture_.list);
}

void TEphemerisCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Invalidate();
}

void TEphemerisCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QString text = tEphemerisView(model_, page_).HoverText(event->position());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void TEphemerisCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && picture_.geometry.plot.contains(event->position()))
        emit Clicked(event->position());
}

void TEphemerisCanvas::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit ZoomRequested(delta > 0 ? -1 : 1);  // away from the user: a shorter period
    event->accept();
}

TEphemerisPanel::TEphemerisPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo page, QWidget* parent)
    : QWidget(parent), model_(model), page_(page), canvas_(new TEphemerisCanvas(model, page, this)) {
    setObjectName(page == tOneTwoCo::two ? QStringLiteral("EphemerisTwo") : QStringLiteral("EphemerisOne"));
    canvas_->setObjectName(QStringLiteral("EphemerisCanvas"));
    auto* bar = new QHBoxLayout;
    // The arrow stands on the side the button moves to.
    const auto button = [&](const char* name, const QString& key, const QString& arrow, bool arrowFirst) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        captions.Custom(b, [this, b, key, arrow, arrowFirst] {
            const QString text = model_.Text(key);
            b->setText(arrowFirst ? arrow + ' ' + text : text + ' ' + arrow);
        });
        captions.Hint(b, key + ".Hint");
        bar->addWidget(b);
        return b;
    };
    auto* earlier = button("EphemerisEarlier", QStringLiteral("EphemerisEarlier"), QStringLiteral("\u25C0"), true);
    auto* later = button("EphemerisLater", QStringLiteral("EphemerisLater"), QStringLiteral("\u25B6"), false);
    auto* thisYear = new QToolButton(this);
    thisYear->setObjectName(QStringLiteral("EphemerisThisYear"));
    captions.Text(thisYear, QStringLiteral("EphemerisThisYear"));
    bar->addWidget(thisYear);
    bar->addSpacing(10);
    auto* periodLabel = new QLabel(this);
    captions.Text(periodLabel, QStringLiteral("EphemerisPeriod"));
    bar->addWidget(periodLabel);
    period_ = new QComboBox(this);
    period_->setObjectName(QStringLiteral("EphemerisPeriod"));
    captions.Custom(period_, [this] {
        const bool was = refreshing_;
        refreshing_ = true;
        const int index = period_->currentIndex();
        period_->clear();
        for (const QString& item : model_.Text(QStringLiteral("EphemerisPeriod.Items")).split(QLatin1Char(',')))
            period_->addItem(item.trimmed());
        period_->setCurrentIndex(index);
        refreshing_ = was;
    });
    bar->addWidget(period_);
    bar->addSpacing(10);
    auto* dialLabel = new QLabel(this);
    captions.Text(dialLabel, QStringLiteral("EphemerisDial"));
    bar->addWidget(dialLabel);
    for (int dial : {360, 90, 45}) {
        auto* r = new QRadioButton(QStringLiteral("%1\u00B0").arg(dial), this);
        r->setObjectName(QStringLiteral("EphemerisDial%1").arg(dial));
        dials_ << r;
        bar->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this, dial] {
            tEphemerisView(model_, page_).SetDial(dial);
            Refresh();
        });
    }
    bar->addStretch(1);
    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("EphemerisHint"));
    hint->setStyleSheet(QStringLiteral("color: #606060;"));
    captions.Text(hint, QStringLiteral("EphemerisHint"));
    hint->setWordWrap(true);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(bar);
    v->addWidget(canvas_, 1);
    v->addWidget(hint);

    connect(earlier, &QToolButton::clicked, this, [this] {
        tEphemerisView(model_, page_).Shift(-1);
        Refresh();
    });
    connect(later, &QToolButton::clicked, this, [this] {
        tEphemerisView(model_, page_).Shift(1);
        Refresh();
    });
    connect(thisYear, &QToolButton::clicked, this, [this] {
        tEphemerisView(model_, page_).ThisYear();
        Refresh();
    });
    connect(period_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (refreshing_ || index < 0)
            return;
        tEphemerisView(model_, page_).SetPeriodIndex(index);
        Refresh();
    });
    connect(canvas_, &TEphemerisCanvas::ZoomRequested, this, [this](int steps) {
        tEphemerisView(model_, page_).Zoom(steps);
        Refresh();
    });
    connect(canvas_, &TEphemerisCanvas::Clicked, this, [this](QPointF point) {
        model_.SetActiveSlot(tOneTwoCo::two);
        if (tEphemerisView(model_, page_).ClickAt(point))
            emit ChartsChanged();
    });
}

void TEphemerisPanel::Refresh() {
    refreshing_ = true;
    const tEphemerisViewState& s = model_.Slot(page_ == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one).ephemeris;
    period_->setCurrentIndex(s.periodIndex);
    const int dials[] = {360, 90, 45};
    for (int k = 0; k < dials_.size(); ++k)
        dials_[k]->setChecked(dials[k] == s.dial);
    refreshing_ = false;
    canvas_->Invalidate();
}

} // namespace ortolan
