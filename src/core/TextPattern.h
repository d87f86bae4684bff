#pragma once

// Small helpers shared by the date and time text readers and writers.

#include "FormatSettings.h"

#include <QDateTime>
#include <QString>

namespace ortolan {

// ctx.clock, or the system clock when none is set.
QDateTime TextNow(const tTextContext& ctx);

// Drops invisible format characters (such as the right-to-left marks of some
// locales' patterns) and turns any decimal digits into ASCII ones, so that
// locale output and typed input read the same way.
QString PlainDigitsText(const QString& text);

// A field of ASCII digits only, 1 to maxDigits of them, surrounding blanks
// allowed. No sign is accepted: parts of a date, time or coordinate carry
// their sign elsewhere.
bool ReadUnsignedField(const QString& field, int maxDigits, int& value);

// Removes the literal text a pattern puts before its first and after its
// last letter of `tokenLetters` (e.g. the "г." behind Bulgarian dates), when
// the text carries it. Case is ignored.
QString StripPatternAffixes(const QString& text, const QString& pattern,
                            const QString& tokenLetters);

// The first non-letter character behind the hour letters of a time pattern,
// quoted literals skipped; ':' when there is none.
QChar TimeSeparator(const QString& timePattern);

} // namespace ortolan
