#include "WidgetDialogs.h"

#include "core/Lang.h"

#include <QMessageBox>
#include <QPushButton>

namespace ortolan {

QString tWidgetDialogs::Caption(const QString& key) const {
    return lang_ ? LangText(*lang_, key) : key;
}

void tWidgetDialogs::ShowInfo(const QString& text) {
    QMessageBox::information(parent_, QStringLiteral("Ortolan"), text);
}

void tWidgetDialogs::ShowError(const QString& text) {
    QMessageBox::critical(parent_, QStringLiteral("Ortolan"), text);
}

int tWidgetDialogs::Confirm(const QString& message, const QString& question, bool withCancel) {
    QMessageBox box(parent_);
    box.setWindowTitle(Caption(QStringLiteral("gConfirm")));
    box.setTextFormat(Qt::RichText);
    box.setText(message);
    box.setInformativeText(question);
    QPushButton* yes = box.addButton(Caption(QStringLiteral("gYes")), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Caption(QStringLiteral("gNo")), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (withCancel) {
        cancel = box.addButton(Caption(QStringLiteral("gCancel")), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes)
        return Yes;
    if (cancel && box.clickedButton() == cancel)
        return Cancel;
    (void)no;
    return No;
}

} // namespace ortolan
