/*
 * Builds the normalised key under which place names are stored and searched, and the LIKE pattern
 * that matches such keys by prefix. Cyrillic letters are first transliterated through a fixed
 * table. Special Latin letters are then spelled out, case is folded, and diacritics and separators
 * are removed. SearchForm's result is what the places database turns into a LIKE pattern.
 */
#include "SearchName.h"

#include <QHash>

namespace ortolan {

namespace {

const QHash<QChar, QString>& CyrillicTable()
{
    // Upper-case letter -> Latin; the lower-case letter is looked up through toUpper().
    static const QHash<QChar, QString> table = [] {
        // Letters mapped to an empty string vanish from the output.
        const struct { char16_t letter; const char* latin; } rows[] = {
            {u'А', "A"}, {u'Б', "B"}, {u'В', "V"}, {u'Г', "G"}, {u'Д', "D"}, {u'Е', "E"},
            {u'Ё', "E"}, {u'Ж', "ZH"}, {u'З', "Z"}, {u'И', "I"}, {u'Й', "Y"}, {u'К', "K"},
            {u'Л', "L"}, {u'М', "M"}, {u'Н', "N"}, {u'О', "O"}, {u'П', "P"}, {u'Р', "R"},
            {u'С', "S"}, {u'Т', "T"}, {u'У', "U"}, {u'Ф', "F"}, {u'Х', "KH"}, {u'Ц', "TS"},
            {u'Ч', "CH"}, {u'Ш', "SH"}, {u'Щ', "SHCH"}, {u'Ъ', ""}, {u'Ы', "Y"}, {u'Ь', ""},
            {u'Э', "E"}, {u'Ю', "YU"}, {u'Я', "YA"}, {u'Ѓ', "GJ"}, {u'Є', "YE"}, {u'І', "I"},
            {u'Ї', "YI"}, {u'Ј', "J"}, {u'Љ', "LJ"}, {u'Њ', "NJ"}, {u'Ќ', "KJ"}, {u'Џ', "DJ"},
            {u'Ғ', "G"}, {u'Қ', "K"}, {u'Ң', "N"}, {u'Ү', "U"}, {u'Ұ', "U"}, {u'Һ', "H"},
            {u'Ә', "A"}, {u'Ө', "O"},
        };
        QHash<QChar, QString> t;
        for (const auto& r : rows)
            t.insert(QChar(r.letter), QString::fromLatin1(r.latin));
        return t;
    }();
    return table;
}

} // namespace

QString TransliterateCyrillic(const QString& text)
{
    const auto& table = CyrillicTable();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Lookup goes through the upper-case letter, so "ж" and "Ж" both give "ZH". The script
        // test keeps non-Cyrillic characters that share an upper-case form untouched.
        auto it = table.constFind(c.toUpper());
        if (c.script() == QChar::Script_Cyrillic && it != table.constEnd())
            out += *it;
        else
            out += c;
    }
    return out;
}

QString SearchForm(const QString& name)
{
    QString s = TransliterateCyrillic(name);
    // Only the first "(" counts: everything from it on is dropped, and the blank before it goes in
    // the loop below.
    const qsizetype bracket = s.indexOf(QLatin1Char('('));
    if (bracket >= 0)
        s.truncate(bracket);
    // These letters have no decomposition, so the mark-stripping step below would keep them;
    // lower-case forms are mapped before toUpper.
    s.replace(QChar(u'ß'), QLatin1String("ss"));
    s.replace(QChar(u'Æ'), QLatin1String("Ae"));
    s.replace(QChar(u'æ'), QLatin1String("ae"));
    s.replace(QChar(u'Ð'), QLatin1String("Dh"));
    s.replace(QChar(u'Þ'), QLatin1String("dh"));
    s = s.toUpper();
    // After toUpper this covers "ø" too; Ø also has no decomposition.
    s.replace(QChar(u'Ø'), QLatin1Char('O'));
    // Decompose and keep the base letters: the combining marks are dropped.
    const QString decomposed = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining
            || c.category() == QChar::Mark_Enclosing)
            continue;
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.')
            || c == QLatin1Char('\''))
            continue;
        out += c;
    }
    return out;
}

QString LikePrefixPattern(const QString& prefix)
{
    QString out;
    out.reserve(prefix.size() + 1);
    for (QChar c : prefix) {
        // Each wildcard and the escape character itself gets a backslash: "50%_" becomes
        // "50\%\_%".
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('%');
    return out;
}

} // namespace ortolan
