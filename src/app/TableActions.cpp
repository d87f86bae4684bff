/*
 * Attaches copy and export commands to any widget as its context menu. Both QActions are children
 * of the widget and are offered through Qt::ActionsContextMenu. Their captions are set in a
 * callback given to captions, which reads the model's language texts, so the model must outlive
 * the widget.
 */
#include "TableActions.h"

#include "Captions.h"
#include "model/ProgramModel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace ortolan {

void AddTableActions(QWidget* widget, tCaptions& captions, const tProgramModel& model,
                     std::function<QString()> text, const QString& exportKey, std::function<void()> exportFile) {
    auto* copy = new QAction(widget);
    copy->setObjectName(widget->objectName() + "Copy");
    copy->setShortcut(QKeySequence::Copy);
    // With this context Ctrl+C reaches the action whenever the focus is in the widget or any of
    // its children, not only the widget itself.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(copy, &QAction::triggered, widget, [text] {
        const QString t = text();
        // An empty text leaves the clipboard unchanged.
        if (!t.isEmpty())
            QGuiApplication::clipboard()->setText(t);
    });
    auto* save = new QAction(widget);
    save->setObjectName(widget->objectName() + "Export");
    // The export action does nothing itself; exportFile decides what is written and where.
    QObject::connect(save, &QAction::triggered, widget, [exportFile] { exportFile(); });
    widget->addAction(copy);
    widget->addAction(save);
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    captions.Custom(widget, [copy, save, &model, exportKey] {
        copy->setText(model.Text(QStringLiteral("CopyAsText")));
        save->setText(model.Text(exportKey));
    });
}

} // namespace ortolan
