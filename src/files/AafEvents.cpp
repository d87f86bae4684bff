/*
 * Removes the stored-event blocks from a chart file's lines and names each block from its first
 * line. TakeStoredEvents edits the list in place, so the caller is left with only the chart's own
 * lines.
 */
#include "AafEvents.h"

#include "core/Codepage.h"

namespace ortolan {

namespace {

const QString kEventTag = QStringLiteral("SUB1_EV");
const QString kRecordStart = QStringLiteral("#SUB");

} // namespace

QString StoredEventName(const QString& firstLine) {
    // Without a ":", indexOf gives -1, so the name starts at the line's first character.
    const qsizetype start = firstLine.indexOf(QLatin1Char(':')) + 1;
    const qsizetype firstComma = firstLine.indexOf(QLatin1Char(','), start);
    const qsizetype secondComma =
        firstComma < 0 ? -1 : firstLine.indexOf(QLatin1Char(','), firstComma + 1);
    QString name = RepairUTF8(secondComma < 0 ? firstLine.mid(start)
                                              : firstLine.mid(start, secondComma - start));
    if (name.endsWith(QLatin1Char('*')))
        name.chop(2);
    return name;
}

std::vector<tStoredEvent> TakeStoredEvents(QStringList& lines) {
    std::vector<tStoredEvent> events;
    qsizetype first = 0;
    while (first < lines.size() && !lines.at(first).contains(kEventTag))
        ++first;
    if (first == 0 || first == lines.size())
        return events;

    qsizetype i = first;
    while (i < lines.size() && lines.at(i).contains(kEventTag)) {
        const qsizetype begin = i++;
        // The scan starts one line past the block's first line, so a "#SUB" on that line does not
        // end the block at once.
        while (i < lines.size() && !lines.at(i).contains(kRecordStart))
            ++i;
        tStoredEvent event;
        event.lines = lines.mid(begin, i - begin);
        event.name = StoredEventName(event.lines.first());
        events.push_back(std::move(event));
    }
    // One erase for all blocks: they are adjacent.
    lines.remove(first, i - first);
    return events;
}

} // namespace ortolan
