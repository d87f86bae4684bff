#pragma once

#include "model/ReturnCommands.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace ortolan {

// The Return dialog: body, kind (return, half or quarter return), the next
// after a date or the solar return of a year, the place and the
// precession correction.
class TReturnDialog : public QDialog {
    Q_OBJECT

public:
    TReturnDialog(tProgramModel& model, tOneTwoCo page, QWidget* parent = nullptr);
    tReturnChoice Choice() const;

private:
    void Enable();
    void ChooseOtherPlace();
    int Body() const;

    tProgramModel& model_;
    tOneTwoCo page_;
    tReturnChoice choice_;
    QComboBox *body_, *kind_;
    QRadioButton *after_, *year_;
    QLineEdit* date_;
    QSpinBox* yearBox_;
    QRadioButton *birth_, *default_, *other_;
    QLabel* otherPlace_;
    QCheckBox* sidereal_;
};

// Shows the dialog for a page and casts the return chosen. True when a
// return was cast.
bool RunReturnDialog(tProgramModel& model, tOneTwoCo page, QWidget* parent);

} // namespace ortolan
