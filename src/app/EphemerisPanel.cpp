/*
 * Shows the graphic ephemeris of one chart page as a canvas plus a panel of controls around it.
 * The canvas keeps the last drawn picture and rebuilds it in paintEvent only when it is marked
 * dirty or its size no longer matches the widget. Each panel control builds a short-lived
 * tEphemerisView over the model and page, changes the stored view state, then calls Refresh.
 * Refresh copies that state back into the period combo and dial radios under the refreshing_
 * guard, then invalidates the canvas. After each paint the canvas reports what the picture lacks
 * through Drawn, which switches the status, hint, progress bar and cancel button; the model's
 * search signals move the bar and ask for a new picture.
 */
#include "EphemerisPanel.h"

#include "Captions.h"
#include "model/EphemerisView.h"
#include "model/ProgramModel.h"

#include "drawing/Painter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ortolan {

TEphemerisCanvas::TEphemerisCanvas(tProgramModel& model, tOneTwoCo page, QWidget* parent)
    : QWidget(parent), model_(model), page_(page) {
    // Without tracking, move events arrive only while a button is held, so hover text would never
    // show.
    setMouseTracking(true);
    setMinimumSize(480, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

// The picture is built lazily at the next paint, so several invalidations before one paint build
// it only once.
void TEphemerisCanvas::Invalidate() {
    dirty_ = true;
    update();
}

void TEphemerisCanvas::paintEvent(QPaintEvent*) {
    // The size check rebuilds the picture even when it is not dirty, e.g. a cached 480x300 list on
    // a widget now 600x300 is drawn again at 600x300.
    if (dirty_ || picture_.list.size != QSizeF(width(), height())) {
        QString message;
        // The view is made anew from the model and page on each rebuild; Picture fills message
        // with what the picture lacks, and an empty message means it is whole.
        picture_ = tEphemerisView(model_, page_).Picture(QSizeF(width(), height()), &message);
        dirty_ = false;
        // Drawn is emitted inside the paint; the panel receives it through a queued connection, so
        // its widgets change only after this paint ends.
        emit Drawn(message);
    }
    QPainter painter(this);
    // Every paint draws the cached display list, whether or not it was just rebuilt.
    PaintDisplayList(painter, picture_.list);
}

void TEphemerisCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Invalidate();
}

void TEphemerisCanvas::mouseMoveEvent(QMouseEvent* event) {
    // The text is asked for on every move; empty text hides any tooltip still shown from an
    // earlier position.
    const QString text = tEphemerisView(model_, page_).HoverText(event->position());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void TEphemerisCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // The plot rectangle comes from the last drawn picture, so a click is tested against what is
    // on screen; right clicks and clicks in the margins emit nothing.
    if (event->button() == Qt::LeftButton && picture_.geometry.plot.contains(event->position()))
        emit Clicked(event->position());
}

void TEphemerisCanvas::wheelEvent(QWheelEvent* event) {
    // Only vertical rotation counts, and horizontal scrolling gives 0 and is ignored. The size of
    // the delta is not used: one notch of +120 and a larger +240 both give one step of -1.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit ZoomRequested(delta > 0 ? -1 : 1);  // away from the user: a shorter period
    // Accepted even with a zero delta, so the wheel event is not passed on to the parent.
    event->accept();
}

// canvas_ is created in the initializer list, so it exists before any connection below refers to
// it.
TEphemerisPanel::TEphemerisPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo page, QWidget* parent)
    : QWidget(parent), model_(model), page_(page), canvas_(new TEphemerisCanvas(model, page, this)) {
    // Any page other than two gets the name of page one.
    setObjectName(page == tOneTwoCo::two ? QStringLiteral("EphemerisTwo") : QStringLiteral("EphemerisOne"));
    canvas_->setObjectName(QStringLiteral("EphemerisCanvas"));
    auto* bar = new QHBoxLayout;
    // The arrow stands on the side the button moves to.
    const auto button = [&](const char* name, const QString& key, const QString& arrow, bool arrowFirst) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        // b, key, arrow and arrowFirst are captured by value because the callback outlives this
        // constructor.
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
    // Refilling the combo clears it, which fires currentIndexChanged. The guard is raised so those
    // signals do not reach SetPeriodIndex, and it is restored to its earlier value rather than to
    // false so a guard already set by Refresh stays set.
    captions.Custom(period_, [this] {
        const bool was = refreshing_;
        refreshing_ = true;
        // The index is kept across the refill, so the chosen period survives a change of language.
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
    // This order must match the dials array in Refresh, which maps radio k to the same value.
    for (int dial : {360, 90, 45}) {
        auto* r = new QRadioButton(QStringLiteral("%1\u00B0").arg(dial), this);
        r->setObjectName(QStringLiteral("EphemerisDial%1").arg(dial));
        dials_ << r;
        bar->addWidget(r);
        // clicked fires only for user clicks; setChecked in Refresh does not emit it, so syncing
        // the radios does not write back to the model.
        connect(r, &QRadioButton::clicked, this, [this, dial] {
            tEphemerisView(model_, page_).SetDial(dial);
            Refresh();
        });
    }
    bar->addStretch(1);
    // While the exact events are searched: a slim bar and the cancel button,
    // kept in place when hidden so the picture does not move.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("EphemerisProgress"));
    progress_->setTextVisible(false);
    progress_->setFixedSize(120, 8);
    // A 0..0 range shows the busy indicator until a Progress signal gives a total.
    progress_->setRange(0, 0);
    bar->addWidget(progress_);
    cancel_ = new QToolButton(this);
    cancel_->setObjectName(QStringLiteral("EphemerisCancel"));
    captions.Text(cancel_, QStringLiteral("gCancel"));
    bar->addWidget(cancel_);
    // Retaining the size when hidden keeps the bar's layout, so the picture does not shift as the
    // search starts and ends.
    for (QWidget* w : {static_cast<QWidget*>(progress_), static_cast<QWidget*>(cancel_)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }
    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("EphemerisHint"));
    hint->setStyleSheet(QStringLiteral("color: #606060;"));
    captions.Text(hint, QStringLiteral("EphemerisHint"));
    hint->setWordWrap(true);

    // What the picture lacks (meetings being searched, a cancelled search)
    // stands in the hint's place while it lacks it.
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("EphemerisStatus"));
    status_->setStyleSheet(QStringLiteral("color: #a04000;"));
    status_->hide();
    // Kept so ShowStatus can swap the hint and the status label.
    hint_ = hint;

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(bar);
    // Stretch 1 gives the canvas all extra height.
    v->addWidget(canvas_, 1);
    v->addWidget(hint);
    v->addWidget(status_);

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
    // Index changes made by Refresh or by refilling the combo are filtered out by refreshing_;
    // index -1 arrives while the combo is empty.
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
    // Cancelling does not refresh here; the search's Finished signal triggers the redraw.
    connect(cancel_, &QToolButton::clicked, this, [this] { tEphemerisView(model_, page_).CancelSearch(); });
    // After the paint that asked for it, not inside it.
    connect(canvas_, &TEphemerisCanvas::Drawn, this, &TEphemerisPanel::ShowStatus, Qt::QueuedConnection);
    // The search object belongs to the model, and each panel connects to it, so every handler
    // below first checks this page.
    tEphemerisSearch& search = model_.EphemerisSearch();
    connect(&search, &tEphemerisSearch::Progress, this, [this](int done, int total) {
        // Progress of a search this page's view is not running is ignored.
        if (!tEphemerisView(model_, page_).Searching())
            return;
        // A real range replaces the busy indicator, e.g. done 3 of total 12 fills a quarter of the
        // bar.
        progress_->setRange(0, total);
        progress_->setValue(done);
    });
    // The events arrived (or the search was cancelled), or the list worker
    // gave the ephemeris back: the picture is drawn again.
    connect(&search, &tEphemerisSearch::Finished, this, [this] {
        // Only a visible panel marks its canvas dirty.
        if (isVisible())
            canvas_->Invalidate();
    });
    connect(&model_.Lists(), &tTransitLists::SearchFinished, this, [this] {
        if (isVisible())
            canvas_->Invalidate();
    });
    connect(canvas_, &TEphemerisCanvas::Clicked, this, [this](QPointF point) {
        // Slot two is made active before ClickAt, whichever page was clicked; ChartsChanged is
        // emitted only when ClickAt reports that a chart was loaded.
        model_.SetActiveSlot(tOneTwoCo::two);
        if (tEphemerisView(model_, page_).ClickAt(point))
            emit ChartsChanged();
    });
}

// An empty message means a whole picture: the hint returns and the status label hides.
void TEphemerisPanel::ShowStatus(const QString& message) {
    const bool searching = tEphemerisView(model_, page_).Searching();
    status_->setText(message);
    status_->setVisible(!message.isEmpty());
    hint_->setVisible(message.isEmpty());
    // The bar is reset to busy only as it appears. At the first paint of a search the hidden bar
    // becomes 0..0; later paints during the same search keep the done/total set by Progress.
    if (searching && !progress_->isVisible()) {
        progress_->setRange(0, 0);  // busy until the first step is done
        progress_->setValue(0);
    }
    progress_->setVisible(searching);
    cancel_->setVisible(searching);
}

void TEphemerisPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, such as minimizing, and leave the search
    // running. Other hides stop it, clear the status, and mark the canvas dirty so the next paint
    // builds a new picture.
    if (!event->spontaneous() && tEphemerisView(model_, page_).Searching()) {
        model_.Ephemeris().StopViewSearch();
        ShowStatus(QString());
        canvas_->Invalidate();
    }
}

void TEphemerisPanel::Refresh() {
    refreshing_ = true;
    // Any page other than two reads slot one's state.
    const tEphemerisViewState& s = model_.Slot(page_ == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one).ephemeris;
    period_->setCurrentIndex(s.periodIndex);
    // Must list the dials in the constructor's order.
    const int dials[] = {360, 90, 45};
    // When s.dial equals one of the three values exactly one radio is checked; otherwise none is.
    for (int k = 0; k < dials_.size(); ++k)
        dials_[k]->setChecked(dials[k] == s.dial);
    // The guard is lowered before invalidating; the repaint itself does not touch the combo.
    refreshing_ = false;
    canvas_->Invalidate();
}

} // namespace ortolan
