#pragma once

#include "model/Actions.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ortolan {

class tProgramModel;

// Edits the eight shortcut actions: name, the three list positions, type
// (chart, list, cycle list, unused) and short output.
class TShortcutEditor : public QDialog {
    Q_OBJECT

public:
    TShortcutEditor(tProgramModel& model, QWidget* parent = nullptr);

    const tActions& Actions() const { return actions_; }
    bool Saved() const { return saved_; }

    // The edits of the chosen button are kept (as the editor's save does).
    void SaveChanges();
    void Choose(int k);

protected:
    void done(int result) override;

private:
    bool AskIfSave();

    tProgramModel& model_;
    tActions actions_;
    int current_ = 0;
    bool changed_ = false;
    bool saved_ = false;
    bool loading_ = false;
    QButtonGroup* buttons_;
    QLineEdit* name_;
    QComboBox *birth_, *transit_, *midpoint_;
    QButtonGroup* type_;
    QCheckBox* shortOutput_;
};

} // namespace ortolan
