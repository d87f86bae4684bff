#pragma once

#include "model/AtlasRoundTrip.h"

class QWidget;

namespace ortolan {

// The atlas round trip with the real windows, for the atlas buttons.
bool RunAtlasButton(tProgramModel& model, tAtlasOpener opener, QWidget* parent, QString* mapLon = nullptr,
                    QString* mapLat = nullptr);

} // namespace ortolan
