#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ortolan {

// A group: a named list of chart files. An entry below the root folder (the
// data folder) is stored relative to it ("clients/Doe.aaf"), any other with
// its full path. No entry occurs twice (compared without letter case).
class tGroup {
public:
    explicit tGroup(QString rootDir = {}) : rootDir_(std::move(rootDir)) {}

    // Adds a chart file; false when the entry was there already.
    bool Add(const QString& path);
    // Whether the entry of a chart file is in the group.
    bool Contains(const QString& path) const;
    void Remove(const QStringList& entries);
    void Clear() { entries_.clear(); }
    void SetEntries(const QStringList& entries);

    const QStringList& Entries() const { return entries_; }
    const QString& RootDir() const { return rootDir_; }

private:
    QString EntryOf(const QString& path) const;

    QString rootDir_;  // with trailing separator
    QStringList entries_;
};

// The file an entry names: a relative entry lies below dataDir.
QString GroupMemberPath(const QString& entry, const QString& dataDir);

// A group file: one entry per line. std::nullopt when it cannot be read,
// with the reason in reason when given.
std::optional<QStringList> ReadGroupFile(const QString& path, QString* reason = nullptr);
// The entries of a group file's text: its lines that are not blank.
QStringList GroupEntriesOfText(const QString& text);
// Returns an empty text on success, else the reason.
QString WriteGroupFile(const QString& path, const QStringList& entries);

} // namespace ortolan
