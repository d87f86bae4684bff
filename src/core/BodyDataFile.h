#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ortolan {

class tLangData;

// The ephemeris file a body needs at an instant and the span it covers.
struct tBodyDataFile {
    QString file;          // file name as the library looks for it ("se08405s.se1")
    int fromYear = 0;      // astronomical years covered by the file (or by the body's theory)
    int toYear = 0;
    bool found = false;    // a folder of the path holds the file
};

// The file of a body code at jdUt (Julian day UT) among the folders of
// ephePath (joined by ':'); std::nullopt for codes computed without a file.
std::optional<tBodyDataFile> BodyDataFileOf(int bodyCode, double jdUt, const QByteArray& ephePath);

// Why the ephemeris could not give a body at jdUt: "not available" with the
// file name and its years (missing file, or a date outside them). Language
// keys "BodyFileMissing", "BodyOutOfRange", "BodyNotComputable".
QString UnavailableText(const tLangData& lang, int bodyCode, double jdUt, const QByteArray& ephePath);

} // namespace ortolan
