#pragma once

#include "CliSession.h"

#include "export/ExportTexts.h"

#include <QByteArray>

#include <cstdio>

namespace ortolan::cli {

// Writes an export to its file through the safe-write path, or to `out` for
// "-". A file that cannot be written is an output error (exit 1).
void WriteExport(const QString& target, const QByteArray& bytes, FILE* out);

// The export texts in the session's language.
tExportTexts SessionExportTexts(const tCliSession& session);

} // namespace ortolan::cli
