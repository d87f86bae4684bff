/*
 * Provides a dialog that edits a copy of the model's eight shortcut actions, one at a time. Radio
 * buttons pick the action; Choose loads its fields into the widgets, and SaveChanges writes the
 * widgets back into the copy and sets saved_. Every user edit sets changed_, and leaving the
 * action, or closing the dialog, first asks whether to keep it through AskIfSave. The model's own
 * list is not touched here; callers read Actions() and Saved() after the dialog closes.
 */
#include "ShortcutEditor.h"

#include "model/ProgramModel.h"

#include "core/CommaText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ortolan {

TShortcutEditor::TShortcutEditor(tProgramModel& model, QWidget* parent)
    : QDialog(parent), model_(model), actions_(model.Actions()) {
    setWindowTitle(model_.Text(QStringLiteral("Edit Shortcuts")));
    auto* layout = new QVBoxLayout(this);

    auto* choose = new QHBoxLayout;
    buttons_ = new QButtonGroup(this);
    choose->addWidget(new QLabel(model_.Text(QStringLiteral("Shortcut")), this));
    // Button ids 0 to 7 are the action indices used by Choose and by actions_, while the captions
    // show 1 to 8.
    for (int k = 0; k < 8; ++k) {
        auto* r = new QRadioButton(QString::number(k + 1), this);
        buttons_->addButton(r, k);
        choose->addWidget(r);
    }
    layout->addLayout(choose);

    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    // The items are filled once, when the dialog is built; the Sabian Symbols entry is added to
    // the birth list only when the model has them enabled, matching the selection bar's list so
    // that saved indices mean the same item.
    const auto list = [&](const char* key, bool sabians) {
        auto* c = new QComboBox(this);
        QStringList items = ParseCommaText(model_.Text(QLatin1String(key)));
        if (sabians && model_.SabiansEnabled())
            items << model_.Text(QStringLiteral("Sabian Symbols"));
        c->addItems(items);
        connect(c, &QComboBox::activated, this, [this] { changed_ = true; });
        return c;
    };
    birth_ = list("combo_BirthPlanet.Items", true);
    transit_ = list("combo_Transits.Items", false);
    midpoint_ = list("combo_midpoint.Items", false);
    form->addRow(model_.Text(QStringLiteral("ActionName")), name_);
    form->addRow(model_.Text(QStringLiteral("Birth Planet")), birth_);
    form->addRow(model_.Text(QStringLiteral("Transit / Progression")), transit_);
    form->addRow(model_.Text(QStringLiteral("Midpoint Planet")), midpoint_);
    layout->addLayout(form);

    auto* types = new QHBoxLayout;
    type_ = new QButtonGroup(this);
    int id = 0;
    // The ids follow the list: 0, 1 and 2 are the stored action types, and 3 stands for Unused,
    // which SaveChanges stores as -1.
    for (const char* key : {"Natal", "Transits", "BtnCycle", "Unused"}) {
        auto* r = new QRadioButton(model_.Text(QLatin1String(key)), this);
        type_->addButton(r, id++);
        types->addWidget(r);
    }
    layout->addLayout(types);
    shortOutput_ = new QCheckBox(model_.Text(QStringLiteral("sbLabel")), this);
    layout->addWidget(shortOutput_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setText(model_.Text(QStringLiteral("gOK")));
    box->button(QDialogButtonBox::Cancel)->setText(model_.Text(QStringLiteral("gCancel")));
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Only user signals (textEdited, idClicked, clicked, activated) set changed_, so the
    // programmatic updates in Choose do not count as edits.
    connect(name_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(type_, &QButtonGroup::idClicked, this, [this] { changed_ = true; });
    connect(shortOutput_, &QCheckBox::clicked, this, [this] { changed_ = true; });
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int k) { Choose(k); });
    // changed_ is still false here, so the first Choose loads action 0 without asking.
    Choose(0);
}

void TShortcutEditor::Choose(int k) {
    // The question is asked only when moving to a different action; clicking the already chosen
    // button just reloads it.
    if (changed_ && k != current_)
        AskIfSave();
    current_ = k;
    const tActionRecord& a = actions_[size_t(k)];
    buttons_->button(k)->setChecked(true);
    name_->setText(a.text);
    birth_->setCurrentIndex(a.b);
    transit_->setCurrentIndex(a.t);
    midpoint_->setCurrentIndex(a.m);
    // Any stored type outside 0..2, including -1, checks the Unused button.
    type_->button(a.a >= 0 && a.a <= 2 ? a.a : 3)->setChecked(true);
    shortOutput_->setChecked(a.sb);
    // Loading the widgets must not count as an edit, so the flag is cleared after all fields are
    // set.
    changed_ = false;
}

void TShortcutEditor::SaveChanges() {
    tActionRecord& a = actions_[size_t(current_)];
    a.b = birth_->currentIndex();
    a.t = transit_->currentIndex();
    a.m = midpoint_->currentIndex();
    a.sb = shortOutput_->isChecked();
    const int type = type_->checkedId();
    // checkedId is -1 when no type is checked; that, and Unused (3), both store -1.
    a.a = type >= 0 && type <= 2 ? type : -1;
    QString name = name_->text();
    // An unused action loses its name; a used one with no name gets its number, e.g. current_ 2
    // with an empty field becomes "#3". The result is written back to the field so the widget
    // shows what was stored.
    if (a.a == -1)
        name.clear();
    else if (name.isEmpty())
        name = "#" + QString::number(current_ + 1);
    // A caption the user changed no longer follows the language.
    if (name != a.text)
        a.key.clear();
    a.text = name;
    name_->setText(name);
    changed_ = false;
    saved_ = true;
}

// Answering anything but Yes drops the edits, since changed_ is cleared either way; the return
// value says whether they were saved.
bool TShortcutEditor::AskIfSave() {
    const int answer = model_.Dialogs().Confirm(model_.Text(QStringLiteral("Short")) + " #" +
                                                    QString::number(current_ + 1) + " " +
                                                    model_.Text(QStringLiteral("ShortQuestion")),
                                                QString(), false);
    if (answer == tDialogs::Yes)
        SaveChanges();
    changed_ = false;
    return answer == tDialogs::Yes;
}

// Both OK and Cancel end here, so pending edits are asked about even when the user cancels.
void TShortcutEditor::done(int result) {
    if (changed_)
        AskIfSave();
    QDialog::done(result);
}

} // namespace ortolan
