/*
 * Packs files into a new zip archive through libzip, each stored under its base name; on any
 * failure the archive is discarded and false returned.
 */
#include "ZipWriter.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace ortolan {

bool WriteZipArchive(const QString& zipFileName, const QStringList& files)
{
    // Removed first because ZIP_EXCL makes zip_open fail on an existing file.
    QFile::remove(zipFileName);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(zipFileName).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip)
        return false;
    for (const QString& file : files) {
        zip_source_t* src = zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1);
        if (!src || zip_file_add(zip, QFileInfo(file).fileName().toUtf8().constData(), src,
                                 ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

} // namespace ortolan
