#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The copy and export commands of a grid or table view: a context menu with
// "Copy as text" (also Ctrl+C while the widget has the focus) and an export
// entry whose caption is `exportKey`. `text` gives the tab-separated text.
void AddTableActions(QWidget* widget, tCaptions& captions, const tProgramModel& model,
                     std::function<QString()> text, const QString& exportKey, std::function<void()> exportFile);

} // namespace ortolan
