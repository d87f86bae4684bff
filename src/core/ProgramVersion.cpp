#include "ProgramVersion.h"

namespace ortolan {

// The text comes from the ORTOLAN_VERSION macro set by the build.
QString ProgramVersion() { return QStringLiteral(ORTOLAN_VERSION); }

QString ProgramNameAndVersion() { return QStringLiteral("Ortolan ") + ProgramVersion(); }

} // namespace ortolan
