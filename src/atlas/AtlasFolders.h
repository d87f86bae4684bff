#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

// An atlas may lie in several folders joined by ':' (the user's folder of
// downloaded countries first, then the installed atlas). A file is read from
// the first folder that holds it; downloads are written into the first folder.
QStringList AtlasFolders(const QString& atlasDirs);

// The path of an atlas file: in the first folder holding it, else in the first folder.
QString AtlasFilePath(const QString& atlasDirs, const QString& fileName);

// The folder downloads are written to (the first one), made where missing.
QString WritableAtlasFolder(const QString& atlasDirs);

// The IANA data version the atlas was built from ("2025b"), as its zone files
// name it ("Europe/Berlin (IANA 2025b)"); empty when no zone file says so.
QString AtlasIanaVersion(const QString& atlasDirs);

} // namespace ortolan
