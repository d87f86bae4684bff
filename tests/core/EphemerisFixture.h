#pragma once

#include "core/Ephemeris.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ortolan::test {

// Debian's ephemeris files.
inline QByteArray DebianEphePath() { return QByteArrayLiteral("/usr/share/libswe/ephe"); }

// The folder with the asteroid files Debian does not ship (Nessus, Quaoar,
// Sedna) that the program ships itself.
inline bool HasExtraEphe() {
    return QFile::exists(QStringLiteral(ORTOLAN_EXTRA_EPHE "/ast7/se07066s.se1"));
}
inline QByteArray WithExtraEphePath() {
    return DebianEphePath() + ":" + QFile::encodeName(QDir::cleanPath(QStringLiteral(ORTOLAN_EXTRA_EPHE)));
}

// Each test starts with Debian's files only and closes the library after.
class EphemerisTest : public ::testing::Test {
protected:
    void SetUp() override { SetEphemerisPath(DebianEphePath()); }
    void TearDown() override { CloseEphemeris(); }
};

} // namespace ortolan::test
