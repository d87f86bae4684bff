#pragma once

#include "core/ChartInput.h"
#include "core/FormatSettings.h"

#include <QString>
#include <QStringList>

namespace ortolan {

class tAafScanner;
class tLangData;

struct tAafReadResult {
    // 0 read; 1 the first record is neither "A93" nor "SUB1_EV", or a
    // relocation place lacks its "B93" record; 2 the chart record has no
    // "B93" record after its country field.
    int code = 0;
    // Texts of the error message boxes to show, in order.
    QStringList messages;
    // The kind was the composite kind ("k") before the new kind was set.
    bool releaseCompositeLock = false;
    // Not empty when a field that must be a number was not one: reading
    // stopped there; the fields set so far keep their new values.
    QString conversionError;
};

// Reads the lines of a chart file, or of one stored event, into a chart's
// input texts and collections. The stored-event blocks are taken out of the
// lines into collections.events; the relocation places replace
// collections.places. Never throws.
tAafReadResult ReadAAF(QStringList& lines, tChartInput& input, tChartCollections& collections,
                       const tTextContext& ctx, const tLangData& lang);

// Empties the relocation edits and the places list and returns the chart to
// its birth place.
void ClearRelocFields(tChartInput& input, tChartCollections& collections);

// Reads a latitude or longitude ("52n31:05", "13E24", "*") at the scanner
// and returns its display text. "*" gives 0°00' north or east and adds the
// message of "Err04"/"Err04a". Throws tConversionError for a bad number or
// a missing direction letter.
QString ReadAAFCoordinate(tAafScanner& scanner, bool isLongitude, const tTextContext& ctx,
                          const tLangData& lang, QStringList& messages);

} // namespace ortolan
