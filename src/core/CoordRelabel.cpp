/*
 * Reads a coordinate with one language's letters and writes it with another's. A chart-file text
 * such as "13e24" comes back in display form, and zero seconds are dropped.
 */
#include "CoordRelabel.h"

#include "CoordText.h"

namespace ortolan {

QString RelabelCoordText(const tTextContext& from, const tTextContext& to, const QString& text,
                         bool isLongitude) {
    const tCoordParts parts = ParseCoordText(from, text, isLongitude, kDegreeSign);
    if (parts.kind == ckInvalid || parts.kind == ckEmpty)
        return text;
    return FormatCoordText(to, parts, kDegreeSign);
}

} // namespace ortolan
