/*
 * Paints a display list centred in the widget at one uniform scale, and maps mouse points back
 * into picture coordinates to find the hint label under them. Painting, clicks, drops and tooltips
 * all share the mapping widget = Offset() + picture * Scale(). Outside drag mode, a left release
 * on a label emits LabelClicked. In drag mode, a press on a label starts a drag carrying its tag,
 * and a drop emits BodyDropped. The view only stores the list and label pointers, so the caller
 * must keep them alive until the next SetPicture.
 */
#include "DisplayListView.h"

#include "drawing/Painter.h"

#include <QHelpEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace ortolan {

TDisplayListView::TDisplayListView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
}

void TDisplayListView::SetPicture(const tDisplayList* list, const std::vector<tHintLabel>* labels) {
    list_ = list;
    labels_ = labels;
    // sizeHint and heightForWidth depend on the list's size, so the layout is told to ask again.
    updateGeometry();
    update();
}

double TDisplayListView::Scale() const {
    // An empty picture size would lead to a division by zero, so the scale falls back to 1.
    if (!list_ || list_->size.isEmpty())
        return 1.0;
    // Taking the smaller ratio keeps the proportions: a 500 by 400 picture in a 1000 by 1000
    // widget gets min(2, 2.5) = 2 and becomes 1000 by 800.
    return std::min(width() / list_->size.width(), height() / list_->size.height());
}

QPointF TDisplayListView::Offset() const {
    if (!list_)
        return {};
    const double s = Scale();
    // This centres the scaled picture; in the example above it leaves (1000 - 800) / 2 = 100 above
    // and below, giving an offset of (0, 100).
    return {(width() - list_->size.width() * s) / 2, (height() - list_->size.height() * s) / 2};
}

QSize TDisplayListView::sizeHint() const {
    return list_ ? list_->size.toSize() : QSize(524, 508);
}

int TDisplayListView::heightForWidth(int w) const {
    return list_ ? int(w * list_->size.height() / list_->size.width()) : w;
}

void TDisplayListView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!list_)
        return;
    painter.translate(Offset());
    PaintDisplayList(painter, *list_, Scale());
}

namespace {
// Only drags carrying this format are accepted; the tag travels as decimal text.
const QString kBodyMime = QStringLiteral("application/x-ortolan-body");
}

// Inverts the widget-to-picture mapping, and the first label whose rectangle contains the point
// wins. A result of 0 means no label, so real tags must be nonzero.
int TDisplayListView::LabelAt(QPointF widgetPoint) const {
    if (!labels_)
        return 0;
    const QPointF at = (widgetPoint - Offset()) / Scale();
    for (const tHintLabel& label : *labels_)
        if (label.rect.contains(at))
            return label.Tag();
    return 0;
}

void TDisplayListView::mouseReleaseEvent(QMouseEvent* e) {
    // Clicks fire on release, and only outside drag mode; a release that misses every label goes
    // on to QWidget.
    if (!dragMode_ && e->button() == Qt::LeftButton)
        if (const int tag = LabelAt(e->position())) {
            emit LabelClicked(tag);
            return;
        }
    QWidget::mouseReleaseEvent(e);
}

void TDisplayListView::mousePressEvent(QMouseEvent* e) {
    // In drag mode, a left press on a label starts a drag instead of a click. exec blocks until
    // the drop ends, and the drag owns the mime data.
    const int tag = dragMode_ && e->button() == Qt::LeftButton ? LabelAt(e->position()) : 0;
    if (!tag) {
        QWidget::mousePressEvent(e);
        return;
    }
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(kBodyMime, QByteArray::number(tag));
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void TDisplayListView::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasFormat(kBodyMime))
        e->acceptProposedAction();
}

void TDisplayListView::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasFormat(kBodyMime))
        e->acceptProposedAction();
}

void TDisplayListView::dropEvent(QDropEvent* e) {
    if (!e->mimeData()->hasFormat(kBodyMime))
        return;
    const int tag = e->mimeData()->data(kBodyMime).toInt();
    e->acceptProposedAction();
    // The point is given in picture coordinates. The target is 0 over empty picture, and it can be
    // the dragged label itself if dropped back onto it.
    emit BodyDropped(tag, (e->position() - Offset()) / Scale(), LabelAt(e->position()));
}

bool TDisplayListView::event(QEvent* e) {
    // Labels without hint text are skipped, so a label with text lying under such a label can
    // still show its hint.
    if (e->type() == QEvent::ToolTip && labels_) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPointF at = (QPointF(help->pos()) - Offset()) / Scale();
        for (const tHintLabel& label : *labels_)
            if (label.rect.contains(at) && !label.HintText.isEmpty()) {
                QToolTip::showText(help->globalPos(), label.HintText, this);
                return true;
            }
        // Away from any hinted label, the event is consumed and any tooltip is hidden, so QWidget
        // never shows its own tooltip over the picture.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

} // namespace ortolan
