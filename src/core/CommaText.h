#pragma once

#include <QStringList>

namespace ortolan {

// A comma text as language files hold item lists: items separated by ",",
// an item with blanks or commas enclosed in double quotes (inner quotes
// doubled).
QStringList ParseCommaText(const QString& text);

} // namespace ortolan
