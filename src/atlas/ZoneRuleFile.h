#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace ortolan {

// A local clock moment in seconds: Julian day number of the date * 86400
// plus the seconds of the day. Comparisons of moments are plain integer ones.
using tLocalMoment = qint64;
tLocalMoment LocalMoment(const QDate& date, int hour = 0, int minute = 0, int second = 0);
inline constexpr tLocalMoment kMomentHour = 3600;

struct tTZZone {
    tLocalMoment ZoneStart = 0;
    int TZDelta = 0;  // hours * 100 + minutes
    QString TZName_en;
    QString TZName_de;
    // The name while one hour of daylight saving is in force ("CEST"); empty
    // in files written before the converter gave it.
    QString SummerName_en;
    QString SummerName_de;
};

struct tTZMessage {
    int StartYear = -1;  // -1: open
    int EndYear = -1;
    QString Text_en;
    QString Text_de;
};

struct tTZRule {
    int rStartYear = 0;
    int rMonth = 1;
    int rDay = 0;         // day code
    double rHour = 0.0;   // hours + minutes / 60
    bool rInvert = false;
};

// The six rule lists, in this order: dst1, dst2, dsth start and end.
enum tRuleList { rlDst1Start, rlDst1End, rlDst2Start, rlDst2End, rlDsthStart, rlDsthEnd, rlCount };

struct tZoneRuleFile {
    QString description;
    bool southern = false;
    std::vector<tTZZone> zones;
    std::vector<tTZMessage> messages;
    std::vector<tTZRule> rules[rlCount];
};

// A zone rule file that cannot be used: a section tag missing, a number
// that cannot be read, no zone period.
class tZoneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the lines of a zone rule file. Throws tZoneFileError.
tZoneRuleFile ParseZoneRuleFile(const QStringList& lines);
// Reads the file (UTF-8). Throws tZoneFileError, also when it cannot be read.
tZoneRuleFile ReadZoneRuleFile(const QString& fileName);

// The lines of a zone rule file (the converter writes these).
QStringList ZoneRuleFileLines(const tZoneRuleFile& file);

} // namespace ortolan
