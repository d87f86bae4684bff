#pragma once

#include "core/Planet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The relocation places and stored events of one chart: the place being
// entered, the list of places with the birth/relocation switch, and the list
// of events with their commands.
class TSecondPanel : public QWidget {
    Q_OBJECT

public:
    TSecondPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo chart, QWidget* parent = nullptr);
    // Shows the chart's places, events, counters and switch.
    void Refresh();

signals:
    // A command changed a chart (this one or the other one).
    void ChartsChanged();

private:
    void TakeEdits();
    void Done();

    tProgramModel& model_;
    tOneTwoCo chart_;
    QLineEdit* place_;
    QLineEdit* country_;
    QLineEdit* lon_;
    QLineEdit* lat_;
    QLabel* placeCounter_;
    QComboBox* places_;
    QPushButton* relocOn_;
    QPushButton* relocOff_;
    QPushButton* saveEvent_ = nullptr;
    QLabel* eventCounter_;
    QComboBox* events_;
    bool refreshing_ = false;
    bool checking_ = false;  // a message box of a check takes the focus
};

} // namespace ortolan
