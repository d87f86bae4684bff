/*
 * Lists the installed languages from the res*.lng files in the program folder and describes each
 * with fields from languages.idx. The index's lines are joined into one comma text, and each
 * file's entry is found by its suffix between bars, then split at '|', '~', '@' and '<'.
 */
#include "Languages.h"

#include "core/Codepage.h"

#include <QDir>

namespace ortolan {

// Lines holding a space, comma or quote are quoted with inner quotes doubled, e.g. the line x,y
// becomes "x,y".
QString JoinIndexLines(const QStringList& lines) {
    QStringList parts;
    for (QString line : lines) {
        if (line.contains(QLatin1Char(' ')) || line.contains(QLatin1Char(',')) || line.contains(QLatin1Char('"')))
            line = "\"" + line.replace(QLatin1String("\""), QLatin1String("\"\"")) + "\"";
        parts << line;
    }
    return parts.join(QLatin1Char(','));
}

tLanguageEntry LanguageEntryFor(const QString& fileName, const QString& index) {
    tLanguageEntry e;
    const int underscore = fileName.indexOf(QLatin1Char('_'));
    // The suffix is the underscore and the two characters after it, e.g. res_de.lng gives _de; a
    // name without an underscore counts as _en.
    e.suffix = underscore >= 0 ? fileName.mid(underscore, 3) : QStringLiteral("_en");
    // A file without an entry in the index takes the index's first fields.
    int start = index.indexOf("|" + e.suffix + "|");
    // start lands just after the opening bar, so the next bar found is the one closing the suffix.
    // The display name runs from there to '~', the tutorial suffix to '@' and the Sabian suffix to
    // '<'.
    start = start >= 0 ? start + 1 : 0;
    const int bar = index.indexOf(QLatin1Char('|'), start);
    const int tilde = index.indexOf(QLatin1Char('~'), bar + 1);
    const int at = index.indexOf(QLatin1Char('@'), tilde + 1);
    const int lt = index.indexOf(QLatin1Char('<'), at + 1);
    // When any delimiter is missing, only the display name is set, to the suffix without its
    // underscore.
    if (bar < 0 || tilde < 0 || at < 0 || lt < 0) {
        e.displayName = e.suffix.mid(1);
        return e;
    }
    e.displayName = index.mid(bar + 1, tilde - bar - 1);
    e.tutorialSuffix = index.mid(tilde + 1, at - tilde - 1);
    e.sabianSuffix = index.mid(at + 1, lt - at - 1);
    return e;
}

std::vector<tLanguageEntry> ListLanguages(const QString& programDir) {
    const auto text = ReadTextFile(QDir(programDir).filePath(QStringLiteral("languages.idx")));
    const QString index = text ? JoinIndexLines(SplitLines(*text)) : QString();
    std::vector<tLanguageEntry> entries;
    // The files are sorted by name, so the entries follow the file names, not the order of the
    // index.
    const QStringList files = QDir(programDir).entryList({QStringLiteral("res*.lng")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        entries.push_back(LanguageEntryFor(file, index));
    return entries;
}

} // namespace ortolan
