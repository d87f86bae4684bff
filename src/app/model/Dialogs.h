#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

// Every message box, confirmation and file dialog goes through this
// interface, so tests can answer them and the model needs no window.
class tDialogs {
public:
    enum tAnswer { Yes = 6, No = 7, Cancel = 2 };

    virtual ~tDialogs() = default;
    virtual void ShowInfo(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
    // Returns Yes, No or Cancel (Cancel only when withCancel is set).
    virtual int Confirm(const QString& message, const QString& question, bool withCancel) = 0;
    // A long read-only text (the Sabian symbols of a chart) with a copy button.
    virtual void ShowLongText(const QString& title, const QString& text) = 0;
    // File dialogs. filter: "Description|*.aaf;*.qck". An empty result means
    // the user cancelled.
    virtual QString ChooseOpenFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString ChooseSaveFile(const QString& title, const QString& folder, const QString& filter,
                                   const QString& proposedName) = 0;
};

// Remembers what was shown and answers confirmations with a preset answer.
class tRecordingDialogs final : public tDialogs {
public:
    void ShowInfo(const QString& text) override { infos.append(text); }
    void ShowError(const QString& text) override { errors.append(text); }
    int Confirm(const QString& message, const QString&, bool withCancel) override {
        confirmations.append(message);
        const int a = answers.isEmpty() ? answer : answers.takeFirst();
        return !withCancel && a == Cancel ? No : a;
    }
    void ShowLongText(const QString&, const QString& text) override { longTexts.append(text); }
    QString ChooseOpenFile(const QString&, const QString& folder, const QString& filter) override {
        fileFolders.append(folder);
        fileFilters.append(filter);
        return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
    }
    QString ChooseSaveFile(const QString&, const QString& folder, const QString& filter,
                           const QString& proposedName) override {
        fileFolders.append(folder);
        fileFilters.append(filter);
        proposedNames.append(proposedName);
        return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
    }

    QStringList infos;
    QStringList errors;
    QStringList longTexts;
    QStringList confirmations;
    int answer = Yes;           // the answer to every confirmation not in answers
    QList<int> answers;         // answers given in turn
    QStringList openFiles;      // files "chosen" in turn; none left: cancelled
    QStringList saveFiles;
    QStringList fileFolders, fileFilters, proposedNames;
};

} // namespace ortolan
