#pragma once

#include "atlas/AtlasModel.h"

namespace ortolan {

class tProgramModel;

// The places that open the atlas dialog.
enum class tAtlasOpener { InputOne, RelocOne, InputTwo, RelocTwo, Preferences, Map };

// Shows the atlas windows modally; the main window shows real ones, tests
// work the models directly.
class tAtlasWindows {
public:
    virtual ~tAtlasWindows() = default;
    // The download window; true when it closed with OK (a country chosen
    // into the dialog's countryIndex).
    virtual bool RunDownloadWindow(tAtlasModel& atlas) = 0;
    // The atlas dialog; true when it closed with OK (accepted).
    virtual bool RunAtlasDialog(tAtlasModel& atlas) = 0;
};

// Empties the dialog's answer (coordinates, zone and its rule file), so that
// a dialog closed without a choice leaves nothing of an earlier one.
void ClearAtlasAnswer(tAtlasDialogModel& d);

// Coordinates and zone from the atlas for the fields of an opener: prefills
// the dialog from the opener, shows the download window first when the
// opener's country is not installed, and writes the results back when the
// dialog closes with OK. Nothing happens while a calculation runs. For the
// map opener the chosen longitude and latitude are returned in mapLon/mapLat.
// Returns true when results were written back.
bool ButtonAtlasClick(tProgramModel& model, tAtlasOpener opener, tAtlasWindows& windows,
                      QString* mapLon = nullptr, QString* mapLat = nullptr);

} // namespace ortolan
