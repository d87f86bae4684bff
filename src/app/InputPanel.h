#pragma once

#include "core/Planet.h"

#include <QWidget>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The birth data of chart one or two: every field is checked when the user
// leaves it, a replacement is put in when it cannot be read, and any change
// marks the chart as changed. Return in a field recalculates the chart.
class TInputPanel : public QWidget {
    Q_OBJECT

public:
    TInputPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo chart, QWidget* parent = nullptr);
    ~TInputPanel() override;
    // Shows the chart's texts.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user asked for the chart to be calculated (Return in a field).
    void CalculateRequested();
    void Changed();

private:
    void Check(QLineEdit* edit);
    void Take();
    QLineEdit* AddEdit(QFormLayout* form, const char* name, const char* label);

    tProgramModel& model_;
    tCaptions& captions_;
    tOneTwoCo chart_;
    QComboBox* kind_;
    QLineEdit *person_, *date_, *time_, *place_, *country_, *lon_, *lat_, *tz_, *tzname_, *via_;
    QLabel* zoneOrigin_ = nullptr;  // where the zone came from
    QPushButton *dst_, *source_;
    QPlainTextEdit* comment_;
    bool refreshing_ = false;
    bool checking_ = false;  // a message of a check is open: leaving again starts no second check
};

} // namespace ortolan
