/*
 * Tests how the program finds its folders. BaseDirectories fixes the program, settings and module
 * folders from the executable's folder; ReadDirsIni then reads settings/dirs.ini and fills the
 * other folders; and ExpandUserFolder resolves ~, $HOME and the XDG prefixes from the environment.
 * Every folder comes back ending in a slash, and several ephemeris or atlas folders are joined
 * with colons. ClockFactsAt reports a zone's offset and daylight-saving state at one instant, and
 * tEnvironment puts back any environment variables a test changes.
 */
#include "core/ClockFacts.h"
#include "core/Directories.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// A fixture whose temporary folder stands for the program folder; base is that path with a
// trailing slash, the form every expected folder uses.
class DirsIni : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        base = program.path() + "/";
    }
    // Writes ini as settings/dirs.ini under the program folder, then calls BaseDirectories before
    // ReadDirsIni, since the second call fills a structure set up by the first.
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
    // With no dirs.ini every configurable folder falls back to the program folder, and the
    // ephemeris bytes are that folder in file-system encoding.
    for (const QString& dir : {d.CurrDir, d.ResDir, d.UserBaseDir, d.SettingsDir, d.DataDir, d.HelpDir,
                               d.AtlasDir, d.EphDir})
        EXPECT_EQ(dir, base);
    EXPECT_EQ(d.DirsDir, base + "settings/");
    EXPECT_EQ(d.ImgDir, base + "img/");
    EXPECT_EQ(d.EphDirBytes, QFile::encodeName(base));
}

TEST_F(DirsIni, ValuesAreJoinedOrTakenAsTheyStand) {
    // Names without a separator are joined to the program folder, absolute paths are kept, and
    // every result gains a trailing slash. The image folder follows the help folder, and an empty
    // EpheDir falls back to the program folder.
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
    // Section and key names match regardless of case, and each colon-separated ephemeris folder is
    // resolved on its own.
    const tDirectories d = Read("[directories]\nepheDir=ephe:/usr/share/libswe/ephe\n");
    EXPECT_EQ(d.EphDir, base + "ephe/:/usr/share/libswe/ephe/");
    EXPECT_FALSE(d.ephePathTooLong);
    EXPECT_EQ(d.EphDirBytes, QFile::encodeName(d.EphDir));
}

TEST_F(DirsIni, TooLongEphemerisPathIsRefused) {
    // A 301-character path is refused: the flag is set and no bytes are handed on.
    const tDirectories d = Read("[Directories]\nEpheDir=/" + QByteArray(300, 'x') + "\n");
    EXPECT_TRUE(d.ephePathTooLong);
    EXPECT_TRUE(d.EphDirBytes.isEmpty());
}

// Sets environment variables for one test and restores them.
class tEnvironment {
public:
    // Records the old value and whether the variable was set before changing it; a null value
    // unsets the variable instead of setting it empty.
    void Set(const char* name, const QByteArray& value) {
        saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Restores in reverse order, so a variable set more than once ends at the value it had before
    // the first Set.
    ~tEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->wasSet ? qputenv(it->name, it->value) : qunsetenv(it->name);
    }

private:
    struct tSaved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<tSaved> saved_;
};

