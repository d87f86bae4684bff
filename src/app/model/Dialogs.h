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
};

// Remembers what was shown and answers confirmations with a preset answer.
class tRecordingDialogs final : public tDialogs {
public:
    void ShowInfo(const QString& text) override { infos.append(text); }
    void ShowError(const QString& text) override { errors.append(text); }
    int Confirm(const QString& message, const QString&, bool withCancel) override {
        confirmations.append(message);
        return !withCancel && answer == Cancel ? No : answer;
    }

    QStringList infos;
    QStringList errors;
    QStringList confirmations;
    int answer = Yes;
};

} // namespace ortolan
