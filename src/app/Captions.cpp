/*
 * Each binding pairs a guarded widget with a closure that sets its language text. Add runs the
 * closure once and keeps it, and Translate runs the closures of widgets that still exist again.
 */
#include "Captions.h"

#include "model/ProgramModel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace ortolan {

void tCaptions::Add(QWidget* widget, std::function<void()> apply) {
    apply();
    bindings_.push_back({widget, std::move(apply)});
}

void tCaptions::Text(QWidget* widget, const QString& key) {
    Add(widget, [this, widget, key] {
        const QString text = model_.Text(key);
        // The cast order picks the setter: buttons and labels get their text, group boxes their
        // title, and any other widget its window title.
        if (auto* b = qobject_cast<QAbstractButton*>(widget))
            b->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(widget))
            l->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(widget))
            g->setTitle(text);
        else
            widget->setWindowTitle(text);
    });
}

void tCaptions::Hint(QWidget* widget, const QString& key) {
    Add(widget, [this, widget, key] { widget->setToolTip(model_.Text(key)); });
}

void tCaptions::Custom(QWidget* owner, std::function<void()> apply) { Add(owner, std::move(apply)); }

void tCaptions::Translate() {
    for (const tBinding& b : bindings_)
        if (b.widget)
            b.apply();
}

} // namespace ortolan
