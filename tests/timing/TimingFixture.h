#pragma once

#include "core/Ephemeris.h"

#include <gtest/gtest.h>

namespace ortolan::test {

// Debian's ephemeris files for each test, closed after it.
class TimingTest : public ::testing::Test {
protected:
    void SetUp() override { SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe")); }
    void TearDown() override { CloseEphemeris(); }
};

// Birth moments and places of the direction tests: a central European
// chart, a southern one and one near 60° N.
struct tBirth {
    const char* name;
    double jdUt, lat, lon;
};
inline const tBirth kBirths[] = {
    {"Berlin 12.3.1950 13:30 UT", 2433353.0625, 52.5167, 13.4},
    {"Sydney 3.8.1984 21:10 UT", 2445916.3819444, -33.8667, 151.2},
    {"Oslo 21.6.1971 03:45 UT", 2441123.65625, 59.9167, 10.75},
};

} // namespace ortolan::test
