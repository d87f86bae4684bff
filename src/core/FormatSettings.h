#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace ortolan {

class tClock;

// The program's date pattern settings ("FS"): copied once from the user's
// locale, with the short date pattern adjusted so that dates always carry a
// four-digit year, no weekday and no month names. Time texts use the locale's
// own conventions unchanged.
struct tFormatSettings {
    QLocale locale = QLocale::c();   // time separator, AM/PM, weekday names
    QString shortDatePattern = QStringLiteral("dd.MM.yyyy");
    QChar dateSeparator = QLatin1Char('.');
    QString longTimePattern = QStringLiteral("HH:mm:ss"); // no zone name
};

// Applies the start-up adjustments to a locale's short date pattern and
// derives the date separator (the first character differing from the
// pattern's first one). A pattern such as "dd.MM.yy" becomes "dd.MM.yyyy".
tFormatSettings AdjustedFormatSettings(const QLocale& locale, const QString& shortDatePattern);

// FS for a locale: its own short date pattern, adjusted.
tFormatSettings FormatSettingsForLocale(const QLocale& locale);

// A locale's long time pattern without its time-zone part ("t", "tttt",
// with the brackets, comma and blanks around it): time texts never carry
// a zone name.
QString TimePatternWithoutZone(const QString& timePattern);

// The locale-independent settings used for canonical texts (chart files,
// command line): day.month.year and 24-hour times with ":".
tFormatSettings CanonicalFormatSettings();

// Everything the text forms depend on besides their arguments: the pattern
// settings, the language's era mark and direction letters, and the clock
// that supplies today's date and the time of day when a text cannot be read.
struct tTextContext {
    tFormatSettings fs;
    QString eraMark = QStringLiteral("BC");    // language key "BCStr"
    QString eastLetter = QStringLiteral("E");  // language key "East"
    QString westLetter = QStringLiteral("W");  // language key "West"
    const tClock* clock = nullptr;             // nullptr: the system clock
};

} // namespace ortolan
