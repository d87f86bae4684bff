/*
 * Shrinks the wanted size on each axis to the available area minus the frame, never below one
 * pixel; an empty area leaves it unchanged.
 */
#include "WindowFit.h"

#include <algorithm>

namespace ortolan {

QSize FitWindowSize(QSize wanted, const QRect& available, const QMargins& frame) {
    if (available.isEmpty())
        return wanted;
    const int width = available.width() - frame.left() - frame.right();
    const int height = available.height() - frame.top() - frame.bottom();
    return {std::max(1, std::min(wanted.width(), width)), std::max(1, std::min(wanted.height(), height))};
}

} // namespace ortolan
