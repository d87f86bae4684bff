#pragma once

#include <QString>

class QWidget;

namespace ortolan {

class tProgramModel;

// The Sabian symbols of a chart in a read-only window with a copy button.
void ShowSabiansWindow(tProgramModel& model, const QString& text, QWidget* parent);
// The tutorial page of the language.
void ShowTutorial(tProgramModel& model, QWidget* parent);
// The About box.
void ShowAbout(tProgramModel& model, QWidget* parent);

} // namespace ortolan
