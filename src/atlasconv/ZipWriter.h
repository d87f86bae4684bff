#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

// Writes a zip archive holding the given files at its top level (their base
// names). Replaces an existing archive. False on any failure.
bool WriteZipArchive(const QString& zipFileName, const QStringList& files);

} // namespace ortolan
