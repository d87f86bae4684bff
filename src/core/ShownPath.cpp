#include "ShownPath.h"

namespace ortolan {

QString ShownPath(const QString& path) {
    if (path.size() <= kMaxShownPathChars)
        return path;
    // The end holds the file name, the part a user looks for first.
    qsizetype head = kMaxShownPathChars / 3;
    qsizetype tail = kMaxShownPathChars - head - 1;
    // Never half a character outside the basic plane.
    if (path.at(head - 1).isHighSurrogate())
        --head;
    if (path.at(path.size() - tail).isLowSurrogate())
        --tail;
    return path.left(head) + QChar(0x2026) + path.right(tail);
}

} // namespace ortolan
