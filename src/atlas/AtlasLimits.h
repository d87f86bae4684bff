#pragma once

#include <QtGlobal>

namespace ortolan {

// The bounds of a country download, in one place. No real country comes near
// them (the largest archive is a few megabytes, its files a few times that);
// a server that sends an endless body or a zip bomb meets them quickly.
inline constexpr qint64 kMaxCountryIndexBytes = 256LL << 10;  // countries.idx: some 250 lines of 50 bytes
inline constexpr int kMaxCountryIndexLines = 1000;              // the lines of it that are read
inline constexpr qint64 kMaxCountryArchiveBytes = 64LL << 20;  // one country's zip archive
inline constexpr qint64 kMaxUnpackedBytes = 512LL << 20;       // all members of one archive together
inline constexpr qint64 kMaxUnpackRatio = 50;                  // unpacked bytes per archive byte
inline constexpr qint64 kUnpackRatioFloor = 1LL << 20;         // a small archive may always unpack this much

// The bounds of the text files of an installed country, read whole at each
// search: a real regions file has a few hundred short lines, a zone rule file
// a few kilobytes.
inline constexpr qint64 kMaxRegionsFileBytes = 1LL << 20;
inline constexpr qint64 kMaxZoneFileBytes = 4LL << 20;

// A download that sends nothing for this long has stalled and ends.
inline constexpr int kDownloadStallMs = 60 * 1000;

// The most unpacked bytes an archive of archiveBytes may bring.
inline constexpr qint64 UnpackBudget(qint64 archiveBytes)
{
    const qint64 byRatio = archiveBytes > kMaxUnpackedBytes / kMaxUnpackRatio ? kMaxUnpackedBytes
                                                                              : archiveBytes * kMaxUnpackRatio;
    return byRatio < kUnpackRatioFloor ? kUnpackRatioFloor : byRatio;
}

} // namespace ortolan
