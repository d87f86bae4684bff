#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

// The installed countries, parallel lists sorted by display name.
struct tCountryLists {
    QStringList shortNames;  // upper-case codes
    QStringList longNames;   // display names
};

// The lines of a country index's bytes (UTF-8, byte-order mark dropped), at
// most kMaxCountryIndexLines of them.
QStringList CountryIndexLines(const QByteArray& bytes);

// Whether bytes sent as a country index are one: UTF-8 lines (blank ones
// aside), each "|CC|English~German<" with a code of two or three letters, at
// least one and at most kMaxCountryIndexLines. An error page is none.
bool IsCountryIndex(const QByteArray& bytes);

// Index lines joined as comma text (see JoinedCountryIndex).
QString JoinCountryIndexLines(const QStringList& lines);

// Every country of index lines, as ReadCountryIndex.
tCountryLists CountryIndexLists(const QStringList& lines, bool german);

// The lines of "countries.idx" joined as comma text (a line holding blanks
// or commas in double quotes), the form the name look-up searches.
QString JoinedCountryIndex(const QString& indexFileName);

// Display name of `code` in the joined index: the English name, or the
// German one when `german`; the code itself when the index lacks it.
QString CountryDisplayName(const QString& joinedIndex, const QString& code, bool german);

// Inserts name into the sorted long list and the code at the same index.
void InsertCountry(tCountryLists& lists, const QString& code, const QString& name);

// Rebuilds the lists from the places_*.db3 files of the atlas folder.
tCountryLists EnumAtlasCountries(const QString& atlasDir, bool german);

// Every country of an index file (codes upper case), sorted by display name.
tCountryLists ReadCountryIndex(const QString& indexFileName, bool german);

// Index of the upper-case code in the short list, the last equal entry; -1 when none.
int CountryIndexOf(const tCountryLists& lists, const QString& code);

} // namespace ortolan
