/*
 * Reads country index files, whose lines have the form "|CC|English~German<", and builds the
 * parallel code and name lists of tCountryLists. The index lines are joined into one comma text
 * that CountryDisplayName searches by "|CC|". EnumAtlasCountries lists the countries that have a
 * places database in any atlas folder, CountryIndexLists those of index lines; both add each one
 * through InsertCountry, which keeps the lists sorted by a key that ignores diacritics and case.
 */
#include "AtlasCountries.h"

#include "AtlasLimits.h"

#include "core/BoundedRead.h"

#include <QDir>
#include "AtlasFolders.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QFile>

#include <algorithm>

namespace ortolan {

namespace {

// The index as the server sent it may be anything: an oversized or endless
// file reads as empty, and only its first kMaxCountryIndexLines count, which
// keeps every look-up below quick.
QStringList ReadUtf8Lines(const QString& fileName)
{
    const auto bytes = ReadRegularFile(fileName, kMaxCountryIndexBytes);
    // A file that is missing or above the byte bound gives no lines at all.
    return bytes ? CountryIndexLines(*bytes) : QStringList();
}

// Sorting key: letters without diacritics, case folded, so that "Österreich"
// sorts among the O's whatever the machine's locale.
QString SortKey(const QString& name)
{
    QString out;
    // Decomposing splits "Ö" into "O" and a combining diaeresis, a non-spacing mark that is
    // dropped, so "Österreich" gets the key "osterreich".
    for (QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

} // namespace

QStringList CountryIndexLines(const QByteArray& bytes)
{
    // Invalid UTF-8 becomes replacement characters here rather than an error; IsCountryIndex
    // decides beforehand whether the bytes are an index at all.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file ending in a newline would otherwise yield one empty last line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() > kMaxCountryIndexLines)
        lines.resize(kMaxCountryIndexLines);
    return lines;
}

bool IsCountryIndex(const QByteArray& bytes)
{
    // A stateful decoder is used for its error flag, which plain fromUtf8 does not give.
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The name fields may hold no "|", "~", "<" or ">", so CountryDisplayName can cut names at
    // those marks; "|DE|Germany~Deutschland<" matches.
    static const QRegularExpression line(QStringLiteral("^\\|[A-Za-z]{2,3}\\|[^|~<>]+~[^|~<>]+<$"));
    int countries = 0;
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        if (l.trimmed().isEmpty())
            continue;
        // Counting stops at the first line over the bound, so a huge file is not scanned to its
        // end.
        if (!line.match(l).hasMatch() || ++countries > kMaxCountryIndexLines)
            return false;
    }
    return countries > 0;
}

QString JoinedCountryIndex(const QString& indexFileName)
{
    return JoinCountryIndexLines(ReadUtf8Lines(indexFileName));
}

QString JoinCountryIndexLines(const QStringList& lines)
{
    QStringList parts;
    for (const QString& line : lines) {
        // Quoted as in comma-separated text with inner quotes doubled: "|US|United
        // States~Vereinigte Staaten<" is wrapped in quotes for its blanks. The quotes stay outside
        // the "|" and "<" marks the look-up uses.
        if (line.contains(QLatin1Char(' ')) || line.contains(QLatin1Char(',')))
            parts.append(QLatin1Char('"') + QString(line).replace(QLatin1String("\""), QLatin1String("\"\""))
                         + QLatin1Char('"'));
        else
            parts.append(line);
    }
    return parts.join(QLatin1Char(','));
}

QString CountryDisplayName(const QString& joinedIndex, const QString& code, bool german)
{
    const QString key = QLatin1Char('|') + code.toUpper() + QLatin1Char('|');
    // The first "|CODE|" in the joined text decides; for "|DE|Germany~Deutschland<" the English
    // name runs from after the key to "~", the German one from "~" to "<".
    const qsizetype at = joinedIndex.indexOf(key);
    if (at < 0)
        return code.toUpper();
    const qsizetype from = at + key.size();
    const qsizetype tilde = joinedIndex.indexOf(QLatin1Char('~'), from);
    if (tilde < 0)
        return code.toUpper();
    if (!german)
        return joinedIndex.mid(from, tilde - from);
    const qsizetype less = joinedIndex.indexOf(QLatin1Char('<'), tilde + 1);
    // Without a "<", mid with -1 takes the rest of the text.
    return joinedIndex.mid(tilde + 1, less < 0 ? -1 : less - tilde - 1);
}

void InsertCountry(tCountryLists& lists, const QString& code, const QString& name)
{
    // upper_bound puts a new name after those that compare equal. Names are ordered by their key,
    // and equal keys by the raw text, so "Österreich" lands among the O names.
    const auto pos = std::upper_bound(lists.longNames.begin(), lists.longNames.end(), name,
                                      [](const QString& a, const QString& b) {
                                          const QString ka = SortKey(a);
                                          const QString kb = SortKey(b);
                                          return ka != kb ? ka < kb : a < b;
                                      });
    // The code goes in at the same index, which keeps both lists aligned entry for entry.
    const qsizetype index = pos - lists.longNames.begin();
    lists.longNames.insert(index, name);
    lists.shortNames.insert(index, code);
}

tCountryLists EnumAtlasCountries(const QString& atlasDir, bool german)
{
    tCountryLists lists;
    const QString joined = JoinedCountryIndex(AtlasFilePath(atlasDir, QStringLiteral("countries.idx")));
    QStringList files;
    for (const QString& folder : AtlasFolders(atlasDir))
        files << QDir(folder).entryList({QStringLiteral("places_*.db3")}, QDir::Files, QDir::Name);
    QSet<QString> seen;
    for (const QString& file : files) {
        const qsizetype underscore = file.indexOf(QLatin1Char('_'));
        // For "places_de.db3" the underscore is at 6 and the length 13, so mid(7, 13 - 6 - 1 - 4)
        // takes "de" and gives "DE".
        const QString code = file.mid(underscore + 1, file.size() - underscore - 1 - 4).toUpper();
        // A country downloaded into the user's folder and installed too is listed once.
        if (code.isEmpty() || seen.contains(code))
            continue;
        seen.insert(code);
        InsertCountry(lists, code, CountryDisplayName(joined, code, german));
    }
    return lists;
}

tCountryLists ReadCountryIndex(const QString& indexFileName, bool german)
{
    return CountryIndexLists(ReadUtf8Lines(indexFileName), german);
}

tCountryLists CountryIndexLists(const QStringList& lines, bool german)
{
    tCountryLists lists;
    const QString joined = JoinCountryIndexLines(lines);
    for (const QString& line : lines) {
        // The closing bar is searched from position 1 so the opening bar is skipped; lines without
        // both bars are ignored.
        const qsizetype bar = line.indexOf(QLatin1Char('|'), 1);
        if (!line.startsWith(QLatin1Char('|')) || bar < 0)
            continue;
        const QString code = line.mid(1, bar - 1).toUpper();
        InsertCountry(lists, code, CountryDisplayName(joined, code, german));
    }
    return lists;
}

int CountryIndexOf(const tCountryLists& lists, const QString& code)
{
    // The code is trimmed and upper-cased to match the stored codes.
    return int(lists.shortNames.lastIndexOf(code.trimmed().toUpper()));
}

} // namespace ortolan
