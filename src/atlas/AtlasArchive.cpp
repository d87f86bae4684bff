#include "AtlasArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <zip.h>

namespace ortolan {

bool SafeMemberPath(const QString& targetDir, const QString& memberName, QString& path)
{
    if (memberName.isEmpty() || memberName.startsWith(QLatin1Char('/'))
        || memberName.contains(QLatin1Char('\\')) || memberName.contains(QLatin1Char(':'))
        || memberName.contains(QChar(0)))
        return false;
    const QString root = QDir::cleanPath(QDir(targetDir).absolutePath());
    path = QDir::cleanPath(root + QLatin1Char('/') + memberName);
    return path.startsWith(root + QLatin1Char('/'));
}

namespace {

bool IsLink(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &opsys, &attributes) != 0)
        return true;  // cannot tell: do not trust it
    return opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

bool Extract(zip_t* zip, zip_uint64_t index, const QString& path)
{
    zip_file_t* in = zip_fopen_index(zip, index, 0);
    if (!in)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    bool ok = out.open(QIODevice::WriteOnly);
    char buffer[65536];
    zip_int64_t n = 0;
    while (ok && (n = zip_fread(in, buffer, sizeof buffer)) > 0)
        ok = out.write(buffer, n) == n;
    zip_fclose(in);
    return ok && n == 0 && out.commit();
}

} // namespace

tUnpackResult UnpackAtlasArchive(const QString& zipFileName, const QString& targetDir)
{
    tUnpackResult result;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(zipFileName).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return result;
    result.opened = true;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        QString path;
        if (!SafeMemberPath(targetDir, name, path) || IsLink(zip, zip_uint64_t(i))) {
            result.refused.append(name);
            continue;
        }
        if (name.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(path);
            continue;
        }
        if (Extract(zip, zip_uint64_t(i), path))
            result.extracted.append(name);
        else
            result.refused.append(name);
    }
    zip_close(zip);
    return result;
}

} // namespace ortolan
