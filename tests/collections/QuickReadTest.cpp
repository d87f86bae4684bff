// The stored positions read straight from a file's bytes against the reading
// of its whole decoded text.
#include "collections/QuickPositions.h"

#include "core/Codepage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ortolan::test {
namespace {

// Reads the file twice, once from its bytes through ReadQuickChart and once as its whole decoded
// text, and requires the same status, body text and house text.
void ExpectSameAsText(const QString& path, const char* what) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << what;
    const tQuickChart reference = QuickChartOfText(DecodeTextBytes(f.readAll()));
    const tQuickChart quick = ReadQuickChart(path);
    EXPECT_EQ(int(quick.status), int(reference.status)) << what;
    EXPECT_EQ(quick.bodies, reference.bodies) << what;
    EXPECT_EQ(quick.houses, reference.houses) << what;
}

TEST(QuickReadTest, BytesGiveWhatTheWholeTextGives) {
    // The UTF-8 byte order mark.
    const QByteArray bom("\xEF\xBB\xBF");
    // Each case covers one way a file can be laid out: encoding, line ends, record order,
    // separators or chart count. The UTF-16 case writes its 24 characters as 48 bytes, with no
    // terminator.
    const struct {
        const char* what;
        QByteArray bytes;
        tQuickChart::tStatus status;
    } cases[] = {
        {"UTF-8 with continuation lines", bom + "#A93:A,B\r\n#LPOS:So01ar00:00,Mo02ta00,\r\nMa03ge00\r\n"
                                                "#LPOS:AC04cn00,MC05le00\r\n#HPOS:PL,\r\n*,01le15,22le40,\r\n"
                                                "*,25ar10,05ge11\r\n#SUB1_OH:^,Z\u00FCrich\r\n#B93:^,47n22\r\n",
         tQuickChart::tStatus::Ok},
        {"positions in the first line", bom + "#LPOS:So01ar00,#A93:x\r\n", tQuickChart::tStatus::Ok},
        {"Windows-1252, LF, a name with 0x9A", "#A93:M\xFCller,J\x9A\n#COM:a, b\n#LPOS:Ve10aq20:30\n#HPOS:KO,x y\n",
         tQuickChart::tStatus::Ok},
        {"CR line ends, # inside a record", "#A93:x\r#LPOS:So01ar00,a#b,Mo02ta00\r#LPOS:Me03ge00\r#ZNAM:CET\r",
         tQuickChart::tStatus::Ok},
        {"a hash as the separator", "#A93:x\r\n#LPOS#So01ar00\r\n#LPOS:Mo02ta00\r\n#HPOS#PL\r\n",
         tQuickChart::tStatus::Ok},
        {"houses before bodies, quotes", "#A93:x\r\n#HPOS:PL,\"q\"\r\n#LPOS:So01ar00 ,\"Mo\"02ta00\r\n",
         tQuickChart::tStatus::Ok},
        {"record at the end without line end", "#A93:x\r\n#LPOS:So01ar00", tQuickChart::tStatus::Ok},
        {"houses only", "#A93:x\r\n#HPOS:PL,*,01ar00\r\n", tQuickChart::tStatus::NoPositions},
        {"no positions", bom + "#A93:x\r\n#B93:*,52n31\r\n", tQuickChart::tStatus::NoPositions},
        {"two charts", "#A93:x\r\n#LPOS:So01ar00\r\n#A93:y\r\n", tQuickChart::tStatus::NotOneChart},
        {"no chart", "#LPOS:So01ar00\r\n", tQuickChart::tStatus::NotOneChart},
        {"UTF-16", QByteArray("\xFF\xFE", 2) +
                       QByteArray(reinterpret_cast<const char*>(u"#A93:x\r\n#LPOS:So01ar00\r\n"), 48),
         tQuickChart::tStatus::Ok},
    };
    // One temporary folder holds every case file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every case is written to the same c.aaf, truncated first, so nothing from the case before
    // remains.
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("c.aaf"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        ExpectSameAsText(path, c.what);
        // Both readings agreeing is not enough: the status must also be the one the case expects.
        EXPECT_EQ(int(ReadQuickChart(path).status), int(c.status)) << c.what;
    }
    // c.aaf still holds the UTF-16 case, the last one written.
    EXPECT_EQ(ReadQuickChart(dir.filePath(QStringLiteral("c.aaf"))).bodies, QStringLiteral("So01ar00"));
    // The chart files of the test data, written by this and other programs.
    const QDir data(QStringLiteral(ORTOLAN_AAF_DATA));
    const QStringList files = data.entryList({QStringLiteral("*.aaf")}, QDir::Files);
    // An empty data folder would let the loop below pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files)
        ExpectSameAsText(data.filePath(name), qPrintable(name));
    EXPECT_EQ(ReadQuickChart(dir.filePath(QStringLiteral("none.aaf"))).status, tQuickChart::tStatus::Missing);
    // A missing folder on the way gives Missing, as a missing file does.
    EXPECT_EQ(ReadQuickChart(dir.filePath(QStringLiteral("none/c.aaf"))).status, tQuickChart::tStatus::Missing);
    // A folder named like a chart file is there but no chart file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.aaf")));
    EXPECT_EQ(ReadQuickChart(dir.filePath(QStringLiteral("folder.aaf"))).status, tQuickChart::tStatus::Unreadable);
}

} // namespace
} // namespace ortolan::test
