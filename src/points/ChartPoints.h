#pragma once

#include "Declinations.h"
#include "FixedStars.h"
#include "Lots.h"

#include "core/BodyDataFile.h"
#include "core/Planet.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace ortolan {

// What a chart shows beyond its list, as the preferences choose it.
struct tChartPointsOptions {
    QStringList stars;                 // fixed stars by name; empty: none
    double orb = 1.0;                  // degrees: star conjunctions, parallels, antiscia
    bool lots = false;
    bool parallels = false;
    bool antiscia = false;
    std::vector<tLotDefinition> lotTable = DefaultLots();
    QByteArray ephePath;               // for the files of bodies without data
};

struct tChartStar {
    tStarPosition star;
    std::vector<tStarContact> contacts;
};

// A body of the chart list the ephemeris could not give, with its file.
struct tUnavailableBody {
    int code = 0;
    std::optional<tBodyDataFile> file;  // none: a body computed without a file
};

// The computed records; texts are made from them where they are shown.
struct tChartPoints {
    std::vector<tChartStar> stars;
    QStringList starErrors;           // "Name: reason" of stars the catalogue lacks
    bool lotsShown = false;           // lots asked for and the time known
    bool day = false;                 // the chart's sect (IsDayChart)
    std::vector<tLot> lots;
    std::vector<tParallel> parallels;
    std::vector<tLonPoint> antiscia;  // the points whose antiscia are shown
    std::vector<tAntisciaContact> antisciaContacts;
    std::vector<tUnavailableBody> unavailable;
};

// The points of a natal chart list (19 bodies, then cusps 1-12) at jdUt
// (Julian day UT) with the chart's ephemeris flags and true obliquity. Calls
// the ephemeris for the stars: on the thread that owns it.
tChartPoints ComputeChartPoints(const tChartList& chart, double jdUt, int flags, double obliquity, bool timeUnknown,
                                const tChartPointsOptions& options);

} // namespace ortolan
