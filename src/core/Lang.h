#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ortolan {

// The language table: the lines "key=text" of one language file. Keys are
// compared without regard to case; the first line of a key counts.
class tLangData {
public:
    // Replaces the table with the lines of the file. Returns false (and keeps
    // the previous language) when the file cannot be read.
    bool LoadLangFile(const QString& fileName);
    // Replaces the table with the given lines (tests, built-in defaults).
    void SetLines(const QStringList& lines);

    // The text of the key, or "§§" when the key is not there.
    QString GetResStr(const QString& resName) const;

    const QStringList& ResStrings() const { return FResStrs; }

private:
    QStringList FResStrs;
    QHash<QString, QString> index_;  // lower-case key -> text
};

// Text of a language key, "N/A" when the key is missing.
QString LangText(const tLangData& lang, const QString& key);

// A count and what was counted: "1 chart imported", "3 charts imported".
// The text of singularKey stands behind a count of 1, of pluralKey otherwise.
QString CountText(const tLangData& lang, qint64 count, const QString& pluralKey, const QString& singularKey);

inline const QString kMissingKey = QStringLiteral("\u00A7\u00A7");
inline const QString kNotAvailable = QStringLiteral("N/A");

} // namespace ortolan
