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

signals:
    // A body label was clicked (its tag: body index, +100 for a partner body).
    void LabelClicked(int tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    const tDisplayList* list_ = nullptr;
    const std::vector<tHintLabel>* labels_ = nullptr;
};

} // namespace ortolan
