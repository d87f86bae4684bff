#pragma once

#include <QByteArray>
#include <QString>

namespace ortolan {

// The program's folders. Every text ends with the path separator.
struct tDirectories {
    QString CurrDir;      // folder of the program file
    QString ResDir;       // = CurrDir
    QString UserBaseDir;  // = CurrDir; base of relative entries of dirs.ini
    QString DirsDir;      // CurrDir + "settings/": holds dirs.ini
    QString SettingsDir;  // preferences file
    QString DataDir;      // the user's chart files
    QString HelpDir;      // Sabian symbols, help texts, tutorial
    QString ImgDir;       // HelpDir + "img/"
    QString AtlasDir;     // places databases and countries.idx
    QString EphDir;       // ephemeris folders, several joined by ':'
    // EphDir as the library wants it; empty when it is longer than the
    // library accepts (255 bytes), which ephePathTooLong reports.
    QByteArray EphDirBytes;
    bool ephePathTooLong = false;
};

inline constexpr int kMaxEphePathBytes = 255;

// The fixed folders of a program living in programDir.
tDirectories BaseDirectories(const QString& programDir);

// Reads section "Directories" of DirsDir + "dirs.ini" into the keyed folders.
// A missing file or key gives UserBaseDir. A value holding a path separator
// is used as it stands, any other value is placed under UserBaseDir; a
// separator is appended where missing. The ephemeris value may list several
// folders separated by ':', each read by the same rule.
void ReadDirsIni(tDirectories& dirs);

// The rule for one value.
QString ResolveDirValue(const QString& userBaseDir, const QString& value);

} // namespace ortolan
