/*
 * Keeps a group's chart entries and reads and writes group files. EntryOf turns a path into its
 * entry, and Add and Contains compare entries without letter case. GroupMemberPath turns an entry
 * back into a file path.
 */
#include "GroupFile.h"

#include "TextLines.h"

#include "core/Codepage.h"

#include <QDir>

namespace ortolan {

QString tGroup::EntryOf(const QString& path) const {
    QString entry = QDir::fromNativeSeparators(path);
    // Separators become "/" first; the root prefix is then matched with letter case.
    if (!rootDir_.isEmpty() && entry.startsWith(rootDir_))
        entry = entry.mid(rootDir_.size());
    return entry;
}

bool tGroup::Contains(const QString& path) const {
    return entries_.contains(EntryOf(path), Qt::CaseInsensitive);
}

bool tGroup::Add(const QString& path) {
    const QString entry = EntryOf(path);
    if (entries_.contains(entry, Qt::CaseInsensitive))
        return false;
    entries_ << entry;
    return true;
}

void tGroup::Remove(const QStringList& entries) {
    // Removal matches exactly, letter case included, unlike Add and Contains.
    for (const QString& e : entries)
        entries_.removeAll(e);
}

void tGroup::SetEntries(const QStringList& entries) {
    entries_.clear();
    for (const QString& e : entries)
        if (!e.trimmed().isEmpty() && !entries_.contains(e, Qt::CaseInsensitive))
            entries_ << e;
}

QString GroupMemberPath(const QString& entry, const QString& dataDir) {
    const QString path = QDir::fromNativeSeparators(entry);
    // Plain concatenation, so dataDir must end with a separator.
    return QDir::isRelativePath(path) ? dataDir + path : path;
}

std::optional<QStringList> ReadGroupFile(const QString& path, QString* reason) {
    const auto text = ReadTextFile(path, reason);
    if (!text)
        return std::nullopt;
    return GroupEntriesOfText(*text);
}

QStringList GroupEntriesOfText(const QString& text) {
    QStringList entries;
    for (const QString& line : SplitLines(text))
        if (!line.trimmed().isEmpty())
            entries << line;
    return entries;
}

QString WriteGroupFile(const QString& path, const QStringList& entries) {
    return WriteEightBitLines(path, entries);
}

} // namespace ortolan
