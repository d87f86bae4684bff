#pragma once

#include "drawing/ChartSheet.h"

#include <QImage>

class QPagedPaintDevice;

namespace ortolan {

class tProgramModel;

// The print sheet of a slot as the model holds it: names, birth data,
// settings and the chart redrawn at print size.
tSheetSurfaces SheetOfSlot(const tProgramModel& model, tOneTwoCo slot);

// The picture that "copy" puts on the clipboard.
QImage CopyPictureOfSlot(const tProgramModel& model, tOneTwoCo slot);

// The name of a slot's print job, which the print dialog proposes as the
// PDF file name: "Ortolan - " and the chart's name without the characters a
// file name cannot hold, and with its dots as dashes, so that the dialog
// does not take the end of a date for a file suffix.
QString PrintDocumentName(const tProgramModel& model, tOneTwoCo slot);

// Prints the sheet of a slot on a page device (a printer or a PDF writer).
// Returns false when the device could not be painted on.
bool PrintSlot(const tProgramModel& model, tOneTwoCo slot, QPagedPaintDevice& device);

} // namespace ortolan
