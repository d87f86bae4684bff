#pragma once

class QWidget;

namespace ortolan {

class tProgramModel;

// The progress window of a list's export: a progress dialog (object name
// "ExportProgress") made when an export starts, shown only when it lasts
// longer than a moment, moved by its lines and closed at its end. Its
// Cancel button stops the worker; nothing is then written.
void WatchListExports(tProgramModel& model, QWidget* parent);

} // namespace ortolan
