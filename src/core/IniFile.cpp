/*
 * Holds an INI file as ordered sections of ordered key/value entries, built from text by Parse and
 * written back by ToText in the same order. Lookups and WriteString match names without regard to
 * case and take the first match, so later duplicates are kept but never read or changed.
 * LoadForUpdate differs from Load only in giving no table for a file that exists but cannot be
 * read.
 */
#include "IniFile.h"

#include "Codepage.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace ortolan {

tIniFile tIniFile::Load(const QString& path) {
    const auto text = ReadTextFile(path);
    return text ? Parse(*text) : tIniFile();
}

std::optional<tIniFile> tIniFile::LoadForUpdate(const QString& path, QString* reason) {
    struct stat st {};
    // Only a missing name gives an empty table; any other lstat failure falls through to the read,
    // which reports its reason.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT)
        return tIniFile();
    const auto text = ReadTextFile(path, reason);
    if (!text)
        return std::nullopt;
    return Parse(*text);
}

tIniFile tIniFile::Parse(const QString& text) {
    tIniFile ini;
    tSection* current = nullptr;
    for (const QString& raw : SplitLines(text)) {
        const QString line = raw.trimmed();
        // Comment and blank lines are dropped, so a rewrite through ToText loses them.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            ini.sections_.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            current = &ini.sections_.back();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines without "=", with an empty key, or before the first section header are skipped.
        // Only the key is trimmed here, so the value keeps any blanks right after "=".
        if (eq <= 0 || !current)
            continue;
        current->entries.push_back({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return ini;
}

const tIniFile::tEntry* tIniFile::Find(const QString& section, const QString& key) const {
    for (const auto& s : sections_) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& e : s.entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return &e;
    }
    return nullptr;
}

QString tIniFile::ReadString(const QString& section, const QString& key,
                             const QString& defaultValue) const {
    const tEntry* e = Find(section, key);
    return e ? e->value : defaultValue;
}

bool tIniFile::HasKey(const QString& section, const QString& key) const {
    return Find(section, key) != nullptr;
}

void tIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    for (auto& s : sections_) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (auto& e : s.entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = value;
                return;
            }
        // A key missing from the first matching section is appended there; a missing section is
        // appended at the end with this one entry.
        s.entries.push_back({key, value});
        return;
    }
    sections_.push_back({section, {{key, value}}});
}

QString tIniFile::ToText() const {
    QString text;
    for (const auto& s : sections_) {
        text += "[" + s.name + "]\r\n";
        for (const auto& e : s.entries)
            text += e.key + "=" + e.value + "\r\n";
        text += "\r\n";
    }
    return text;
}

} // namespace ortolan
