#include "core/ClockFacts.h"
#include "core/Directories.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

class DirsIni : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        base = program.path() + "/";
    }
    tDirectories Read(const QByteArray& ini) {
        QDir(program.path()).mkpath("settings");
        QFile f(program.path() + "/settings/dirs.ini");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
        f.close();
        tDirectories d = BaseDirectories(program.path());
        ReadDirsIni(d);
        return d;
    }
    QTemporaryDir program;
    QString base;
};

TEST_F(DirsIni, MissingFileGivesTheProgramFolder) {
    tDirectories d = BaseDirectories(program.path());
    ReadDirsIni(d);
    for (const QString& dir : {d.CurrDir, d.ResDir, d.UserBaseDir, d.SettingsDir, d.DataDir, d.HelpDir,
                               d.AtlasDir, d.EphDir})
        EXPECT_EQ(dir, base);
    EXPECT_EQ(d.DirsDir, base + "settings/");
    EXPECT_EQ(d.ImgDir, base + "img/");
    EXPECT_EQ(d.EphDirBytes, QFile::encodeName(base));
}

TEST_F(DirsIni, ValuesAreJoinedOrTakenAsTheyStand) {
    const tDirectories d = Read("[Directories]\nDataDir=charts\nAtlasDir=/srv/atlas\n"
                                "SettingsDir=sub/prefs\nHelpDir=help\nEpheDir=\n");
    EXPECT_EQ(d.DataDir, base + "charts/");
    EXPECT_EQ(d.AtlasDir, "/srv/atlas/");
    EXPECT_EQ(d.SettingsDir, "sub/prefs/");  // holds a separator: used unchanged
    EXPECT_EQ(d.HelpDir, base + "help/");
    EXPECT_EQ(d.ImgDir, base + "help/img/");
    EXPECT_EQ(d.EphDir, base);
}

TEST_F(DirsIni, EphemerisPathMayListSeveralFolders) {
    const tDirectories d = Read("[directories]\nepheDir=ephe:/usr/share/libswe/ephe\n");
    EXPECT_EQ(d.EphDir, base + "ephe/:/usr/share/libswe/ephe/");
    EXPECT_FALSE(d.ephePathTooLong);
    EXPECT_EQ(d.EphDirBytes, QFile::encodeName(d.EphDir));
}

TEST_F(DirsIni, TooLongEphemerisPathIsRefused) {
    const tDirectories d = Read("[Directories]\nEpheDir=/" + QByteArray(300, 'x') + "\n");
    EXPECT_TRUE(d.ephePathTooLong);
    EXPECT_TRUE(d.EphDirBytes.isEmpty());
}

TEST(ClockFacts, OffsetIncludesDaylightSaving) {
    struct { const char* zone; QDate date; int timeDiff; bool dst; } const cases[] = {
        {"Europe/Berlin", {2024, 7, 1}, 200, true},
        {"Europe/Berlin", {2024, 1, 1}, 100, false},
        {"Asia/Kolkata", {2024, 7, 1}, 530, false},
        {"America/St_Johns", {2024, 1, 1}, -330, false},
        {"America/St_Johns", {2024, 7, 1}, -230, true},
        {"UTC", {2024, 7, 1}, 0, false},
    };
    for (const auto& c : cases) {
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid()) << c.zone;
        const tClockFacts f = ClockFactsAt(QDateTime(c.date, QTime(12, 0), zone));
        EXPECT_EQ(f.TimeDiff, c.timeDiff) << c.zone;
        EXPECT_EQ(f.DSTisActive, c.dst) << c.zone;
    }
}

} // namespace
} // namespace ortolan
