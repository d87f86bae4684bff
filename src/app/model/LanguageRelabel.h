#pragma once

#include "core/FormatSettings.h"

namespace ortolan {

class tProgramModel;

// After a change of language: every coordinate field the model holds (the
// charts' birth and relocation places, their stored places, the composite's
// combination panel, the map window's fields, the default place), written
// in the letters of the language before, is rewritten in the model's
// present letters. Read in the old letters they would count as 0°: the
// charts would move to Greenwich and a save would lose the place.
void RelabelCoordinates(tProgramModel& model, const tTextContext& before);

} // namespace ortolan
