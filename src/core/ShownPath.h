#pragma once

#include <QString>

namespace ortolan {

// The most characters of a path or group entry a message shows.
inline constexpr qsizetype kMaxShownPathChars = 240;

// A path as a message shows it: whole up to kMaxShownPathChars, else its
// start and end with "…" between, so that a hostile entry of any length
// still gives a message that fits the screen and names the file.
QString ShownPath(const QString& path);

} // namespace ortolan
