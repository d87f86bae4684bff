#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace ortolan {

// The size of a window's client area that fits, with the window manager's
// frame (title bar, borders), on the screen's available area: the wanted
// size, made smaller where the screen is smaller, never larger.
QSize FitWindowSize(QSize wanted, const QRect& available, const QMargins& frame);

} // namespace ortolan
