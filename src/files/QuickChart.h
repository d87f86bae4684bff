#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ortolan {

// Quick*Chart files hold one chart per line in fixed columns: name (23),
// month code, day, year, 12-hour time with AM/PM, zone name, zone
// ("-01:00" is one hour east), longitude "013E24:00", latitude in quotes,
// place and country (25).

// A chart converted from one Quick*Chart line.
struct tQuickChartImport {
    QString name;       // the person text
    QStringList lines;  // the lines of the chart file
};

// The chart file of one line; std::nullopt for a blank line or one whose day
// or year is no number.
std::optional<tQuickChartImport> QuickChartLineToAaf(const QString& line);

// The Quick*Chart line of a chart file, built from its first "#A93:" line and
// the location and zone-name lines after it; std::nullopt when the file has
// no chart line.
std::optional<QString> AafToQuickChartLine(const QStringList& lines);

} // namespace ortolan
