#pragma once

#include "FormatSettings.h"

#include <QString>

namespace ortolan {

// A coordinate text of one language in another's east and west letters
// ("13°24 E" becomes "13°24 O"); a text the first language cannot read
// stays as it is.
QString RelabelCoordText(const tTextContext& from, const tTextContext& to, const QString& text,
                         bool isLongitude);

} // namespace ortolan
