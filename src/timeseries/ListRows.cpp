/*
 * Splits a stored result line into the grid's symbol, text and style columns, and finds the row to
 * scroll to by searching the lines for a year's text.
 */
#include "ListRows.h"

#include <algorithm>

namespace ortolan {

tListRow ListRowOf(const QString& line) {
    tListRow row;
    row.bold = line.size() > 1 && line[1] == QLatin1Char('B');
    const QString rest = line.mid(2);
    if (rest.startsWith(QLatin1Char('$'))) {
        row.symbol = QStringLiteral(" ");
        row.text = rest.mid(1);
        return row;
    }
    // A leading "1" followed by 0, 1 or 2 keeps "10" to "12" whole; a line shorter than two
    // characters gives a symbol of two blanks and empty text.
    const int width = rest.size() > 1 && rest[1] >= QLatin1Char('0') && rest[1] <= QLatin1Char('2') &&
                              rest[0] == QLatin1Char('1')
                          ? 2 : 1;
    row.symbol = QStringLiteral("  ") + rest.left(width);
    row.text = rest.mid(width);
    return row;
}

int ListTopRow(const QStringList& lines, const QString& anchorYear) {
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(anchorYear))
            return std::max(0, i - 5);
    return 0;
}

} // namespace ortolan
