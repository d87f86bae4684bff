#pragma once

#include <QByteArray>
#include <QString>

namespace ortolan {

// The program's folders. Every text ends with the path separator.
struct tDirectories {
    QString CurrDir;      // folder of the program's data: beside the program file, or
                          // PREFIX/share/ortolan/ when installed
    QString ModuleDir;    // folder of the map's browser module: beside the program, or PREFIX/lib/ortolan/
    QString ResDir;       // = CurrDir
    QString UserBaseDir;  // = CurrDir; base of relative entries of dirs.ini
    QString DirsDir;      // CurrDir + "settings/": holds dirs.ini
    QString SettingsDir;  // preferences file
    QString DataDir;      // the user's chart files
    QString HelpDir;      // Sabian symbols, help texts, tutorial
    QString ImgDir;       // HelpDir + "img/"
    // Places databases, countries.idx and zone files: one folder, or the
    // user's atlas folder (downloads) and the installed one joined by ':'.
    QString AtlasDir;
    QString EphDir;       // ephemeris folders, several joined by ':'
    // EphDir as the library wants it; empty when it is longer than the
    // library accepts (255 bytes), which ephePathTooLong reports.
    QByteArray EphDirBytes;
    bool ephePathTooLong = false;
    // Set by ReadDirsIni when a value names a user's folder ("~", "$HOME",
    // an XDG folder without its variable) and HOME is unset, empty or
    // relative: that folder is then left empty, never guessed. The program
    // refuses to start on it.
    QString userFolderProblem;
};

inline constexpr int kMaxEphePathBytes = 255;

// The fixed folders of a program living in programDir. An installed program
// (PREFIX/bin without settings/ beside it, PREFIX/share/ortolan/settings/
// present) takes its data from PREFIX/share/ortolan/ and its module from
// PREFIX/lib/ortolan/.
tDirectories BaseDirectories(const QString& programDir);

// Reads section "Directories" of DirsDir + "dirs.ini" into the keyed folders.
// A missing file or key gives UserBaseDir. A value holding a path separator
// is used as it stands, any other value is placed under UserBaseDir; a
// separator is appended where missing. The ephemeris value may list several
// folders separated by ':', each read by the same rule. A value may start
// with a folder of the user (ExpandUserFolder). "UserAtlasDir", when given,
// is put before "AtlasDir": downloaded countries go there and are found first.
void ReadDirsIni(tDirectories& dirs);

// The rule for one value.
QString ResolveDirValue(const QString& userBaseDir, const QString& value);

// "~", "$HOME", "$XDG_CONFIG_HOME" or "$XDG_DATA_HOME" at the start of a
// value, alone or before "/", replaced by that folder (the XDG folders fall
// back to ~/.config and ~/.local/share when unset or relative); other
// values unchanged. Empty when that folder needs HOME and HOME is not an
// absolute path.
QString ExpandUserFolder(const QString& value);

// Why HOME cannot name the user's folders ("HOME is not set", empty, not
// absolute); empty when it can.
QString HomeProblem();

// Makes a folder named in dirs.ini where it is missing (a user's folders on
// first use). False when it cannot be made.
bool MakeFolder(const QString& folder);

} // namespace ortolan
