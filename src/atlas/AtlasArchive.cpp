/*
 * Unpacks zip archives with libzip in two ways. UnpackAtlasArchive writes every acceptable member
 * straight into a folder. InstallCountryArchive takes only one country's files, unpacks them into
 * a temporary folder inside the atlas folder, checks with CheckCountryFiles that the country is
 * whole, and only then renames them in. Both walk the members in order, screen each name and
 * refuse links, then call Extract. Extract draws every member's bytes from one shared budget from
 * UnpackBudget, so the archive's total is bounded as well as each member.
 */
#include "AtlasArchive.h"

#include "AtlasLimits.h"
#include "AtlasLookup.h"
#include "PlaceRecord.h"
#include "PlacesDatabase.h"
#include "ZoneRuleFile.h"

#include "core/BoundedRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>
#include <zip.h>

namespace ortolan {

bool SafeMemberPath(const QString& targetDir, const QString& memberName, QString& path)
{
    // Refuses empty and absolute names, backslashes, colons (drive letters) and NUL before any
    // path is built, so only forward-slash relative names reach the checks below.
    if (memberName.isEmpty() || memberName.startsWith(QLatin1Char('/'))
        || memberName.contains(QLatin1Char('\\')) || memberName.contains(QLatin1Char(':'))
        || memberName.contains(QChar(0)))
        return false;
    const QString root = QDir::cleanPath(QDir(targetDir).absolutePath());
    // Cleaning resolves "..", so for root "/home/u/atlas" the member "../x" becomes "/home/u/x"
    // and fails the prefix test. The added "/" keeps "/home/u/atlas2/x" from passing, and "."
    // (cleaned to the root itself) is refused too.
    path = QDir::cleanPath(root + QLatin1Char('/') + memberName);
    return path.startsWith(root + QLatin1Char('/'));
}

bool IsCountryFileName(const QString& code, const QString& name)
{
    static const QRegularExpression letters(QStringLiteral("^[a-z]{2,3}$"));
    const QString cc = code.toLower();
    // The code goes into the pattern below unescaped, so only two or three plain letters are let
    // through; for "US" the names "tz_us.idx", "tz_us2.idx" and "tz_us_CA.idx" pass,
    // "tz_us_CA/x.idx" does not.
    if (!letters.match(cc).hasMatch())
        return false;
    if (name == QLatin1String("places_") + cc + QLatin1String(".db3")
        || name == QLatin1String("regions_") + cc + QLatin1String(".idx"))
        return true;
    // Zone files: the country's code, a numbered further zone, or a state's zone.
    const QRegularExpression zone(QLatin1String("^tz_") + cc + QLatin1String("(\\d{0,3}|_[A-Za-z0-9]{1,8})\\.idx$"));
    return zone.match(name).hasMatch();
}

namespace {

bool IsLink(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &opsys, &attributes) != 0)
        return true;  // cannot tell: do not trust it
    // On Unix-made archives the high 16 bits of the external attributes hold the file mode;
    // archives from other systems carry no links here.
    return opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

enum class tExtract { Ok, Damaged, TooLarge, Cancelled };

// Writes one member to path, taking its bytes from budget. The size the
// archive states is checked first, the bytes really unpacked throughout: a
// member may lie about its size. libzip checks the CRC at the member's end.
tExtract Extract(zip_t* zip, zip_uint64_t index, const QString& path, qint64& budget, const std::atomic_bool* cancel,
                 qint64 memberMax = kMaxUnpackedBytes)
{
    // The stated size is only trusted for an early refusal; when libzip has no valid size the loop
    // below still enforces both bounds.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && (st.size > zip_uint64_t(budget) || st.size > zip_uint64_t(memberMax)))
        return tExtract::TooLarge;
    zip_file_t* in = zip_fopen_index(zip, index, 0);
    if (!in)
        return tExtract::Damaged;
    // Parent folders are made first, as members of nested folders may come before any folder entry
    // or without one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file; when commit is not reached the destructor discards it,
    // so a damaged, oversized or cancelled member never replaces a file already at path.
    QSaveFile out(path);
    tExtract result = out.open(QIODevice::WriteOnly) ? tExtract::Ok : tExtract::Damaged;
    char buffer[65536];
    qint64 written = 0;
    while (result == tExtract::Ok) {
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0)
            result = tExtract::Damaged;
        else if (n == 0)
            break;
        else if (n > budget || written + n > memberMax)
            result = tExtract::TooLarge;
        else if (cancel && cancel->load())
            result = tExtract::Cancelled;
        else if (out.write(buffer, n) != n)
            result = tExtract::Damaged;
        else {
            budget -= n;
            written += n;
        }
    }
    zip_fclose(in);
    if (result == tExtract::Ok && !(out.flush() && out.commit()))
        result = tExtract::Damaged;
    return result;
}

zip_t* OpenZip(const QString& zipFileName)
{
    int error = 0;
    // The libzip error code is dropped: callers only distinguish a null handle.
    return zip_open(QFile::encodeName(zipFileName).constData(), ZIP_RDONLY, &error);
}

QString MemberName(zip_t* zip, zip_int64_t i)
{
    // ZIP_FL_ENC_GUESS has libzip return the name as UTF-8; a null name becomes empty, which
    // SafeMemberPath and IsCountryFileName both refuse.
    const char* raw = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    return raw ? QString::fromUtf8(raw) : QString();
}

// The most bytes a country file may unpack to: the text files are read whole
// at each search.
qint64 CountryFileBound(const QString& name)
{
    if (name.startsWith(QLatin1String("regions_")))
        return kMaxRegionsFileBytes;
    if (name.startsWith(QLatin1String("tz_")))
        return kMaxZoneFileBytes;
    return kMaxUnpackedBytes;
}

} // namespace

