#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

// The lines of a file as one comma text: lines joined by ",", a line holding
// a blank, a control character, a "," or a double quote enclosed in double
// quotes with inner quotes doubled; an empty line becomes "".
QString JoinCommaText(const QStringList& lines);

// The items of the records with the four-letter tag (such as "LPOS") in a
// comma text: everything after the first tag and its separator, with
// continuation records of the same tag joined in, up to the next other
// record. Empty when the tag does not occur.
QString QuickRecord(const QString& commaText, QStringView tag);

// The stored positions of a chart file, read without a full load.
struct tQuickChart {
    enum class tStatus {
        Ok,
        Missing,       // no such file
        Unreadable,    // exists but cannot be read
        NotOneChart,   // "#A93" not exactly once
        NoPositions,   // no body positions stored
    };
    tStatus status = tStatus::Missing;
    QString bodies;  // items of the "#LPOS" records
    QString houses;  // items of the "#HPOS" records
};
tQuickChart ReadQuickChart(const QString& path);
// The same from a file's whole text: the reference the byte reading is
// checked against, and the reading of UTF-16 files.
tQuickChart QuickChartOfText(const QString& text);

} // namespace ortolan
