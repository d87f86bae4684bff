#pragma once

#include "model/Dialogs.h"

class QWidget;

namespace ortolan {

class tLangData;

// Message boxes and the confirmation window on screen.
class tWidgetDialogs final : public tDialogs {
public:
    explicit tWidgetDialogs(QWidget*& parent) : parent_(parent) {}
    // The language of the button captions; set once the model exists.
    void SetLang(const tLangData* lang) { lang_ = lang; }
    void ShowInfo(const QString& text) override;
    void ShowError(const QString& text) override;
    int Confirm(const QString& message, const QString& question, bool withCancel) override;
    void ShowLongText(const QString& title, const QString& text) override;
    QString ChooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString ChooseSaveFile(const QString& title, const QString& folder, const QString& filter,
                           const QString& proposedName) override;

private:
    QString Caption(const QString& key) const;
    QWidget*& parent_;
    const tLangData* lang_ = nullptr;
};

} // namespace ortolan