QString CheckCountryFiles(const QString& dir, const QString& code)
{
    // Each step returns the first problem found as a text; an empty result means the folder holds
    // the whole country.
    const QDir folder(dir);
    const QString cc = code.toUpper();
    tPlacesDatabase db;
    if (!db.Open(folder.filePath(PlacesFileName(code))))
        return QStringLiteral("no places database of country ") + cc;
    if (!ReadRegularFile(folder.filePath(RegionsFileName(code)), kMaxRegionsFileBytes))
        return QStringLiteral("no regions file of country ") + cc;
    const auto records = db.AllRecords();
    if (!records)
        return QStringLiteral("the places database of country ") + cc + QStringLiteral(" cannot be read");
    QSet<QString> zones;
    // A set keeps each zone code once, so a zone shared by thousands of places is checked once.
    for (const QString& fullname : *records)
        zones.insert(ZoneCodeOf(ParsePlaceRecord(fullname), code));
    for (const QString& zone : zones) {
        // The code is checked before it becomes a file name, so a record cannot steer the read to
        // another file.
        if (!IsSafeZoneCode(zone))
            return QStringLiteral("a place names the bad zone code ") + zone;
        try {
            ReadZoneRuleFile(folder.filePath(ZoneFileName(zone)));
        } catch (const std::exception&) {
            return QStringLiteral("the zone file ") + ZoneFileName(zone) + QStringLiteral(" is missing or unreadable");
        }
    }
    return {};
}

tUnpackResult UnpackAtlasArchive(const QString& zipFileName, const QString& targetDir)
{
    tUnpackResult result;
    zip_t* zip = OpenZip(zipFileName);
    if (!zip)
        return result;
    result.opened = true;
    // One budget for the whole archive, derived from its size on disk, bounds the total written.
    qint64 budget = UnpackBudget(QFileInfo(zipFileName).size());
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // After a size bound is hit the loop ends; later members are then neither extracted nor
    // refused.
    for (zip_int64_t i = 0; i < count && !result.tooLarge; ++i) {
        const QString name = MemberName(zip, i);
        QString path;
        if (!SafeMemberPath(targetDir, name, path) || IsLink(zip, zip_uint64_t(i))) {
            result.refused.append(name);
            continue;
        }
        // A name ending in "/" is a folder entry: it is only created, and listed nowhere.
        if (name.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(path);
            continue;
        }
        switch (Extract(zip, zip_uint64_t(i), path, budget, nullptr)) {
        case tExtract::Ok: result.extracted.append(name); break;
        // A size stop is both flagged and listed as refused; a damaged member is refused and the
        // loop goes on.
        case tExtract::TooLarge: result.tooLarge = true; [[fallthrough]];
        default: result.refused.append(name); break;
        }
    }
    zip_close(zip);
    return result;
}

tInstallResult InstallCountryArchive(const QString& zipFileName, const QString& atlasDir, const QString& code,
                                     const std::atomic_bool* cancel)
{
    tInstallResult result;
    zip_t* zip = OpenZip(zipFileName);
    if (!zip) {
        result.failure = QStringLiteral("not a zip archive");
        return result;
    }
    result.opened = true;
    // Beside the installed files, so that moving them in is a rename.
    QTemporaryDir unpacked(QDir(atlasDir).filePath(QStringLiteral(".unpack-XXXXXX")));
    if (!unpacked.isValid()) {
        zip_close(zip);
        result.failure = QStringLiteral("cannot make a temporary folder: ") + unpacked.errorString();
        return result;
    }
    qint64 budget = UnpackBudget(QFileInfo(zipFileName).size());
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count && result.failure.isEmpty(); ++i) {
        const QString name = MemberName(zip, i);
        // A second member of the same name is refused, so it cannot overwrite the copy already
        // unpacked and counted.
        if (!IsCountryFileName(code, name) || names.contains(name)) {
            result.refused.append(name);
            continue;
        }
        // A file the country needs must arrive as a regular file.
        if (IsLink(zip, zip_uint64_t(i))) {
            result.refused.append(name);
            result.failure = QStringLiteral("the member ") + name + QStringLiteral(" is a link");
            break;
        }
        // Each file has its own bound by kind, and the first failure stops the loop through its
        // condition.
        switch (Extract(zip, zip_uint64_t(i), unpacked.filePath(name), budget, cancel, CountryFileBound(name))) {
        case tExtract::Ok: names.append(name); break;
        case tExtract::Damaged: result.failure = QStringLiteral("damaged member ") + name; break;
        case tExtract::TooLarge: result.failure = QStringLiteral("the archive unpacks too large"); break;
        case tExtract::Cancelled: result.failure = QStringLiteral("cancelled"); break;
        }
    }
    zip_close(zip);
    if (!result.failure.isEmpty())
        return result;
    if (names.isEmpty()) {
        result.failure = QStringLiteral("the archive holds no file of country ") + code.toUpper();
        return result;
    }
    // A part of a country would be listed as installed and fail at its first place.
    if (QString missing = CheckCountryFiles(unpacked.path(), code); !missing.isEmpty()) {
        result.failure = missing;
        return result;
    }
    for (const QString& name : names) {
        // rename() replaces an installed file in one step.
        const QByteArray from = QFile::encodeName(unpacked.filePath(name));
        const QByteArray to = QFile::encodeName(QDir(atlasDir).filePath(name));
        // Files are moved one at a time; when one rename fails, those moved before it stay in the
        // atlas folder and remain listed in installed.
        if (std::rename(from.constData(), to.constData()) != 0) {
            result.failure = QStringLiteral("cannot move ") + name + QStringLiteral(" into the atlas folder");
            return result;
        }
        result.installed.append(name);
    }
    return result;
}

} // namespace ortolan
