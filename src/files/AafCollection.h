#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ortolan {

// One chart cut out of a multi-chart file.
struct tSplitChart {
    QString name;       // cleaned file name without extension
    QStringList lines;  // from its "#A93:" line up to the next chart
};

// Cuts a multi-chart file into its charts: each runs from a line holding
// "#A93:" to the next such line. Lines before the first chart are dropped.
std::vector<tSplitChart> SplitAafCollection(const QStringList& lines);

// The file name of a chart line: name and first name up to the second ",",
// a "*" removed with one neighbour ("Doe,*" gives "Doe"), then cleaned.
QString SplitChartName(const QString& chartLine);

} // namespace ortolan
