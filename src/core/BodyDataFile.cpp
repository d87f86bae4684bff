/*
 * Works out which ephemeris file a body code needs at an instant, which years that file (or
 * Chiron's theory) covers, and whether any folder of a colon-separated path holds it.
 * UnavailableText turns that result into a language text. Numbered asteroids map to their own
 * files, the main asteroids and Chiron to the "seas" 600-year blocks, the Moon to "semo", and the
 * other bodies from Sun to Pluto to "sepl". Any other code needs no file.
 */
#include "BodyDataFile.h"

#include "Bodies.h"
#include "Ephemeris.h"
#include "Lang.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace ortolan {

namespace {

constexpr int kAsteroidOffset = 10000;   // SE_AST_OFFSET
constexpr int kChiron = 15;
// The library's own limit of Chiron's orbit (its close approaches to Saturn).
constexpr double kChironFrom = 1967601.5, kChironTo = 3419437.5;
// The separate asteroid files ("s" files) span these days.
constexpr double kShortFileFrom = 2268932.5, kShortFileTo = 2488932.5;

// The calendar flag is true from Julian day 2299160.5, the start of 15 October 1582, so earlier
// days are read as Julian dates.
int YearOf(double jd) { return CalendarMoment(jd, jd >= 2299160.5).year; }

// The 600-year file of a series ("sepl", "semo", "seas") holding the year.
tBodyDataFile BlockFile(const char* series, int year) {
    // Uses floor instead of integer division so that negative years fall in the block below them.
    // Year -1 gives from -600 and the name "m06", while year 1990 gives from 1800 and
    // "sepl_18.se1", which covers 1800 to 2400.
    const int from = int(std::floor(year / 600.0)) * 600;
    const QString block = from < 0 ? QStringLiteral("m%1").arg(-from / 100, 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("_%1").arg(from / 100, 2, 10, QLatin1Char('0'));
    return {QString::fromLatin1(series) + block + QStringLiteral(".se1"), from, from + 600, false};
}

bool FoundIn(const QByteArray& path, const QStringList& relativeNames) {
    // Empty entries, from a leading, trailing or doubled ':', are skipped.
    for (const QByteArray& folder : path.split(':')) {
        if (folder.isEmpty())
            continue;
        const QDir dir(QFile::decodeName(folder));
        for (const QString& name : relativeNames)
            if (QFile::exists(dir.filePath(name)))
                return true;
    }
    return false;
}

} // namespace

std::optional<tBodyDataFile> BodyDataFileOf(int c, double jdUt, const QByteArray& path) {
    const int year = YearOf(jdUt);
    tBodyDataFile f;
    QStringList names;
    // Codes above the offset are numbered asteroids. Asbolus, 18405, gives n 8405, the names
    // "se08405s.se1" and "se08405.se1", and the subfolder "ast8/".
    if (c > kAsteroidOffset) {
        // Short files first, as the library looks for them; the long form counts too.
        const int n = c - kAsteroidOffset;
        const QString shortName = QStringLiteral("se%1s.se1").arg(n, 5, 10, QLatin1Char('0'));
        const QString longName = QStringLiteral("se%1.se1").arg(n, 5, 10, QLatin1Char('0'));
        const QString sub = QStringLiteral("ast%1/").arg(n / 1000);
        // The short file spans fixed days, not the year's block, so its years come from the two
        // constant day numbers.
        f = {shortName, YearOf(kShortFileFrom), YearOf(kShortFileTo), false};
        names = {shortName, sub + shortName, longName, sub + longName};
    } else if (c == kChiron || c == code::Pholus || (c >= code::Ceres && c <= 20)) {
        f = BlockFile("seas", year);
        // Outside the span in which the library computes Chiron, the reported years are those of
        // that span, so the text shows the limit that was crossed.
        if (c == kChiron && (jdUt < kChironFrom || jdUt > kChironTo)) {
            f.fromYear = YearOf(kChironFrom);
            f.toYear = YearOf(kChironTo);
        }
        names = {f.file};
    } else if (c == code::Moon) {
        f = BlockFile("semo", year);
        names = {f.file};
    } else if (c >= code::Sun && c <= code::Pluto) {
        f = BlockFile("sepl", year);
        names = {f.file};
    } else {
        return std::nullopt;
    }
    // Found only says that the file exists. A date outside its years still fails, and
    // UnavailableText tells that case apart.
    f.found = FoundIn(path, names);
    return f;
}

QString UnavailableText(const tLangData& lang, int bodyCode, double jdUt, const QByteArray& path) {
    const std::optional<tBodyDataFile> f = BodyDataFileOf(bodyCode, jdUt, path);
    if (!f)
        return LangText(lang, QStringLiteral("BodyNotComputable"));
    // When the file is present, the failure can only be the date range. Both texts take the file
    // name and the two years as %1 to %3.
    const QString key = f->found ? QStringLiteral("BodyOutOfRange") : QStringLiteral("BodyFileMissing");
    return LangText(lang, key).arg(f->file).arg(f->fromYear).arg(f->toYear);
}

} // namespace ortolan
