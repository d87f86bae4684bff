#pragma once

#include "core/ChartInput.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ortolan {

// Takes the stored-event blocks out of the lines of a chart file. A block
// starts at a line containing "SUB1_EV" and runs up to the next line
// containing "#SUB". Nothing is taken when the first such line is the first
// line (the lines of one stored event) or there is none; extraction ends at
// the first block followed by anything but another event.
std::vector<tStoredEvent> TakeStoredEvents(QStringList& lines);

// The name of an event from its first line: the text between the first ":"
// and the second "," after it, a trailing ",*" (no first name) dropped.
QString StoredEventName(const QString& firstLine);

} // namespace ortolan
