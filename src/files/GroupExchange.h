#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

class tGroup;

struct tImportResult {
    int charts = 0;       // chart files written
    QString targetDir;    // the folder they were written to, with trailing separator
    QStringList renamed;  // files written under a free name: "wanted -> written"
    QString error;        // not empty when the source could not be read or a file not written
    bool writeFailed = false;  // the error is a file or folder that could not be written
};

// Imports a multi-chart file (extension ".aaf" in any letter case) or a
// Quick*Chart file (anything else) into single chart files in a folder beside
// it named after it, adding each written file to the group. No file is ever
// replaced: a name already taken gets the first free "NAME (2).aaf" (see
// tImportWriter). A given targetDir replaces the folder beside the file.
tImportResult ImportChartCollection(const QString& path, tGroup& group, const QString& targetDir = {});

// Writes the group's charts into one file: a multi-chart file when the
// output's extension is ".aaf" in any letter case, else a Quick*Chart file.
// Relative entries lie below dataDir; an entry listed twice (compared as the
// group compares) is written once; a member without a chart line is skipped.
// A member that cannot be read ends the export and nothing is written.
struct tExportResult {
    QString error;             // empty on success, else the reason
    bool writeFailed = false;  // the output could not be written (else a member could not be read)
    int charts = 0;            // the charts written
};
tExportResult ExportGroup(const QStringList& entries, const QString& dataDir, const QString& outPath);

} // namespace ortolan
