#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QIODevice;

namespace ortolan {

// One record of birth data in the chart file's text forms ("12.3.1950",
// "14:30", "+1", "13e24", "52n31"); a place and country instead of zone and
// coordinates are looked up in the atlas.
struct tBirthRecord {
    qint64 number = 0;  // 1-based among the records (a CSV record n stands on line n + 1)
    QString name, date, time, zone, lon, lat, place, country;
    QString errorKey;   // not empty: the record cannot be read (a language key)
};

// The longest field a record may hold, in characters.
inline constexpr qsizetype kMaxBirthField = 1000;
// The longest line read; the rest of a longer line is passed over.
inline constexpr qint64 kMaxBirthLine = 64 * 1024;

enum class tBirthFormat { Csv, JsonLines };

// Reads records one line at a time, so memory does not grow with the input.
// CSV: a header row names the columns (name, date, time, zone, lon, lat,
// place, country; any order, any case, others ignored); fields separated by
// commas, RFC 4180 quotes within a line. JSON lines: one object per line with
// the same keys as strings.
class tBirthRecordReader {
public:
    tBirthRecordReader(QIODevice& input, tBirthFormat format);

    // CSV: reads the header. std::nullopt when it is usable, else the
    // language key of what it lacks (a date, or zone with coordinates or
    // place with country).
    std::optional<QString> ReadHeader();
    // The next record, with its error key when it cannot be read; false at
    // the end of the input.
    bool Next(tBirthRecord& record);

private:
    bool ReadLine(QByteArray& line, bool& tooLong);

    QIODevice& input_;
    tBirthFormat format_;
    std::array<int, 8> columns_;  // the CSV column of each field, -1 when absent
    int columnCount_ = 0;
    qint64 number_ = 0;
};

// The fields of one CSV line; std::nullopt for an unbalanced quote.
std::optional<QStringList> SplitCsvLine(const QString& line);

} // namespace ortolan
