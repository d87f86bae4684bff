// Country download against a real HTTP server on 127.0.0.1 that serves a
// country index and archives made by the atlas converter.
#include "atlas/AtlasArchive.h"
#include "atlas/AtlasDownloadModel.h"
#include "atlas/AtlasFolders.h"
#include "atlasconv/AtlasBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

using namespace ortolan;

namespace {

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "atlas_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

tGeoNamesPlace Place(const char* name, const char* cc, const char* admin1, double lon, double lat, const char* zone)
{
    tGeoNamesPlace p;
    p.name = p.asciiName = QString::fromUtf8(name);
    p.country = QString::fromLatin1(cc);
    p.admin1 = QString::fromLatin1(admin1);
    p.lon = lon;
    p.lat = lat;
    p.zone = zone;
    return p;
}

// python3's http.server on 127.0.0.1, on a free port, serving `root`.
class tLocalServer {
public:
    explicit tLocalServer(const QString& root)
    {
        process_.setWorkingDirectory(root);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("python3"), {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1"});
        QByteArray out;
        for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
            process_.waitForReadyRead(100);
            out += process_.readAll();
        }
        const QByteArray marker = "port ";
        const qsizetype at = out.indexOf(marker);
        if (at >= 0)
            port_ = out.mid(at + marker.size()).split(' ').front().toInt();
    }
    ~tLocalServer()
    {
        process_.kill();
        process_.waitForFinished(3000);
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }
    int Port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

// Waits for the end of a download and returns its failure key ("" for success).
QString WaitForDownload(tAtlasDownloadModel& model)
{
    QString key = QStringLiteral("(no end)");
    QEventLoop loop;
    QObject::connect(&model, &tAtlasDownloadModel::DownloadFinished, &loop, [&](const QString& k) {
        key = k;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return key;
}

class AtlasDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(server.isValid() && atlas.isValid());
        // Real archives from the converter for two small countries.
        tBuildOptions options;
        options.atlasDir = server.filePath(QStringLiteral("build"));
        options.archiveDir = server.filePath(QStringLiteral("atlas"));
        options.tzdataVersion = QStringLiteral("test");
        const std::vector<tGeoNamesPlace> places = {
            Place("München", "DE", "02", 11.5755, 48.1374, "Europe/Berlin"),
            Place("Büsingen", "DE", "01", 8.69, 47.69, "Europe/Busingen"),
            Place("Wien", "AT", "09", 16.37, 48.21, "Europe/Vienna"),
        };
        const tBuildReport r = BuildAtlas(places, {{"DE.02", "Bavaria"}}, options);
        ASSERT_TRUE(r.errors.isEmpty());
        WriteFile(server.filePath(QStringLiteral("atlas/xx.zip")), "this is no zip archive");
        WriteFile(QDir(server.filePath(QStringLiteral("atlas"))).filePath(QStringLiteral("countries.idx")),
                  "|AT|Austria~\xC3\x96sterreich<\n|DE|Germany~Deutschland<\n|XX|Nowhere~Nirgends<\n|YY|Gone~Weg<\n");
        httpd = std::make_unique<tLocalServer>(server.path());
        ASSERT_GT(httpd->Port(), 0);
        WriteFile(atlas.filePath(QStringLiteral("countries.idx")), "|AT|Austria~\xC3\x96sterreich<\n");
        model.Configure(atlas.path(), httpd->Base(), false);
    }

    int AvailableIndex(const QString& code) const
    {
        return int(model.Available().shortNames.indexOf(code));
    }

    QTemporaryDir server;
    QTemporaryDir atlas;
    std::unique_ptr<tLocalServer> httpd;
    tAtlasDownloadModel model;
};

} // namespace

TEST_F(AtlasDownloadTest, IndexIsFetchedAndTheFormerOneKept)
{
    EXPECT_EQ(model.FormShow(), QString());
    EXPECT_EQ(model.Available().longNames, (QStringList{"Austria", "Germany", "Gone", "Nowhere"}));
    EXPECT_TRUE(QFile::exists(atlas.filePath(QStringLiteral("countries.idx.bak"))));
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("newcountries.idx"))));
    EXPECT_TRUE(model.Installed().shortNames.isEmpty());
}

TEST_F(AtlasDownloadTest, WithoutServerTheOldIndexIsListed)
{
    model.Configure(atlas.path(), QStringLiteral("http://127.0.0.1:1/"), false);
    EXPECT_EQ(model.FormShow(), QStringLiteral("laIndexFailed"));
    EXPECT_EQ(model.Available().shortNames, QStringList{"AT"});
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("newcountries.idx"))));
    // Not a web address at all: the same.
    model.Configure(atlas.path(), QStringLiteral("file:///etc/"), false);
    EXPECT_EQ(model.FormShow(), QStringLiteral("laIndexFailed"));
}

