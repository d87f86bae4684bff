#pragma once

#include <QString>

class QWidget;

namespace ortolan {

class tProgramModel;

// The tutorial page of the language.
void ShowTutorial(tProgramModel& model, QWidget* parent);
// The About box.
void ShowAbout(tProgramModel& model, QWidget* parent);

} // namespace ortolan
