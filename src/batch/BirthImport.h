#pragma once

#include <QString>

#include <vector>

namespace ortolan {

class tGroup;

// A record an import could not take: its number and the language key of why.
struct tRejectedRecord {
    qint64 number = 0;
    QString reasonKey;
};

struct tBirthImportResult {
    int charts = 0;                       // chart files written
    QString targetDir;                    // with trailing separator
    std::vector<tRejectedRecord> rejected;  // in record order
    QString headerErrorKey;               // the header names too few columns: nothing was read
    QString error;                        // the source could not be read, or a file not written
    bool writeFailed = false;             // the error is a file or folder that could not be written
};

// Makes one chart file of birth data (no positions: collections compute
// them) per record of a CSV file of birth data, read and checked as the
// batch reads it, written as the other imports write theirs into a folder
// beside the file named after it (or targetDir) and added to the group.
// Records that give no chart are passed over and listed.
tBirthImportResult ImportBirthRecords(const QString& csvPath, tGroup& group, const QString& atlasDir,
                                      const QString& targetDir = {});

} // namespace ortolan
