#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ortolan {

// One installed language: the suffix of its language file ("_en", "_de"),
// the name shown in the language box, and the suffixes of its tutorial page
// and Sabian file.
struct tLanguageEntry {
    QString suffix;
    QString displayName;
    QString tutorialSuffix;
    QString sabianSuffix;
};

// The lines of languages.idx joined as one comma text (lines with a blank, a
// comma or a double quote in double quotes, inner quotes doubled).
QString JoinIndexLines(const QStringList& lines);

// The languages whose files "res*.lng" lie in the program folder, described
// by languages.idx there, in file-name order.
std::vector<tLanguageEntry> ListLanguages(const QString& programDir);

// The entry of a language file name ("res.lng" is English) in the joined index.
tLanguageEntry LanguageEntryFor(const QString& fileName, const QString& joinedIndex);

} // namespace ortolan
