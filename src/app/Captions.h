#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace ortolan {

class tProgramModel;

// Every caption of the window comes from the language: widgets register the
// key of their text here once, and Translate() sets them all again after a
// change of language.
class tCaptions {
public:
    explicit tCaptions(const tProgramModel& model) : model_(model) {}

    // Sets the widget's text (button, label, group box, check box, tab) now
    // and after every change of language.
    void Text(QWidget* widget, const QString& key);
    void Hint(QWidget* widget, const QString& key);
    // Any other use of a language text.
    void Custom(QWidget* owner, std::function<void()> apply);

    void Translate();

private:
    struct tBinding {
        QPointer<QWidget> widget;
        std::function<void()> apply;
    };
    void Add(QWidget* widget, std::function<void()> apply);

    const tProgramModel& model_;
    std::vector<tBinding> bindings_;
};

} // namespace ortolan
