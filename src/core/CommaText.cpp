/*
 * Splits a comma list in one pass. A double quote toggles a quoted state in which commas stay in
 * the item, and a doubled quote there adds one quote character.
 */
#include "CommaText.h"

namespace ortolan {

QStringList ParseCommaText(const QString& text) {
    QStringList items;
    QString current;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('"')) {
            if (quoted && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                current += ch;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (ch == QLatin1Char(',') && !quoted) {
            items << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    // The last item is always added, so an empty text gives one empty item.
    items << current;
    return items;
}

} // namespace ortolan
