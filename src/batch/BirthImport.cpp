/*
 * Imports a CSV file of birth records as chart files: the header is checked, the target folder
 * made, then each record is resolved through ResolveBirthRecord and written as an AAF chart by
 * tImportWriter, which adds it to the group. Rejected records are listed and the import goes on;
 * the first failed write stops it.
 */
#include "BirthImport.h"

#include "BirthChart.h"

#include "core/Lang.h"
#include "files/AafFile.h"
#include "files/AafWriter.h"
#include "files/GroupExchange.h"
#include "files/GroupFile.h"
#include "files/ImportWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ortolan {

tBirthImportResult ImportBirthRecords(const QString& csvPath, tGroup& group, const QString& atlasDir,
                                      const QString& targetDir) {
    tBirthImportResult result;
    QFile file(csvPath);
    // A folder or an unopenable path is reported with the file's error text.
    if (!QFileInfo(csvPath).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.error = csvPath + ": " + file.errorString();
        return result;
    }
    tBirthRecordReader reader(file, tBirthFormat::Csv);
    if (const auto headerError = reader.ReadHeader()) {
        result.headerErrorKey = *headerError;
        return result;
    }
    const QFileInfo info(csvPath);
    // By default a folder named after the file, beside it: data/births.csv gives data/births/.
    result.targetDir = targetDir.isEmpty() ? info.absolutePath() + "/" + info.completeBaseName() + "/"
                                           : QDir::fromNativeSeparators(targetDir);
    if (!result.targetDir.endsWith(QLatin1Char('/')))
        result.targetDir += QLatin1Char('/');
    if (!QDir().mkpath(result.targetDir)) {
        result.error = result.targetDir;
        result.writeFailed = true;
        return result;
    }
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    const tLangData noTexts;  // a record carries no source rating to name
    tImportWriter writer(result.targetDir, group);
    tBirthRecord record;
    while (reader.Next(record)) {
        const tBirthChart chart = ResolveBirthRecord(record, atlasDir);
        if (!chart.errorKey.isEmpty()) {
            result.rejected.push_back({record.number, chart.errorKey});
            continue;
        }
        QStringList lines{AafHeaderLine()};
        WriteAAF(lines, false, {&chart.input, nullptr, nullptr, 0}, ctx, noTexts);
        result.error = writer.Write(record.name, lines);
        // The count is taken after every write, so a failed import still reports the charts
        // already written.
        result.charts = writer.Charts();
        if (!result.error.isEmpty()) {
            result.writeFailed = true;
            return result;
        }
    }
    return result;
}

} // namespace ortolan
