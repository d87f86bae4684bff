#pragma once

#include "CliArgs.h"

#include "core/ChartCalculator.h"
#include "core/ChartInstant.h"
#include "core/Lang.h"

namespace ortolan::cli {

// One chart as the command line describes it, in canonical file forms read
// the same whatever the machine's locale.
struct tChartOptions {
    tInstant instant;
    tChartPlace place;
    tChartSettings settings;
    QString atlasZone;  // the zone text found in the atlas for --place
    QString placeName;  // the atlas place of --place, or the place of a chart file
    QString country;    // its country code
    QString zoneSource; // "typed" (also from a chart file), "atlas" or "local mean time"
    QString zoneCode;   // the atlas zone file of --place
    QString zoneNote;   // the atlas's word on the time (skipped hour)
    int dstState = 0;   // daylight saving of --place at the chart's moment, as a chart file keeps it
    QString zoneName;   // the zone's name of --place at the chart's moment
};

// Names of the value options and flags of a chart, with an optional prefix
// ("partner-") for a second chart.
std::set<QString> ChartValueOptions(const QString& prefix = QString());
std::set<QString> ChartFlags(const QString& prefix = QString());

// Reads and checks the chart options; throws tUsageError with a clear
// message on bad input.
tChartOptions ReadChartOptions(const tCliArgs& args, const QString& prefix = QString());

// The chart stored in a chart file, with the house system, zodiac and Lilith
// options of the command line; throws tUsageError when the file cannot be
// read completely or the command line also gives date, time, zone or place.
tChartOptions ReadChartOptionsFromFile(const tCliArgs& args, const QString& path, const tLangData& lang);
// The same for a chart file already read; path names it in messages.
struct tCliChartFile;
tChartOptions ChartOptionsOfFile(const tCliArgs& args, const tCliChartFile& file, const QString& path);

// The house system, zodiac and Lilith options alone (--house, --sidereal,
// --lilith with the prefix), defaults as for a chart.
tChartSettings ReadChartSettings(const tCliArgs& args, const QString& prefix = QString());

// Help lines for the chart options.
QString ChartOptionsHelpText();

} // namespace ortolan::cli
