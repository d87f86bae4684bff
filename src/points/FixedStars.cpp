/*
 * Computes fixed stars through the Swiss Ephemeris star functions, lists the star names of a
 * catalogue file, and finds the chart points a star's longitude conjoins. ComputeStar yields the
 * longitude that StarConjunctions then compares, using the same signed shortest distance for every
 * point.
 */
#include "FixedStars.h"

#include "core/Bodies.h"
#include "core/BoundedRead.h"

#include <QDir>
#include <QFile>

#include <swephexp.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <set>

namespace ortolan {

namespace {

// b - a in degrees, in (-180, 180].
double SignedDistance(double a, double b) {
    // fmod keeps the sign of b - a, so the result is folded once: 350 - 10 = 340 becomes -20, and
    // 10 - 350 = -340 becomes 20.
    double d = std::fmod(b - a, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return d;
}

} // namespace

std::optional<tStarPosition> ComputeStar(const QString& name, double jdUt, int flags, QString* error) {
    // The library rewrites the name with the catalogue's full form.
    char star[SE_MAX_STNAME + 1] = {};
    // Capped one below SE_MAX_STNAME so that, in the zeroed array of SE_MAX_STNAME + 1, the copied
    // name always ends in a terminator.
    const QByteArray asked = name.trimmed().toLatin1().left(SE_MAX_STNAME - 1);
    std::copy(asked.begin(), asked.end(), star);
    double ecl[6] = {}, equ[6] = {};
    char serr[AS_MAXCH] = {};
    // Reports whatever serr holds, the library's text or the reason written just before the call.
    const auto failed = [&]() {
        if (error)
            *error = QString::fromLatin1(serr);
        return std::nullopt;
    };
    // An empty name is refused before the library is called, with a reason of its own.
    if (asked.isEmpty()) {
        std::snprintf(serr, sizeof serr, "no star name");
        return failed();
    }
    if (swe_fixstar2_ut(star, jdUt, flags, ecl, serr) < 0)
        return failed();
    // Each later call gets a fresh copy of the name as the first call left it, so all three calls
    // look up the same entry and star keeps the form used for catalogueName.
    char again[SE_MAX_STNAME + 1] = {};
    std::copy(star, star + sizeof star, again);
    // SEFLG_EQUATORIAL makes this call return right ascension and declination, so index 1 is the
    // declination.
    if (swe_fixstar2_ut(again, jdUt, flags | SEFLG_EQUATORIAL, equ, serr) < 0)
        return failed();
    double mag = 0.0;
    std::copy(star, star + sizeof star, again);
    if (swe_fixstar2_mag(again, &mag, serr) < 0)
        return failed();
    tStarPosition p;
    p.name = name.trimmed();
    p.catalogueName = QString::fromLatin1(star).trimmed();
    p.lon = ecl[0];
    p.lat = ecl[1];
    p.decl = equ[1];
    p.mag = mag;
    return p;
}

QStringList DefaultStarSet() {
    return {QStringLiteral("Algol"),     QStringLiteral("Alcyone"),  QStringLiteral("Aldebaran"),
            QStringLiteral("Capella"),   QStringLiteral("Sirius"),   QStringLiteral("Procyon"),
            QStringLiteral("Regulus"),   QStringLiteral("Algorab"),  QStringLiteral("Spica"),
            QStringLiteral("Arcturus"),  QStringLiteral("Alphecca"), QStringLiteral("Antares"),
            QStringLiteral("Vega"),      QStringLiteral("Deneb Algedi"), QStringLiteral("Alkaid"),
            QStringLiteral("Fomalhaut"), QStringLiteral("Galactic Center")};
}

QStringList StarCatalogueNames(const QByteArray& ephePath) {
    // Folders are separated by ':' and empty ones skipped; the first folder with a readable
    // sefstars.txt decides, even when it yields no names.
    for (const QByteArray& folder : ephePath.split(':')) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(QFile::decodeName(folder)).filePath(QStringLiteral("sefstars.txt"));
        if (!QFile::exists(path))
            continue;
        const std::optional<QByteArray> bytes = ReadRegularFile(path);
        if (!bytes)
            continue;
        QStringList names;
        std::set<QString> seen;
        for (const QByteArray& line : bytes->split('\n')) {
            if (line.startsWith('#') || line.trimmed().isEmpty())
                continue;
            const int comma = line.indexOf(',');
            // The name is the text before the first comma; a line with no comma, or beginning with
            // one, is skipped.
            if (comma <= 0)
                continue;
            const QString name = QString::fromLatin1(line.left(comma)).trimmed();
            // Duplicates are detected ignoring case, and the first spelling met is the one kept.
            if (!name.isEmpty() && seen.insert(name.toLower()).second)
                names << name;
        }
        return names;
    }
    return {};
}

std::vector<tStarContact> StarConjunctions(double starLon, const tChartList& chart, double orb, bool withAngles) {
    std::vector<tStarContact> contacts;
    const auto consider = [&](int point, double lon) {
        const double d = std::fabs(SignedDistance(starLon, lon));
        if (d <= orb)
            contacts.push_back({point, d});
    };
    for (int pos = 0; pos < kBodyCount && pos < int(chart.size()); ++pos)
        if (chart[size_t(pos)].Valid)
            consider(chart[size_t(pos)].PlanetNo, chart[size_t(pos)].PlanetPos);
    // The angles are read only from a full chart list.
    if (withAngles && chart.size() >= size_t(kChartListSize)) {
        consider(code::Ascendant, chart[kAscendantPos].PlanetPos);
        consider(code::Midheaven, chart[kMidheavenPos].MCPos);
    }
    // stable_sort keeps list order among equal orbs: bodies before the Ascendant, and the
    // Ascendant before the Midheaven.
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const tStarContact& a, const tStarContact& b) { return a.orb < b.orb; });
    return contacts;
}

} // namespace ortolan
