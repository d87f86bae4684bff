/*
 * Serialises a tTable either as CSV bytes or as tab-separated text, writing the header first and
 * then the rows. It also prefixes texts that a spreadsheet would read as formulas.
 */
#include "Table.h"

namespace ortolan {

namespace {

QString CsvField(const QString& text) {
    // A field is quoted only when needed: a"b becomes "a""b", while plain text passes through
    // unchanged.
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote)
        return text;
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString CsvLine(const QStringList& fields) {
    QString line;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += CsvField(fields[i]);
    }
    // Every line ends with CR LF, the last one included.
    return line + QStringLiteral("\r\n");
}

QString TabLine(const QStringList& fields) {
    QStringList clean;
    clean.reserve(fields.size());
    // The field is taken by value, so cleaning works on a copy and leaves the table unchanged.
    for (QString f : fields) {
        f.replace(QLatin1Char('\t'), QLatin1Char(' '));
        f.replace(QLatin1Char('\r'), QLatin1Char(' '));
        f.replace(QLatin1Char('\n'), QLatin1Char(' '));
        clean << f;
    }
    return clean.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace

QByteArray CsvBytes(const tTable& table) {
    QString text = CsvLine(table.header);
    for (const QStringList& row : table.rows)
        text += CsvLine(row);
    return text.toUtf8();
}

QString TabText(const tTable& table) {
    QString text = TabLine(table.header);
    for (const QStringList& row : table.rows)
        text += TabLine(row);
    return text;
}

QString SpreadsheetSafe(const QString& text) {
    // A leading tab or carriage return is also prefixed, besides the four signs named in the
    // header. An empty text is returned as it is.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

} // namespace ortolan
