#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The composite page's panel: the two charts' names, the combination
// chart's date, time, zone and place (read-only), the buttons that load it
// into chart one or chart two, and the lock that keeps the composite.
class TCompPanelFrame : public QWidget {
    Q_OBJECT

public:
    TCompPanelFrame(tProgramModel& model, tCaptions& captions, QWidget* parent = nullptr);
    void Refresh();

signals:
    void ChartsChanged();

private:
    tProgramModel& model_;
    QLabel* person1_;
    QLabel* person2_;
    QLineEdit *date_, *time_, *tz_, *lon_, *lat_;
    QToolButton* lock_;
};

// The lock glyphs of the composite: closed while locked, open otherwise.
QPixmap LockGlyph(bool locked, int size);

} // namespace ortolan
