/*
 * Reads birth records line by line, from CSV with a header or from JSON lines, into tBirthRecord's
 * eight text fields. For CSV, ReadHeader comes first: it maps columns onto fields and fixes the
 * column count each line must have. Next returns one record per line, with an error key instead of
 * fields for lines too long, not text, empty or malformed, and false only at the end of input.
 */
#include "BirthRecords.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace ortolan {

namespace {

// Same order as Field's pointers; ReadHeader refers to them by index: 1 date, 3 zone, 4 lon, 5
// lat, 6 place, 7 country.
const char* const kFieldNames[] = {"name", "date", "time", "zone", "lon", "lat", "place", "country"};
constexpr int kFields = 8;

QString* Field(tBirthRecord& r, int i) {
    QString* fields[] = {&r.name, &r.date, &r.time, &r.zone, &r.lon, &r.lat, &r.place, &r.country};
    return fields[i];
}

// Names match regardless of case and surrounding spaces; tz stands for zone.
int FieldIndex(QString name) {
    name = name.trimmed().toLower();
    if (name == QLatin1String("tz"))
        name = QStringLiteral("zone");
    for (int i = 0; i < kFields; ++i)
        if (name == QLatin1String(kFieldNames[i]))
            return i;
    return -1;
}

// UTF-8 text without control characters but the tab; std::nullopt for
// anything else (a binary line).
std::optional<QString> DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    for (QChar c : text)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
            return std::nullopt;
    return text;
}

} // namespace

// A quote opens a field only where nothing but spaces came before; a doubled quote inside stands
// for one, and text after the closing quote is kept. Unquoted fields are trimmed, quoted ones not:
// a,"x""y" gives a and x"y. An unclosed quote gives nullopt; an empty line gives one empty field.
std::optional<QStringList> SplitCsvLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                field += c, ++i;
            else
                quoted = false;
        } else if (c == QLatin1Char(',')) {
            fields << (wasQuoted ? field : field.trimmed());
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            field.clear();
            quoted = wasQuoted = true;
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    fields << (wasQuoted ? field : field.trimmed());
    return fields;
}

tBirthRecordReader::tBirthRecordReader(QIODevice& input, tBirthFormat format) : input_(input), format_(format) {
    columns_.fill(-1);
}

bool tBirthRecordReader::ReadLine(QByteArray& line, bool& tooLong) {
    tooLong = false;
    line = input_.readLine(kMaxBirthLine + 1);
    // An empty read happens only at the end of input, since any line left holds at least its
    // newline.
    if (line.isEmpty())
        return false;
    // The rest of an over-long line is read and dropped in pieces.
    while (!line.endsWith('\n') && line.size() >= kMaxBirthLine) {
        tooLong = true;
        line = input_.readLine(kMaxBirthLine + 1);
        if (line.isEmpty())
            break;
    }
    // Both line ends are stripped, so CRLF files read like LF ones.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return true;
}

std::optional<QString> tBirthRecordReader::ReadHeader() {
    if (format_ != tBirthFormat::Csv)
        return std::nullopt;
    QByteArray line;
    bool tooLong = false;
    if (!ReadLine(line, tooLong) || tooLong)
        return QStringLiteral("RecNoHeader");
    // The prefix is dropped before decoding so that the first column name still matches.
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    const auto text = DecodeText(line);
    const auto names = text ? SplitCsvLine(*text) : std::nullopt;
    if (!names)
        return QStringLiteral("RecNoHeader");
    columnCount_ = int(names->size());
    // For a name given twice the first column wins; unknown columns are ignored but still count
    // toward columnCount_.
    for (int c = 0; c < columnCount_; ++c)
        if (const int f = FieldIndex((*names)[c]); f >= 0 && columns_[size_t(f)] < 0)
            columns_[size_t(f)] = c;
    const auto has = [&](int f) { return columns_[size_t(f)] >= 0; };
    // A header needs date and either all of zone, lon and lat, or both place and country.
    const bool typed = has(3) && has(4) && has(5), atlas = has(6) && has(7);
    if (!has(1) || (!typed && !atlas))
        return QStringLiteral("RecNoHeader");
    return std::nullopt;
}

bool tBirthRecordReader::Next(tBirthRecord& record) {
    QByteArray line;
    bool tooLong = false;
    if (!ReadLine(line, tooLong))
        return false;
    record = tBirthRecord{};
    // Every line counts, rejected or empty, so numbers follow the lines after the header.
    record.number = ++number_;
    // Only the first JSON line can carry this prefix; in CSV it belongs to the header.
    if (number_ == 1 && format_ == tBirthFormat::JsonLines && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    if (tooLong) {
        record.errorKey = QStringLiteral("RecTooLong");
        return true;
    }
    const auto text = DecodeText(line);
    if (!text) {
        record.errorKey = QStringLiteral("RecUnreadable");
        return true;
    }
    // Lines of spaces and tabs are records too, marked empty rather than skipped.
    if (text->trimmed().isEmpty()) {
        record.errorKey = QStringLiteral("RecEmpty");
        return true;
    }
    if (format_ == tBirthFormat::Csv) {
        const auto fields = SplitCsvLine(*text);
        // A line with more or fewer fields than the header is unreadable.
        if (!fields || fields->size() != columnCount_) {
            record.errorKey = QStringLiteral("RecUnreadable");
            return true;
        }
        for (int f = 0; f < kFields; ++f)
            if (const int c = columns_[size_t(f)]; c >= 0)
                *Field(record, f) = (*fields)[c];
    } else {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            record.errorKey = QStringLiteral("RecUnreadable");
            return true;
        }
        const QJsonObject o = doc.object();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const int f = FieldIndex(it.key());
            // Unknown keys and null values are passed over; any other non-string value makes the
            // whole line unreadable, and strings are trimmed, unlike quoted CSV fields.
            if (f < 0 || it.value().isNull())
                continue;
            if (!it.value().isString()) {
                record.errorKey = QStringLiteral("RecUnreadable");
                return true;
            }
            *Field(record, f) = it.value().toString().trimmed();
        }
    }
    for (int f = 0; f < kFields; ++f)
        if (Field(record, f)->size() > kMaxBirthField) {
            record.errorKey = QStringLiteral("RecTooLong");
            return true;
        }
    return true;
}

} // namespace ortolan
