#pragma once

#include <QString>

namespace ortolan {

// The program's version, from the build ("0.1.0"): the one text the About
// box, --version, the command line, the printed sheet and the header lines
// of written files all show.
QString ProgramVersion();

// "Ortolan " + the version, as files and the sheet name their writer.
QString ProgramNameAndVersion();

} // namespace ortolan
