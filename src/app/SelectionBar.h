#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The three selection lists of a list request (natal body, moving body,
// midpoint), the switch between birth-chart and cycle lists, and the eight
// shortcut buttons.
class TSelectionBar : public QWidget {
    Q_OBJECT

public:
    TSelectionBar(tProgramModel& model, tCaptions& captions, QWidget* parent = nullptr);
    // Shows the model's selections, mode and actions.
    void Refresh();
    void LoadActions();

signals:
    void ChartsChanged();

private:
    void Take();

    tProgramModel& model_;
    tCaptions& captions_;
    QComboBox *birth_, *transit_, *midpoint_;
    QLabel *birthLabel_, *transitLabel_, *midpointLabel_;
    QPushButton* mode_;
    QList<QPushButton*> shortcuts_;
    bool refreshing_ = false;
};

} // namespace ortolan