TEST_F(AtlasDownloadTest, DownloadInstallsTheCountryOnce)
{
    ASSERT_EQ(model.FormShow(), QString());
    EXPECT_EQ(model.SelectAvailable(-1), QStringLiteral("laChoose"));
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(model.SelectAvailable(AvailableIndex("DE")), QString());
        EXPECT_EQ(WaitForDownload(model), QString());
        EXPECT_EQ(model.Installed().shortNames, QStringList{"DE"});
    }
    const QDir dir(atlas.path());
    for (const char* f : {"places_de.db3", "regions_de.idx", "tz_de.idx", "tz_de2.idx"})
        EXPECT_TRUE(dir.exists(QString::fromLatin1(f))) << f;
    EXPECT_FALSE(dir.exists(QStringLiteral("de.zip")));
}

TEST_F(AtlasDownloadTest, FailureTable)
{
    ASSERT_EQ(model.FormShow(), QString());
    // Missing on the server: failed, nothing left behind.
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("YY")), QString());
    EXPECT_EQ(WaitForDownload(model), QStringLiteral("laFailed"));
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("yy.zip"))));
    // Not an archive: reported, the file stays.
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("XX")), QString());
    EXPECT_EQ(WaitForDownload(model), QStringLiteral("laZipFailed"));
    EXPECT_TRUE(QFile::exists(atlas.filePath(QStringLiteral("xx.zip"))));
    // The window closed during the download: failed, no archive left.
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("AT")), QString());
    model.FormHide();
    EXPECT_EQ(WaitForDownload(model), QStringLiteral("laFailed"));
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("at.zip"))));
    EXPECT_TRUE(model.Installed().shortNames.isEmpty());
}

// Installed read-only atlas plus a user's folder for downloads (not made yet):
// the download goes into the user's folder, made on first use, and is found
// there first; the installed countries stay listed.
TEST_F(AtlasDownloadTest, DownloadGoesToTheUsersFolderSearchedFirst)
{
    const QString installed = server.filePath(QStringLiteral("build"));
    QFile::remove(QDir(installed).filePath(QStringLiteral("places_de.db3")));
    const QString user = atlas.filePath(QStringLiteral("home/.local/share/ortolan/atlas"));
    const QString folders = user + QLatin1Char(':') + installed;
    model.Configure(folders, httpd->Base(), false);
    ASSERT_EQ(model.FormShow(), QString());
    EXPECT_TRUE(QFile::exists(QDir(user).filePath(QStringLiteral("countries.idx"))));
    EXPECT_EQ(model.Installed().shortNames, QStringList{"AT"});
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("DE")), QString());
    EXPECT_EQ(WaitForDownload(model), QString());
    EXPECT_EQ(model.Installed().shortNames, (QStringList{"AT", "DE"}));
    EXPECT_TRUE(QFile::exists(QDir(user).filePath(QStringLiteral("places_de.db3"))));
    EXPECT_FALSE(QFile::exists(QDir(installed).filePath(QStringLiteral("places_de.db3"))));

    // Each file from the first folder that holds it.
    EXPECT_EQ(AtlasFilePath(folders, QStringLiteral("tz_de.idx")), QDir(user).filePath(QStringLiteral("tz_de.idx")));
    EXPECT_EQ(AtlasFilePath(folders, QStringLiteral("places_at.db3")),
              QDir(installed).filePath(QStringLiteral("places_at.db3")));
    EXPECT_EQ(AtlasFilePath(folders, QStringLiteral("places_zz.db3")),
              QDir(user).filePath(QStringLiteral("places_zz.db3")));
    EXPECT_EQ(AtlasIanaVersion(folders), QStringLiteral("test"));
    EXPECT_EQ(AtlasIanaVersion(atlas.filePath(QStringLiteral("nothing"))), QString());
}

TEST(AtlasArchive, MembersLeavingTheFolderAndLinksAreRefused)
{
    QTemporaryDir dir;
    const QString zipFile = dir.filePath(QStringLiteral("evil.zip"));
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    ASSERT_NE(zip, nullptr);
    static const char data[] = "content";
    for (const char* name : {"places_zz.db3", "../evil.txt", "/tmp/absolute.txt", "a\\b.txt",
                             "sub/../../evil2.txt", "sub/ok.txt", "link"}) {
        zip_source_t* src = zip_source_buffer(zip, data, sizeof data - 1, 0);
        const zip_int64_t index = zip_file_add(zip, name, src, 0);
        ASSERT_GE(index, 0) << name;
        if (QByteArray(name) == "link")
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
    const QString target = dir.filePath(QStringLiteral("atlas"));
    QDir().mkpath(target);
    const tUnpackResult r = UnpackAtlasArchive(zipFile, target);
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.extracted, (QStringList{"places_zz.db3", "sub/ok.txt"}));
    EXPECT_EQ(r.refused, (QStringList{"../evil.txt", "/tmp/absolute.txt", "a\\b.txt", "sub/../../evil2.txt", "link"}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil2.txt"))));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/link")));
    EXPECT_FALSE(UnpackAtlasArchive(dir.filePath(QStringLiteral("missing.zip")), target).opened);
}
