#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ortolan {

// A plain INI file: "[Section]" lines and "key=value" lines. Values are kept
// exactly as written (commas, backslashes and quotes included); section and
// key names are compared without regard to case.
class tIniFile {
public:
    // Reads the file; a missing or unreadable file gives an empty table.
    static tIniFile Load(const QString& path);
    // For a file about to be rewritten: a missing file gives an empty table,
    // but one that exists and cannot be read (no rights, no regular file, too
    // large) gives std::nullopt with the reason, so that it is not replaced
    // by the few keys being written.
    static std::optional<tIniFile> LoadForUpdate(const QString& path, QString* reason = nullptr);
    static tIniFile Parse(const QString& text);

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    bool HasKey(const QString& section, const QString& key) const;
    void WriteString(const QString& section, const QString& key, const QString& value);

    QString ToText() const;  // lines joined with CR LF

private:
    struct tEntry {
        QString key;
        QString value;
    };
    struct tSection {
        QString name;
        std::vector<tEntry> entries;
    };
    const tEntry* Find(const QString& section, const QString& key) const;

    std::vector<tSection> sections_;
};

} // namespace ortolan
