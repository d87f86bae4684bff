/*
 * Draws the composite panel's padlock and builds the panel itself. LockGlyph paints into a
 * transparent square pixmap, with every shape given as a fraction of the size. The constructor
 * lays out name labels, read-only data fields, two load buttons and a checkable lock. All of these
 * act through tCompositeCommands on the shared model, and the load buttons emit ChartsChanged so
 * that the pages redraw. Refresh copies the co slot's combination texts into the widgets and
 * brings the lock's checked state in line with model_.CompositeLocked.
 */
#include "CompositePanel.h"

#include "Captions.h"
#include "model/CompositeCommands.h"
#include "model/ProgramModel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace ortolan {

// All geometry scales with size; at 48, for example, the body is a 30.72 by 22.08 rectangle whose
// top-left corner is at (8.64, 22.08).
QPixmap LockGlyph(bool locked, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The two states use different ink, so locked and open can be told apart even at icon size.
    const QColor ink = locked ? QColor(0xC0, 0x39, 0x2B) : QColor(0x55, 0x55, 0x55);
    // Shackle: closed into the body when locked, lifted and open otherwise.
    p.setPen(QPen(ink, s * 0.11, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // When locked, the arc's box starts lower (0.10 of the size rather than 0.02), so the shackle
    // sits down in the body; when open, it is lifted.
    const QRectF arc(s * 0.28, locked ? s * 0.10 : s * 0.02, s * 0.44, s * 0.44);
    QPainterPath shackle;
    // The path goes up the left leg, over the top half of the arc (from 180 degrees, sweeping
    // -180), and down the right leg. The right leg reaches into the body only when locked; when
    // open, it ends at the arc's centre line, leaving a gap.
    shackle.moveTo(arc.left(), arc.center().y() + (locked ? s * 0.2 : s * 0.12));
    shackle.lineTo(arc.left(), arc.center().y());
    shackle.arcTo(arc, 180.0, -180.0);
    shackle.lineTo(arc.right(), arc.center().y() + (locked ? s * 0.2 : 0.0));
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(s * 0.18, s * 0.46, s * 0.64, s * 0.46), s * 0.06, s * 0.06);
    p.setBrush(Qt::white);
    // The small white dot is painted after the body so that it shows on top, as a keyhole.
    p.drawEllipse(QPointF(s * 0.5, s * 0.66), s * 0.06, s * 0.06);
    return pixmap;
}

TCompPanelFrame::TCompPanelFrame(tProgramModel& model, tCaptions& captions, QWidget* parent)
    : QWidget(parent), model_(model), person1_(new QLabel(this)), person2_(new QLabel(this)) {
    setObjectName(QStringLiteral("IFComp"));
    person1_->setObjectName(QStringLiteral("laPerson1"));
    person2_->setObjectName(QStringLiteral("laPerson2"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    auto* names = new QGroupBox(this);
    captions.Text(names, QStringLiteral("Composite"));
    auto* nv = new QVBoxLayout(names);
    nv->addWidget(person1_);
    nv->addWidget(person2_);
    v->addWidget(names);

    auto* data = new QGroupBox(this);
    captions.Text(data, QStringLiteral("Kombin"));
    auto* form = new QFormLayout(data);
    // The lambda captures by reference; this is sound because it runs only inside the constructor,
    // while captions, data and form are still in scope.
    const auto edit = [&](const char* name, const char* key) {
        auto* e = new QLineEdit(data);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        auto* label = new QLabel(data);
        captions.Text(label, QLatin1String(key));
        form->addRow(label, e);
        return e;
    };
    date_ = edit("date", "LabelDate");
    time_ = edit("time", "LabelTime");
    tz_ = edit("tz", "LabelTZ");
    lon_ = edit("lon", "LabelLon");
    lat_ = edit("lat", "LabelLat");
    v->addWidget(data);

    const auto button = [&](const char* name, const char* key) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        captions.Text(b, QLatin1String(key));
        v->addWidget(b);
        return b;
    };
    auto* gen1 = button("ButtonGen1", "ButtonGen1");
    auto* gen2 = button("ButtonGen2", "ButtonGen2");
    // Loading the combination into chart one or two changes the charts, so ChartsChanged is
    // emitted for every page; toggling the lock emits nothing.
    connect(gen1, &QToolButton::clicked, this, [this] {
        tCompositeCommands(model_).LoadCombination(tOneTwoCo::one);
        emit ChartsChanged();
    });
    connect(gen2, &QToolButton::clicked, this, [this] {
        tCompositeCommands(model_).LoadCombination(tOneTwoCo::two);
        emit ChartsChanged();
    });

    lock_ = new QToolButton(this);
    lock_->setObjectName(QStringLiteral("LockComp"));
    lock_->setCheckable(true);
    lock_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    lock_->setIconSize(QSize(24, 24));
    lock_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    captions.Text(lock_, QStringLiteral("LockComp"));
    captions.Hint(lock_, QStringLiteral("LockComp.Hint"));
    v->addWidget(lock_);
    // toggled fires on user clicks and also when Refresh calls setChecked, so LockCompClick can be
    // called with the model's own value. The icon is drawn at 48 pixels and shown at the 24 by 24
    // icon size.
    connect(lock_, &QToolButton::toggled, this, [this](bool down) {
        tCompositeCommands(model_).LockCompClick(down);
        lock_->setIcon(LockGlyph(down, 48));
    });
    // toggled has not fired yet at this point, so the first icon is set by hand to match the
    // unchecked state.
    lock_->setIcon(LockGlyph(false, 48));
    v->addStretch();
}

void TCompPanelFrame::Refresh() {
    // This always reads the co slot, whichever chart the panel sits beside.
    const tCombinationPanel& c = model_.Slot(tOneTwoCo::co).combination;
    person1_->setText(c.person1);
    person2_->setText(c.person2);
    date_->setText(c.date);
    time_->setText(c.time);
    tz_->setText(c.tz);
    lon_->setText(c.lon);
    lat_->setText(c.lat);
    // The comparison avoids redundant setChecked calls. When the states differ, setChecked emits
    // toggled, which passes the model's value back to LockCompClick and redraws the icon.
    if (lock_->isChecked() != model_.CompositeLocked)
        lock_->setChecked(model_.CompositeLocked);  // loading the combination chart locks it
}

} // namespace ortolan
