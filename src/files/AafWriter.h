#pragma once

#include "core/ChartInput.h"
#include "core/FormatSettings.h"
#include "core/Planet.h"

#include <QStringList>

namespace ortolan {

class tLangData;

// What the writer needs of a chart slot besides its input texts.
struct tAafWriteSource {
    const tChartInput* input = nullptr;
    const tChartList* planets = nullptr;         // the slot's computed chart (chart form only)
    const tChartCollections* collections = nullptr;  // places and events (chart form only)
    int houseSystem = 0;                         // 0-5: Placidus ... equal
};

// Appends the chart-file lines of a slot. The event form writes the lines of
// a stored event: its chart line, location, zone name, comment, source and
// note, but no positions, places or events. Throws tConversionError when the
// zone text cannot be read (the input panel validates it first).
void WriteAAF(QStringList& lines, bool eventForm, const tAafWriteSource& source, const tTextContext& ctx,
              const tLangData& lang);

// The zone part of the location line: the standard offset and the
// daylight-saving code, "1he00,1" for a zone of +2 with DST code 1, "*,L" for
// local mean time.
QString AafZonePart(const QString& zoneText, int dstCode);

// The position records of a computed chart as WriteAAF writes them: the
// "#LPOS" lines of the bodies, and with houses the angles' "#LPOS" line and
// the "#HPOS" lines of the cusps.
void WriteAafPositions(QStringList& lines, const tChartList& planets, int houseSystem, bool withHouses);

// "So05le27:03": a body's two-letter code and its position, cut to seconds.
QString AafPosition(double longitude);

// The first line of every chart file the program writes, naming the
// program and its version.
QString AafHeaderLine();

} // namespace ortolan
