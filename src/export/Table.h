#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ortolan {

// A table as it leaves the program: a header row and rows of texts.
struct tTable {
    QStringList header;
    std::vector<QStringList> rows;
};

// RFC 4180: comma-separated, CR LF line ends, a field quoted when it holds a
// comma, a quote or a line break (quotes doubled). UTF-8 without a byte
// order mark, the header first.
QByteArray CsvBytes(const tTable& table);

// Tab-separated text with the header, for the clipboard: a spreadsheet
// pastes it into columns. Tabs and line breaks inside a field become blanks.
QString TabText(const tTable& table);

// A text from a file (a chart name, a folder) that a spreadsheet would take
// for a formula ("=", "+", "-", "@" first) gets a leading apostrophe.
QString SpreadsheetSafe(const QString& text);

} // namespace ortolan
