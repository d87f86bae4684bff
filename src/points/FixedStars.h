#pragma once

#include "core/Planet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ortolan {

// One fixed star of the Swiss Ephemeris catalogue (sefstars.txt) at an
// instant: ecliptic position of date (apparent, in the chart's zodiac) and
// declination, from the library's own star function.
struct tStarPosition {
    QString name;         // the name asked for ("Regulus")
    QString catalogueName;  // as the catalogue gives it ("Regulus,alLeo")
    double lon = 0.0;     // degrees [0, 360)
    double lat = 0.0;     // degrees
    double decl = 0.0;    // degrees
    double mag = 0.0;     // visual magnitude
};

// The star named (a traditional name, or ",alLeo" for a designation) at
// jdUt (Julian day UT) with the ephemeris flags of the chart. std::nullopt
// with the library's reason in error when the catalogue lacks the name or
// the file is missing.
std::optional<tStarPosition> ComputeStar(const QString& name, double jdUt, int flags, QString* error = nullptr);

// The default set: the fifteen Behenian stars (Algol, Alcyone for the
// Pleiades, Aldebaran, Capella, Sirius, Procyon, Regulus, Algorab, Spica,
// Arcturus, Alphecca, Antares, Vega, Deneb Algedi, Alkaid) and Fomalhaut and
// the Galactic Center.
QStringList DefaultStarSet();

// The traditional names of the catalogue in the first ephemeris folder of
// ephePath that holds sefstars.txt, each once, in catalogue order; empty
// when none does. Read through the bounded reader.
QStringList StarCatalogueNames(const QByteArray& ephePath);

// A natal point a star conjoins: its code and the distance in longitude.
struct tStarContact {
    int point = 0;      // body code, 101 AC, 110 MC
    double orb = 0.0;   // |star - point| in longitude, degrees
};
// The valid bodies and the Ascendant and Midheaven of a chart list (19
// bodies, then cusps 1-12; angles only when withAngles) within orb degrees
// of a longitude, nearest first.
std::vector<tStarContact> StarConjunctions(double starLon, const tChartList& chart, double orb, bool withAngles);

} // namespace ortolan
