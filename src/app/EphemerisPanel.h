#pragma once

#include "core/Planet.h"

#include "drawing/EphemerisDrawing.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QToolButton;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The picture of the graphic ephemeris, drawn at the widget's own size:
// hover shows date, body and position, the mouse wheel makes the period
// shorter or longer, a click asks for the transit chart of that moment.
class TEphemerisCanvas : public QWidget {
    Q_OBJECT

public:
    TEphemerisCanvas(tProgramModel& model, tOneTwoCo page, QWidget* parent = nullptr);
    // Draws the picture anew at the next paint (the model changed).
    void Invalidate();
    const tEphemerisPicture& Picture() const { return picture_; }

signals:
    void Clicked(QPointF point);
    void ZoomRequested(int steps);
    // A picture was drawn; `message` says what it lacks (empty when whole).
    void Drawn(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    tProgramModel& model_;
    tOneTwoCo page_;
    tEphemerisPicture picture_;
    bool dirty_ = true;
};

// The ephemeris view of a chart page: earlier and later, the period, the
// dial, this year, and the picture.
class TEphemerisPanel : public QWidget {
    Q_OBJECT

public:
    TEphemerisPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo page, QWidget* parent = nullptr);
    void Refresh();

signals:
    // A click loaded a chart.
    void ChartsChanged();

protected:
    // Leaving the view stops its search: the commands of other views may
    // need the ephemeris, and the view searches again when it is shown.
    void hideEvent(QHideEvent* event) override;

private:
    void ShowStatus(const QString& message);

    tProgramModel& model_;
    tOneTwoCo page_;
    TEphemerisCanvas* canvas_;
    QComboBox* period_ = nullptr;
    QList<QRadioButton*> dials_;
    QLabel* hint_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QToolButton* cancel_ = nullptr;
    bool refreshing_ = false;
};

} // namespace ortolan
