#pragma once

#include "model/AtlasRoundTrip.h"

#include <memory>

class QWidget;

namespace ortolan {

// The atlas round trip with the real windows, for the atlas buttons.
bool RunAtlasButton(tProgramModel& model, tAtlasOpener opener, QWidget* parent, QString* mapLon = nullptr,
                    QString* mapLat = nullptr);

// The first start's offer to set the default place, with the real windows.
bool RunPlaceOffer(tProgramModel& model, QWidget* parent);
// The real atlas windows for other commands (the Return dialog's place).
std::unique_ptr<tAtlasWindows> MakeAtlasWindows(tProgramModel& model, QWidget* parent);

} // namespace ortolan