TEST(UserFolders, PrefixesOfTheUsersFoldersAreExpanded) {
    tEnvironment env;
    env.Set("HOME", "/home/jane");
    env.Set("XDG_CONFIG_HOME", QByteArray());
    env.Set("XDG_DATA_HOME", "/data/jane");
    struct { const char* value; const char* expanded; } const cases[] = {
        {"~/.config/ortolan", "/home/jane/.config/ortolan"},
        {"~", "/home/jane"},
        {"$HOME/charts", "/home/jane/charts"},
        {"$XDG_CONFIG_HOME/ortolan", "/home/jane/.config/ortolan"},  // unset: the fallback
        {"$XDG_DATA_HOME/ortolan/atlas", "/data/jane/ortolan/atlas"},
        {"~jane/charts", "~jane/charts"},           // another user's home: not ours to guess
        {"$HOMEWORK/x", "$HOMEWORK/x"},             // a longer name is no prefix
        {"charts/$HOME", "charts/$HOME"},           // only at the start
        {"/srv/atlas", "/srv/atlas"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandUserFolder(QString::fromLatin1(c.value)), QString::fromLatin1(c.expanded)) << c.value;
    // With XDG_CONFIG_HOME relative, the fallback below HOME is used just as when it is unset.
    env.Set("XDG_CONFIG_HOME", "relative/config");  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(ExpandUserFolder("$XDG_CONFIG_HOME"), "/home/jane/.config");
}

TEST_F(DirsIni, UsersFoldersAndTheUsersAtlasFirst) {
    tEnvironment env;
    env.Set("HOME", "/home/jane");
    env.Set("XDG_CONFIG_HOME", QByteArray());
    env.Set("XDG_DATA_HOME", QByteArray());
    // UserAtlasDir goes in front of AtlasDir, joined by a colon, so the user's atlas comes first;
    // ~ inside the ephemeris list expands entry by entry.
    const tDirectories d = Read("[Directories]\nSettingsDir=$XDG_CONFIG_HOME/ortolan\n"
                                "DataDir=$XDG_DATA_HOME/ortolan/charts\nAtlasDir=atlas\n"
                                "UserAtlasDir=~/.local/share/ortolan/atlas\nEpheDir=ephe:~/ephe\n");
    EXPECT_EQ(d.SettingsDir, "/home/jane/.config/ortolan/");
    EXPECT_EQ(d.DataDir, "/home/jane/.local/share/ortolan/charts/");
    EXPECT_EQ(d.AtlasDir, "/home/jane/.local/share/ortolan/atlas/:" + base + "atlas/");
    EXPECT_EQ(d.EphDir, base + "ephe/:/home/jane/ephe/");
}

// Without an absolute HOME the user's folders are never guessed (the root,
// below the working folder): they stay empty and the reason is given; the
// program's own folders and an absolute XDG folder are unaffected.
TEST_F(DirsIni, WithoutAnAbsoluteHomeTheUsersFoldersAreRefused) {
    const struct {
        const char* what;
        QByteArray home;  // null: unset
        QByteArray xdgConfig;
        const char* problem;
        const char* settingsDir;
    } cases[] = {
        {"HOME unset", QByteArray(), QByteArray(), "HOME is not set", ""},
        {"HOME empty", "", QByteArray(), "HOME is empty", ""},
        {"HOME relative", "jane", QByteArray(), "HOME is not an absolute path: jane", ""},
        {"HOME unset, the XDG folder absolute", QByteArray(), "/cfg", "HOME is not set", "/cfg/ortolan/"},
    };
    for (const auto& c : cases) {
        // Each pass has its own tEnvironment, so the variables are restored before the next case.
        tEnvironment env;
        env.Set("HOME", c.home);
        env.Set("XDG_CONFIG_HOME", c.xdgConfig);
        env.Set("XDG_DATA_HOME", QByteArray());
        const tDirectories d = Read("[Directories]\nSettingsDir=$XDG_CONFIG_HOME/ortolan\n"
                                    "DataDir=$XDG_DATA_HOME/ortolan/charts\nHelpDir=help\nAtlasDir=atlas\n"
                                    "UserAtlasDir=~/.local/share/ortolan/atlas\nEpheDir=ephe:~/ephe\n");
        // The reason text names the failed condition. Folders built from ~ or an unset XDG
        // variable come back empty, and the ~/ephe entry is dropped from the ephemeris path, which
        // leaves only the program's own ephe folder.
        EXPECT_TRUE(d.userFolderProblem.contains(QString::fromLatin1(c.problem))) << c.what << ": "
                                                                                 << d.userFolderProblem.toStdString();
        EXPECT_EQ(d.SettingsDir, QString::fromLatin1(c.settingsDir)) << c.what;
        EXPECT_EQ(d.DataDir, QString()) << c.what;
        EXPECT_EQ(d.HelpDir, base + "help/") << c.what;
        EXPECT_EQ(d.AtlasDir, base + "atlas/") << c.what;
        EXPECT_EQ(d.EphDir, base + "ephe/") << c.what;
        EXPECT_EQ(ExpandUserFolder(QStringLiteral("~/charts")), QString()) << c.what;
    }
    tEnvironment env;
    env.Set("HOME", "/home/jane");
    // With an absolute HOME no problem is reported and ~ expands again.
    const tDirectories d = Read("[Directories]\nSettingsDir=~/.ortolan\n");
    EXPECT_EQ(d.userFolderProblem, QString());
    EXPECT_EQ(d.SettingsDir, "/home/jane/.ortolan/");
}

TEST(InstalledLayout, DataFromShareAndTheModuleFromLib) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QDir(prefix.path()).mkpath("bin");
    QDir(prefix.path()).mkpath("share/ortolan/settings");
    // bin stands for the executable's folder, with share/ortolan/settings beside it as in an
    // installed tree.
    const QString bin = prefix.path() + "/bin";
    // Without the installed data the program folder is everything, as in a build.
    EXPECT_EQ(BaseDirectories(bin).CurrDir, bin + "/");
    QFile ini(prefix.path() + "/share/ortolan/settings/dirs.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Directories]\nHelpDir=help\n");
    ini.close();
    // Once share/ortolan/settings/dirs.ini exists, the program data comes from share/ortolan and
    // the module folder from lib/ortolan, though lib was never created.
    tDirectories d = BaseDirectories(bin);
    EXPECT_EQ(d.CurrDir, prefix.path() + "/share/ortolan/");
    EXPECT_EQ(d.DirsDir, prefix.path() + "/share/ortolan/settings/");
    EXPECT_EQ(d.ModuleDir, prefix.path() + "/lib/ortolan/");
    ReadDirsIni(d);
    EXPECT_EQ(d.HelpDir, prefix.path() + "/share/ortolan/help/");
    // A build folder's own settings win: run from the build, nothing changes.
    QDir(bin).mkpath("settings");
    // Even an empty settings/dirs.ini in bin is enough to make bin the program and module folder
    // again.
    QFile own(bin + "/settings/dirs.ini");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    EXPECT_EQ(BaseDirectories(bin).CurrDir, bin + "/");
    EXPECT_EQ(BaseDirectories(bin).ModuleDir, bin + "/");
}

TEST(ClockFacts, OffsetIncludesDaylightSaving) {
    // TimeDiff is hours times 100 plus minutes: +5:30 in Kolkata gives 530, and St. John's at
    // -2:30 in summer gives -230. Summer in Berlin gives 200 with daylight saving active.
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
