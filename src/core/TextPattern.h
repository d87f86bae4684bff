#pragma once

// Small helpers shared by the date and time text readers and writers.

#include "FormatSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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

// The literal texts of a pattern, quotes resolved and blanks trimmed, by
// where they stand: before the first and after the last field, between two
// number fields (letters of `numberLetters`), or elsewhere (beside a marker
// field such as AM/PM, letters of `markerLetters`). Empty texts are left out.
struct tPatternLiterals {
    QString prefix;
    QString suffix;
    QStringList betweenNumbers;
    QStringList others;
};
tPatternLiterals PatternLiterals(const QString& pattern, const QString& numberLetters,
                                 const QString& markerLetters = QString());

// Removes the pattern's prefix and suffix from a text when it carries them
// (e.g. the "г." behind Bulgarian dates), ignoring case; the rest trimmed.
QString StripAffixes(const QString& text, const tPatternLiterals& literals);

// The first non-letter character behind the hour letters of a time pattern,
// quoted literals skipped; ':' when there is none.
QChar TimeSeparator(const QString& timePattern);

} // namespace ortolan
