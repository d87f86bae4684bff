#pragma once

#include "drawing/ChartPicture.h"

#include <QWidget>

namespace ortolan {

// Paints a display list scaled to the widget, keeping its proportions, so
// the picture stays crisp at any size and resolution. Shows the hint of a
// body label as a tooltip.
class TDisplayListView : public QWidget {
    Q_OBJECT

public:
    explicit TDisplayListView(QWidget* parent = nullptr);

    void SetPicture(const tDisplayList* list, const std::vector<tHintLabel>* labels = nullptr);
    // Scale and offset of the picture in the widget.
    double Scale() const;
    QPointF Offset() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // While dragging is on, body labels are dragged onto the wheel or onto
    // each other instead of being clicked.
    void SetDragMode(bool on) { dragMode_ = on; }

signals:
    // A body label was clicked (its tag: body index, +100 for a partner body).
    void LabelClicked(int tag);
    // A body label was dropped on a point of the picture or on another label
    // (targetTag 0 for a point).
    void BodyDropped(int tag, QPointF point, int targetTag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    const tDisplayList* list_ = nullptr;
    const std::vector<tHintLabel>* labels_ = nullptr;
    bool dragMode_ = false;
    int LabelAt(QPointF widgetPoint) const;
};

} // namespace ortolan
