#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

class tGroup;

struct tImportResult {
    int charts = 0;       // chart files written
    QString targetDir;    // the folder they were written to, with trailing separator
    QString error;        // not empty when the source could not be read or a file not written
    bool writeFailed = false;  // the error is a file or folder that could not be written
};

// Imports a multi-chart file (extension exactly ".aaf") or a Quick*Chart
// file (anything else) into single chart files in a folder beside it named
// after it, adding each written file to the group. A later chart of the same
// name replaces the earlier file. A given targetDir replaces the folder
// beside the file.
tImportResult ImportChartCollection(const QString& path, tGroup& group, const QString& targetDir = {});

// Writes the lines of one imported chart into the target folder as a chart
// file named after the chart (through the same road as the imports above)
// and adds it to the group, counting it in charts. Returns an empty text, or
// the file and the reason it could not be written.
QString WriteImportedChart(const QString& targetDir, const QString& name, const QStringList& lines, tGroup& group,
                           int& charts);

// Writes the group's charts into one file: a multi-chart file when the
// output's extension is exactly ".aaf", else a Quick*Chart file. Relative
// entries lie below dataDir; a member without a chart line is skipped. A
// member that cannot be read ends the export and nothing is written.
struct tExportResult {
    QString error;             // empty on success, else the reason
    bool writeFailed = false;  // the output could not be written (else a member could not be read)
};
tExportResult ExportGroup(const QStringList& entries, const QString& dataDir, const QString& outPath);

} // namespace ortolan
