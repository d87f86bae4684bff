#pragma once

#include "ListRows.h"
#include "TransitRequest.h"

namespace ortolan {

// The one writer of list lines: turns a search's event record into the line
// the list shows, in the language of `texts`. A line is a class letter, a
// style letter ("B" black, "G" grey), a symbol field ("$" for none) and the
// text. Nothing else builds or reads a line's text: exports, details and the
// graphic ephemeris read the record.

// The two letters in front of the line ("GB", "CB", "GG", "CG").
QString ListLineKind(const tListHit& hit, const tTransitRequest& request);

// The whole line.
QString ListLineOf(const tListHit& hit, const tTransitRequest& request, const tListTexts& texts);

// The grid's columns of a record's line: symbol field, text, style.
tListRow ListRowOf(const tListHit& hit);

// The year a record's instant shows in, on the request's clock.
int ListShownYear(const tTransitRequest& request, double jdUt);

// The row shown at the top: five rows before the first record of the year,
// 0 when none is.
int ListTopRow(const tTransitResult& result, const tTransitRequest& request, int anchorYear);

// Writes the line of every record of a result (after the search, or again in
// another language).
void WriteListLines(tTransitResult& result, const tTransitRequest& request, const tListTexts& texts);

} // namespace ortolan
