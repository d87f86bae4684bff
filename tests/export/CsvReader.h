/*
 * Splits CSV text into records of fields: quoted sections may hold commas, line breaks and doubled
 * quotes, and a CR LF pair ends a record just as a lone CR or LF does. An empty text yields no
 * records; "," yields one record of two empty fields.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ortolan::test {

// An RFC 4180 reader as a spreadsheet reads CSV: quoted fields may hold
// commas, doubled quotes and line breaks; records end with CR LF or LF.
inline std::vector<QStringList> ReadCsv(const QString& text) {
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    // any marks that the current record has begun, so a final record without a line break is still
    // kept, while text ending in a line break adds no empty record.
    bool quoted = false, any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoted mode anywhere in a field, not only at its start.
        if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            record << field;
            records.push_back(record);
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        record << field;
        records.push_back(record);
    }
    return records;
}

} // namespace ortolan::test
