/*
 * Loads a language file into a table keyed by lower-cased key and keeps the raw lines beside it.
 * GetResStr gives the marker kMissingKey for an absent key, and LangText turns that marker into
 * "N/A".
 */
#include "Lang.h"

#include "Codepage.h"

namespace ortolan {

bool tLangData::LoadLangFile(const QString& fileName) {
    const auto text = ReadTextFile(fileName);
    if (!text)
        return false;
    SetLines(SplitLines(*text));
    return true;
}

void tLangData::SetLines(const QStringList& lines) {
    FResStrs = lines;
    index_.clear();
    for (const QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // Lower-casing here and in GetResStr makes lookups case-insensitive, and the contains
        // check keeps the first line's text when a key repeats.
        const QString key = line.left(eq).toLower();
        if (!index_.contains(key))
            index_.insert(key, line.mid(eq + 1));
    }
}

QString tLangData::GetResStr(const QString& resName) const {
    return index_.value(resName.toLower(), kMissingKey);
}

QString LangText(const tLangData& lang, const QString& key) {
    const QString text = lang.GetResStr(key);
    return text == kMissingKey ? kNotAvailable : text;
}

QString CountText(const tLangData& lang, qint64 count, const QString& pluralKey, const QString& singularKey) {
    // Only exactly 1 takes the singular key, so 0 reads as plural: "0 charts imported".
    return QString::number(count) + QLatin1Char(' ') + LangText(lang, count == 1 ? singularKey : pluralKey);
}

} // namespace ortolan
