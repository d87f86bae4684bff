#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ortolan {

// The largest text file the program reads whole (chart files, collections,
// group files, settings): far above any real one, low enough that a huge or
// sparse file ends with an error instead of exhausting memory.
inline constexpr qint64 kMaxTextFileBytes = 64LL * 1024 * 1024;

// The bytes of a regular file of at most maxBytes. A FIFO, device or folder
// is refused without blocking (a FIFO without a writer would wait forever,
// /dev/zero never ends), as is a file that is or grows larger than maxBytes.
// std::nullopt when it cannot be read; reason (when given) then says why.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes = kMaxTextFileBytes,
                                          QString* reason = nullptr);

} // namespace ortolan
