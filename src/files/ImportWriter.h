#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace ortolan {

class tGroup;

// Writes the charts of one import into a folder and adds each to the group.
// It never replaces a file: a name already taken in the folder (compared
// without letter case, as the group compares its entries) or in the group,
// including one this import wrote a moment ago, gives the first free
// "NAME (2).aaf", "NAME (3).aaf", ...
class tImportWriter {
public:
    tImportWriter(QString targetDir, tGroup& group);

    // Writes one chart named name (cleaned here; empty gives "Unnamed").
    // Returns an empty text on success, else the path and the reason.
    QString Write(const QString& name, const QStringList& lines);

    int Charts() const { return charts_; }
    // Files written under a free name, as "wanted -> written" file names.
    const QStringList& Renamed() const { return renamed_; }

private:
    bool Taken(const QString& fileName) const;

    QString targetDir_;  // with trailing separator
    tGroup& group_;
    QSet<QString> taken_;  // case-folded names present in the folder
    int charts_ = 0;
    QStringList renamed_;
};

} // namespace ortolan
