/*
 * Shows the program's message boxes, confirmation, long-text and file dialogs with Qt, each modal
 * over whatever widget parent_ points to at the time of the call, since parent_ is a reference to
 * a pointer held elsewhere. Button captions go through Caption, which translates a key once
 * SetLang has given a language. QtFilter rewrites file filters in the bar form for Qt.
 */
#include "WidgetDialogs.h"

#include "core/Lang.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ortolan {

// Before SetLang, or after SetLang(nullptr), the raw key, such as gYes, becomes the caption.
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
    box.addButton(Caption(QStringLiteral("gNo")), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (withCancel) {
        cancel = box.addButton(Caption(QStringLiteral("gCancel")), QMessageBox::RejectRole);
        // Escape then clicks Cancel, so it returns Cancel rather than No.
        box.setEscapeButton(cancel);
    }
    box.setDefaultButton(yes);
    box.exec();
    // A click on No, or closing the box any other way, matches neither Yes nor Cancel and so
    // returns No; Cancel can only come back when withCancel added that button.
    if (box.clickedButton() == yes)
        return Yes;
    if (cancel && box.clickedButton() == cancel)
        return Cancel;
    return No;
}

} // namespace ortolan

namespace ortolan {

namespace {
// "Chart files|*.aaf;*.qck" -> "Chart files (*.aaf *.qck)"
QString QtFilter(const QString& filter) {
    const int bar = filter.indexOf(QLatin1Char('|'));
    // A filter without a bar is passed on unchanged.
    if (bar < 0)
        return filter;
    return filter.left(bar) + " (" + filter.mid(bar + 1).replace(QLatin1Char(';'), QLatin1Char(' ')) + ")";
}
} // namespace

void tWidgetDialogs::ShowLongText(const QString& title, const QString& text) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(title);
    dialog.resize(560, 640);
    auto* layout = new QVBoxLayout(&dialog);
    auto* memo = new QPlainTextEdit(text, &dialog);
    memo->setObjectName(QStringLiteral("tfSabians"));
    memo->setReadOnly(true);
    layout->addWidget(memo);
    auto* box = new QDialogButtonBox(&dialog);
    // An ActionRole button does not close the dialog, so copying leaves it open; only OK, through
    // accepted, closes it.
    auto* copy = box->addButton(Caption(QStringLiteral("CopySabians")), QDialogButtonBox::ActionRole);
    box->addButton(Caption(QStringLiteral("gOK")), QDialogButtonBox::AcceptRole)->setDefault(true);
    layout->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // exec blocks until the dialog closes and the dialog is the connection's context, so memo
    // still exists whenever the lambda runs.
    QObject::connect(copy, &QPushButton::clicked, &dialog, [this, memo] {
        QGuiApplication::clipboard()->setText(memo->toPlainText());
        ShowInfo(Caption(QStringLiteral("SabiansCopied")));
    });
    dialog.exec();
}

QString tWidgetDialogs::ChooseOpenFile(const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, title, folder, QtFilter(filter));
}

QString tWidgetDialogs::ChooseSaveFile(const QString& title, const QString& folder, const QString& filter,
                                       const QString& proposedName) {
    // The overwrite question is the program's own, asked after the dialog.
    return QFileDialog::getSaveFileName(parent_, title, QDir(folder).filePath(proposedName), QtFilter(filter),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

} // namespace ortolan
