#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

// One row of a list grid, from one result line.
struct tListRow {
    QString symbol;  // column 0: a blank, or two blanks and the symbol field
    QString text;    // column 1: the rest of the line
    bool bold = false;  // style letter "B": black, in the fixed-width font
};

// Splits a result line: class letter, style letter, symbol field (one
// character, two when the second is a digit 0-2 as in "10"-"12", "$" for
// none), text.
tListRow ListRowOf(const QString& line);

// The row shown at the top: five rows before the first line that contains
// the anchor year, 0 when none does.
int ListTopRow(const QStringList& lines, const QString& anchorYear);

} // namespace ortolan
