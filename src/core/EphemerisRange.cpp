/*
 * Scans each folder of a colon-separated path for planet ephemeris files named like sepl_18.se1 or
 * seplm54.se1. It merges the year spans they cover into one range, which SunNotComputableText puts
 * into the language's error message.
 */
#include "EphemerisRange.h"

#include "Lang.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace ortolan {

std::optional<tYearRange> EphemerisYearRange(const QByteArray& path) {
    static const QRegularExpression planetFile(QStringLiteral("^sepl(_|m)(\\d\\d)\\.se1$"));
    std::optional<tYearRange> range;
    for (const QByteArray& folder : path.split(':')) {
        // Empty parts, as from "::" or a trailing colon, are skipped; QDir would otherwise read
        // them as the current folder.
        if (folder.isEmpty())
            continue;
        const QStringList names = QDir(QFile::decodeName(folder)).entryList({QStringLiteral("sepl*.se1")}, QDir::Files);
        for (const QString& name : names) {
            const QRegularExpressionMatch m = planetFile.match(name);
            if (!m.hasMatch())
                continue;
            const int century = m.captured(2).toInt();
            // The two digits are a century, and "m" makes it negative: seplm54.se1 starts at -5400
            // and sepl_18.se1 at 1800, each spanning 600 years.
            const int from = (m.captured(1) == QLatin1String("m") ? -century : century) * 100;
            const tYearRange file{from, from + 600};
            // The first match sets the range and later ones only widen it, so files for 0 and 1800
            // give 0 to 2400 even though 600 to 1800 is not covered.
            range = range ? tYearRange{std::min(range->from, file.from), std::max(range->to, file.to)} : file;
        }
    }
    return range;
}

QString SunNotComputableText(const tLangData& lang, const QByteArray& path) {
    const std::optional<tYearRange> range = EphemerisYearRange(path);
    if (!range)
        return LangText(lang, QStringLiteral("ErrNoSunFiles"));
    return LangText(lang, QStringLiteral("ErrNoSun")).arg(range->from).arg(range->to);
}

} // namespace ortolan
