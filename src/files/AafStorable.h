#pragma once

#include "core/ChartInput.h"
#include "core/FormatSettings.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ortolan {

class tLangData;

// A text the chart file cannot keep as typed, and what is written instead.
// The format has no escape: a "," ends most fields, "." and ":" end the
// country and the zone name, and "#" starts a record or a comment.
struct tAafStoredText {
    QString fieldKey;  // language key of the field's label ("LabelCountry")
    QString typed;
    QString written;
};

// The chart as the file holds it: every character a field cannot keep is
// replaced by its stand-in ("," by ";", "#" by "№", "{" by "("; "." and ":"
// left out of the country and the zone name). Leading and trailing blanks,
// which the reader drops, are trimmed without a note.
struct tAafStorable {
    tChartInput input;
    tChartCollections collections;
    std::vector<tAafStoredText> changes;  // one entry per changed text, in field order
};
tAafStorable AafStorable(const tChartInput& input, const tChartCollections* collections);

// The person text as the reader gives it back: the name, and ", " and the
// first name when there is one.
QString AafCanonicalPerson(const QString& person);

// Reads the written lines back with the program's reader and returns the
// language keys of the fields that come back different from the given chart
// (empty: the file reads back the same). The chart and collections are those
// the lines were written from.
QStringList AafFieldsReadDifferently(const QStringList& lines, const tChartInput& input,
                                     const tChartCollections* collections, const tTextContext& ctx,
                                     const tLangData& lang);

// The message that lists the changes: one line per field, "Label: typed → written".
QString AafStoredTextsMessage(const std::vector<tAafStoredText>& changes, const tLangData& lang);

} // namespace ortolan
