#pragma once

#include "CliArgs.h"

#include "core/Bodies.h"
#include "core/Directories.h"
#include "core/Lang.h"
#include "core/Planet.h"

namespace ortolan::cli {

struct tCliEnvironment {
    QString programDir;   // folder of the executable: settings/, res.lng
};

// Directories, language and ephemeris path as the program finds them;
// "--ephe PATH" replaces the ephemeris folders.
struct tCliSession {
    tDirectories dirs;
    tLangData lang;
    tAngleNames angles;
    QStringList phaseShort;
    QStringList sabians;
    QByteArray ephePath;  // the ephemeris folders in use
};
tCliSession OpenSession(const tCliEnvironment& env, const tCliArgs& args, int houseSystem);

// Refuses (as bad input) a chart whose Sun the ephemeris cannot compute.
void RequireComputableChart(const tCliSession& session, const tPlanet& sun);

// Writes a text to a stream as UTF-8.
void WriteText(FILE* out, const QString& text);

// A count and its noun in English: "1 chart", "3 charts".
QString Counted(qint64 count, const char* one, const char* many);

} // namespace ortolan::cli
