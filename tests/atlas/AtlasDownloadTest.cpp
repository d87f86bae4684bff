// Country download against a real HTTP server on 127.0.0.1 that serves a
// country index and archives made by the atlas converter.
#include "atlas/AtlasArchive.h"
#include "atlas/AtlasCountries.h"
#include "atlas/AtlasLimits.h"
#include "atlas/AtlasLookup.h"
#include "atlas/ZoneRuleFile.h"
#include "atlas/AtlasDownloadModel.h"
#include "atlas/AtlasFolders.h"
#include "atlasconv/AtlasBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtEndian>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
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
    // Not a web address at all: no server is set, and the installed countries stay.
    model.Configure(atlas.path(), QStringLiteral("file:///etc/"), false);
    EXPECT_EQ(model.FormShow(), QStringLiteral("laNoServer"));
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
    // Not an archive: reported, and not left in the atlas folder either.
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("XX")), QString());
    EXPECT_EQ(WaitForDownload(model), QStringLiteral("laZipFailed"));
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("xx.zip"))));
    // The window closed during the download: failed, reported before the
    // window goes, no archive left.
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("AT")), QString());
    QStringList reported;
    QObject::connect(&model, &tAtlasDownloadModel::DownloadFinished, [&](const QString& k) { reported << k; });
    model.FormHide();
    // A download this small may have been installed already: then that is
    // what is reported (a stalled one is tested below).
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(model.Installed().shortNames.isEmpty(), reported.first() == QStringLiteral("laFailed"));
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("at.zip"))));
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

namespace {

// A server in the test's own thread for what python's http.server does not
// do: a body without end, or a few bytes and then silence.
class tHostileServer : public QObject {
public:
    enum class tMode { Endless, Stalled };
    explicit tHostileServer(tMode mode) : mode_(mode)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                sockets_.append(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    ++requests_;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
                    socket->write(QByteArray(16, 'z'));
                    if (mode_ == tMode::Endless)
                        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                            // Keep a little in flight, forever.
                            if (socket->bytesToWrite() < (1 << 20)) {
                                socket->write(QByteArray(1 << 20, 'z'));
                                sent_ += 1 << 20;
                            }
                        });
                });
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    int Requests() const { return requests_; }
    qint64 Sent() const { return sent_; }

private:
    tMode mode_;
    QTcpServer server_;
    QList<QTcpSocket*> sockets_;
    int requests_ = 0;
    qint64 sent_ = 0;
};

// Runs the event loop until done() holds, at most 20 s.
void WaitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
}

// A zip archive of (name, bytes) members; stored, not compressed, when asked.
QByteArray ZipOf(const QList<std::pair<QString, QByteArray>>& members, bool store = false)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.zip"));
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    for (const auto& [name, bytes] : members) {
        // libzip reads the buffer at zip_close; members outlives it.
        zip_source_t* src = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE);
        if (store)
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    zip_close(zip);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

// Archives a hostile server may send. Only the asked country's files are ever
// installed, all of them or none, and an archive that installed nothing is a
// failure.
TEST_F(AtlasDownloadTest, HostileArchivesInstallNothingFalse)
{
    const QString served = server.filePath(QStringLiteral("atlas/"));
    // A bomb: 2 KB of archive that unpacks to 40 MB.
    WriteFile(served + "bo.zip", ZipOf({{"places_bo.db3", QByteArray(40 << 20, '\0')}}));
    ASSERT_LT(QFileInfo(served + "bo.zip").size(), 200000);
    // Another country's files and the index, nothing of its own.
    WriteFile(served + "fo.zip", ZipOf({{"places_at.db3", "evil"}, {"countries.idx", "|EV|Evil~Böse<\n"},
                                        {"tz_at.idx", "evil"}, {"regions_at.idx", "evil"}}));
    // Its own files beside foreign ones, but no database a search could open:
    // a part of a country installs nothing (whole countries below).
    WriteFile(served + "mi.zip", ZipOf({{"places_mi.db3", "mixed db"}, {"tz_mi2.idx", "mixed zone"},
                                        {"places_at.db3", "evil"}, {"countries.idx", "evil"}}));
    // An archive with no member at all: the end record alone.
    WriteFile(served + "em.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    // A damaged member after a good one: the good one is not installed either.
    QByteArray damaged = ZipOf({{"places_da.db3", QByteArray(1000, 'g')}, {"tz_da.idx", QByteArray(1000, 'a')}}, true);
    const qsizetype data = damaged.indexOf(QByteArray(1000, 'a'));
    ASSERT_GT(data, 0);
    damaged[data + 500] = 'b';  // the stored CRC no longer matches
    WriteFile(served + "da.zip", damaged);
    WriteFile(served + "countries.idx",
              "|AT|Austria~\xC3\x96sterreich<\n|BO|Bomb~Bombe<\n|FO|Foreign~Fremd<\n|MI|Mixed~Gemischt<\n"
              "|EM|Empty~Leer<\n|DA|Damaged~Besch\xC3\xA4" "digt<\n");

    // AT is installed; its files and the index must survive everything below.
    WriteFile(atlas.filePath(QStringLiteral("places_at.db3")), "Austria's db");
    ASSERT_EQ(model.FormShow(), QString());
    const QByteArray index = ReadBytes(atlas.filePath(QStringLiteral("countries.idx")));

    const struct {
        const char* code;
        const char* key;
        QStringList installed;  // countries afterwards
    } cases[] = {
        {"BO", "laZipFailed", {"AT"}},
        {"FO", "laZipFailed", {"AT"}},
        {"EM", "laZipFailed", {"AT"}},
        {"DA", "laZipFailed", {"AT"}},
        {"MI", "laZipFailed", {"AT"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(model.SelectAvailable(AvailableIndex(c.code)), QString()) << c.code;
        EXPECT_EQ(WaitForDownload(model), QString::fromLatin1(c.key)) << c.code;
        QStringList installed = model.Installed().shortNames;
        installed.sort();
        EXPECT_EQ(installed, c.installed) << c.code;
        EXPECT_EQ(ReadBytes(atlas.filePath(QStringLiteral("places_at.db3"))), QByteArray("Austria's db")) << c.code;
        EXPECT_EQ(ReadBytes(atlas.filePath(QStringLiteral("countries.idx"))), index) << c.code;
        EXPECT_FALSE(QFile::exists(atlas.filePath(QString::fromLatin1(c.code).toLower() + ".zip"))) << c.code;
        // No temporary folder or file is left in the atlas folder.
        for (const QString& name : QDir(atlas.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << c.code << " " << name.toStdString();
    }
    const QDir dir(atlas.path());
    for (const char* absent : {"places_bo.db3", "places_da.db3", "tz_da.idx", "tz_at.idx", "regions_at.idx",
                               "places_mi.db3", "tz_mi2.idx"})
        EXPECT_FALSE(dir.exists(QString::fromLatin1(absent))) << absent;
}

// A member that states a small size and unpacks far more: the stated size
// passes the first check, the bytes really unpacked meet the bound. (The
// sizes in the local header and the central directory are rewritten; the
// CRC stays that of the real content, so only the size lies.)
TEST_F(AtlasDownloadTest, AMemberUnderstatingItsSizeInstallsNothing)
{
    const QString served = server.filePath(QStringLiteral("atlas/"));
    QByteArray zip = ZipOf({{"places_li.db3", QByteArray(40 << 20, '\0')}});
    const auto setSize = [&](const QByteArray& signature, int offset) {
        const qsizetype at = zip.indexOf(signature);
        ASSERT_GE(at, 0);
        ASSERT_EQ(qFromLittleEndian<quint32>(zip.constData() + at + offset), quint32(40 << 20));
        qToLittleEndian<quint32>(1024, zip.data() + at + offset);
    };
    setSize(QByteArray("PK\x03\x04", 4), 22);  // local header: uncompressed size
    setSize(QByteArray("PK\x01\x02", 4), 24);  // central directory: uncompressed size
    ASSERT_LT(zip.size(), 100000);
    WriteFile(served + "li.zip", zip);
    WriteFile(served + "countries.idx", "|AT|Austria~\xC3\x96sterreich<\n|LI|Lies~L\xC3\xBCgen<\n");
    WriteFile(atlas.filePath(QStringLiteral("places_at.db3")), "Austria's db");
    ASSERT_EQ(model.FormShow(), QString());

    ASSERT_EQ(model.SelectAvailable(AvailableIndex(QStringLiteral("LI"))), QString());
    EXPECT_EQ(WaitForDownload(model), QStringLiteral("laZipFailed"));
    EXPECT_EQ(model.Installed().shortNames, QStringList{"AT"});
    EXPECT_EQ(ReadBytes(atlas.filePath(QStringLiteral("places_at.db3"))), QByteArray("Austria's db"));
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("places_li.db3"))));
    for (const QString& name : QDir(atlas.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

// A full disk while the new files are unpacked (here: a limit of 1,024 bytes
// on every file the process writes): the installed country stays as it was
// and the install says it failed, instead of moving a cut-off file in.
TEST(AtlasArchive, AFullDiskLeavesTheInstalledCountry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString atlasDir = dir.filePath(QStringLiteral("atlas"));
    ASSERT_TRUE(QDir().mkpath(atlasDir));
    WriteFile(QDir(atlasDir).filePath(QStringLiteral("places_at.db3")), "Austria's db");
    // Small enough for the write buffer, so that only the final flush meets the limit.
    QByteArray update;
    while (update.size() < 8000)
        update += "Austria's new db, row " + QByteArray::number(update.size()) + "\n";
    const QString zipFile = dir.filePath(QStringLiteral("at.zip"));
    WriteFile(zipFile, ZipOf({{"places_at.db3", update}, {"tz_at.idx", "zone"}}));

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    rlimit limit = old;
    limit.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const tInstallResult r = InstallCountryArchive(zipFile, atlasDir, QStringLiteral("AT"));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_TRUE(r.opened);
    EXPECT_FALSE(r.failure.isEmpty());
    EXPECT_TRUE(r.installed.isEmpty()) << r.installed.join(' ').toStdString();
    EXPECT_EQ(ReadBytes(QDir(atlasDir).filePath(QStringLiteral("places_at.db3"))), QByteArray("Austria's db"));
    EXPECT_FALSE(QFile::exists(QDir(atlasDir).filePath(QStringLiteral("tz_at.idx"))));
    EXPECT_EQ(QDir(atlasDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"places_at.db3"});
    // It was the unpacking that failed: the check of a whole country (which
    // this made-up archive does not pass) comes only after every file is out.
    EXPECT_TRUE(r.failure.startsWith(QStringLiteral("damaged member"))) << r.failure.toStdString();
    // With room again the files unpack, and the check of the country refuses them.
    const tInstallResult again = InstallCountryArchive(zipFile, atlasDir, QStringLiteral("AT"));
    EXPECT_EQ(again.failure, QStringLiteral("no places database of country AT"));
    EXPECT_EQ(ReadBytes(QDir(atlasDir).filePath(QStringLiteral("places_at.db3"))), QByteArray("Austria's db"));
}

TEST(AtlasArchive, OnlyTheCountrysOwnFileNames)
{
    const struct {
        const char* code;
        const char* name;
        bool own;
    } cases[] = {
        {"DE", "places_de.db3", true},  {"de", "regions_de.idx", true}, {"DE", "tz_de.idx", true},
        {"DE", "tz_de2.idx", true},     {"US", "tz_us_CA.idx", true},   {"US", "tz_us_AZ2.idx", true},
        {"DE", "places_at.db3", false}, {"DE", "countries.idx", false}, {"DE", "tz_at.idx", false},
        {"DE", "sub/places_de.db3", false}, {"DE", "../places_de.db3", false}, {"DE", "places_de.db3/", false},
        {"DE", "PLACES_DE.DB3", false}, {"DE", "tz_de_../x.idx", false}, {"DE", "tz_dex.idx", false},
        {"D/", "places_d/.db3", false}, {"", "places_.db3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCountryFileName(QString::fromLatin1(c.code), QString::fromLatin1(c.name)), c.own) << c.name;
}

// A body without end stops at the bound, for the archive on the worker and
// for the index on the window's thread; nothing is left or installed.
TEST_F(AtlasDownloadTest, EndlessBodiesStopAtTheirBound)
{
    ASSERT_EQ(model.FormShow(), QString());
    const QByteArray index = ReadBytes(atlas.filePath(QStringLiteral("countries.idx")));
    tHostileServer endless(tHostileServer::tMode::Endless);
    model.Configure(atlas.path(), endless.Base(), false);
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("DE")), QString());
    EXPECT_EQ(WaitForDownload(model), QStringLiteral("laFailed"));
    EXPECT_EQ(endless.Requests(), 1);
    // Reading stopped near the bound (64 MB), not at the test's end.
    EXPECT_LT(endless.Sent(), 100LL << 20);
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("de.zip"))));
    EXPECT_TRUE(model.Installed().shortNames.isEmpty());

    EXPECT_EQ(model.FormShow(), QStringLiteral("laIndexFailed"));
    EXPECT_LT(endless.Sent(), 100LL << 20);
    EXPECT_EQ(ReadBytes(atlas.filePath(QStringLiteral("countries.idx"))), index);
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("newcountries.idx"))));
}

// A server that stops sending: closing the window ends the download at once
// and reports it while the window is still there; ending the program does too.
TEST_F(AtlasDownloadTest, AStalledDownloadEndsWhenTheWindowOrProgramCloses)
{
    ASSERT_EQ(model.FormShow(), QString());
    tHostileServer stalled(tHostileServer::tMode::Stalled);
    model.Configure(atlas.path(), stalled.Base(), false);
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("DE")), QString());
    // Let the request reach the server.
    WaitUntil([&] { return stalled.Requests() == 1; });
    ASSERT_EQ(stalled.Requests(), 1);
    QStringList reported;
    QObject::connect(&model, &tAtlasDownloadModel::DownloadFinished, [&](const QString& k) { reported << k; });
    model.FormHide();
    EXPECT_EQ(reported, QStringList{"laFailed"});
    EXPECT_FALSE(model.Downloading());
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("de.zip"))));

    // The program ends during a stalled download: the model goes at once.
    auto other = std::make_unique<tAtlasDownloadModel>();
    other->Configure(atlas.path(), httpd->Base(), false);
    ASSERT_EQ(other->FormShow(), QString());
    other->Configure(atlas.path(), stalled.Base(), false);
    ASSERT_EQ(other->SelectAvailable(int(other->Available().shortNames.indexOf("AT"))), QString());
    WaitUntil([&] { return stalled.Requests() == 2; });
    ASSERT_EQ(stalled.Requests(), 2);
    other.reset();
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("at.zip"))));
}

namespace {

// Answers every request with one fixed reply, headers included, on 127.0.0.1.
class tRawReplyServer : public QObject {
public:
    explicit tRawReplyServer(QByteArray reply) : reply_(std::move(reply))
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write(reply_);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

private:
    QByteArray reply_;
    QTcpServer server_;
};

QByteArray Reply(const QByteArray& body, const QByteArray& extraHeaders = {})
{
    return "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"
           + extraHeaders + "\r\n" + body;
}

// A gzip stream of `size` zero bytes, made by the system's gzip.
QByteArray GzipOfZeros(qint64 size)
{
    QProcess gzip;
    gzip.start(QStringLiteral("sh"), {"-c", QStringLiteral("head -c %1 /dev/zero | gzip -9").arg(size)});
    gzip.waitForFinished(60000);
    return gzip.readAllStandardOutput();
}

// A zip archive of members; the names in links are symbolic links to their bytes.
QByteArray ZipWithLinks(const QList<std::pair<QString, QByteArray>>& members, const QStringList& links)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.zip"));
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    for (const auto& [name, bytes] : members) {
        zip_source_t* src = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE);
        if (links.contains(name))
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    zip_close(zip);
    return ReadBytes(file);
}

} // namespace

// What an update server sends as the country index is checked before it
// replaces anything: neither the index nor its backup is lost to an error
// page, and a compressed reply is never inflated past the bound.
TEST_F(AtlasDownloadTest, AnAnswerThatIsNoCountryIndexReplacesNothing)
{
    ASSERT_EQ(model.FormShow(), QString());
    const QByteArray index = ReadBytes(atlas.filePath(QStringLiteral("countries.idx")));
    const QByteArray backup = ReadBytes(atlas.filePath(QStringLiteral("countries.idx.bak")));
    ASSERT_TRUE(index.contains("|DE|Germany~Deutschland<"));
    ASSERT_EQ(backup, QByteArray("|AT|Austria~\xC3\x96sterreich<\n"));
    const QByteArray bomb = GzipOfZeros(200LL << 20);
    ASSERT_LT(bomb.size(), 1 << 20);
    const struct {
        const char* what;
        QByteArray reply;
    } cases[] = {
        {"an HTML page", Reply("<!DOCTYPE html>\n<html><body><h1>Welcome</h1></body></html>\n",
                               "Content-Type: text/html\r\n")},
        {"an empty body", Reply({})},
        {"index lines after a page", Reply("<html>\n|DE|Germany~Deutschland<\n")},
        {"bytes that are no UTF-8", Reply("|DE|Germany~Deutschl\xE4nd<\n")},
        {"a line without its names", Reply("|DE|\n")},
        {"too many countries", Reply(QByteArray("|ZZ|Zed~Zett<\n").repeated(kMaxCountryIndexLines + 1))},
        {"a gzip bomb", Reply(bomb, "Content-Encoding: gzip\r\n")},
    };
    for (const auto& c : cases) {
        tRawReplyServer hostile(c.reply);
        model.Configure(atlas.path(), hostile.Base(), false);
        EXPECT_EQ(model.FormShow(), QStringLiteral("laIndexFailed")) << c.what;
        EXPECT_EQ(ReadBytes(atlas.filePath(QStringLiteral("countries.idx"))), index) << c.what;
        EXPECT_EQ(ReadBytes(atlas.filePath(QStringLiteral("countries.idx.bak"))), backup) << c.what;
        EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("newcountries.idx")))) << c.what;
        EXPECT_EQ(model.Available().longNames, (QStringList{"Austria", "Germany", "Gone", "Nowhere"})) << c.what;
    }
    EXPECT_TRUE(IsCountryIndex("\xEF\xBB\xBF|AT|Austria~\xC3\x96sterreich<\r\n\r\n|US|United States~Vereinigte Staaten<\r\n"));

    // The same bomb sent as a country's archive ends at once as bytes that
    // are no archive, not at the stall timer, and leaves nothing behind.
    tRawReplyServer bombing(Reply(bomb, "Content-Encoding: gzip\r\n"));
    model.Configure(atlas.path(), bombing.Base(), false);
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("DE")), QString());
    EXPECT_EQ(WaitForDownload(model), QStringLiteral("laZipFailed"));
    EXPECT_TRUE(model.Installed().shortNames.isEmpty());
    EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("de.zip"))));
}

// An archive must hold the whole country as regular files within the
// bounds; a part of one is refused, and the installed country stays as it was.
TEST_F(AtlasDownloadTest, OnlyAWholeCountryIsInstalled)
{
    const QDir built(server.filePath(QStringLiteral("build")));
    QList<std::pair<QString, QByteArray>> whole;
    for (const char* f : {"places_de.db3", "regions_de.idx", "tz_de.idx", "tz_de2.idx"})
        whole.append({QString::fromLatin1(f), ReadBytes(built.filePath(QString::fromLatin1(f)))});
    const auto without = [&](const QString& name) {
        auto members = whole;
        members.removeIf([&](const auto& m) { return m.first == name; });
        return members;
    };
    const auto replaced = [&](const QString& name, const QByteArray& bytes) {
        auto members = without(name);
        members.append({name, bytes});
        return members;
    };
    // Bytes that do not pack: they make the archive large enough that its
    // unpacking bound (a multiple of its size) is no obstacle, so that only
    // the bound of each file can stop an oversized one.
    QByteArray noise(400 << 10, '\0');
    for (char& c : noise)
        c = char(QRandomGenerator::global()->generate());
    const auto padded = [&](QList<std::pair<QString, QByteArray>> members) {
        members.append({QStringLiteral("notes.bin"), noise});
        return members;
    };
    // Real DE is installed first: every failure below must leave it whole.
    ASSERT_EQ(model.FormShow(), QString());
    ASSERT_EQ(model.SelectAvailable(AvailableIndex("DE")), QString());
    ASSERT_EQ(WaitForDownload(model), QString());
    QMap<QString, QByteArray> installed;
    for (const auto& [name, bytes] : whole)
        installed[name] = ReadBytes(atlas.filePath(name));

    const QString served = server.filePath(QStringLiteral("atlas/de.zip"));
    const QByteArray archive = ReadBytes(served);
    const struct {
        const char* what;
        QByteArray zip;
        const char* key;
    } cases[] = {
        {"only the places database", ZipOf({whole[0]}), "laZipFailed"},
        {"only the zone files", ZipOf({whole[2], whole[3]}), "laZipFailed"},
        {"no regions file", ZipOf(without("regions_de.idx")), "laZipFailed"},
        {"a zone file a place needs is missing", ZipOf(without("tz_de2.idx")), "laZipFailed"},
        {"a zone file is a symbolic link", ZipWithLinks(whole, {"tz_de2.idx"}), "laZipFailed"},
        {"the database is a symbolic link", ZipWithLinks(whole, {"places_de.db3"}), "laZipFailed"},
        {"a zone file that cannot be read", ZipOf(replaced("tz_de.idx", "<html>")), "laZipFailed"},
        {"a database that is none", ZipOf(replaced("places_de.db3", QByteArray(4096, 'x'))), "laZipFailed"},
        // 3 MB of one line pack into a few kilobytes, well within the download bounds.
        {"an oversized regions file", ZipOf(padded(replaced("regions_de.idx", QByteArray(3 << 20, 'r')))),
         "laZipFailed"},
        {"an oversized zone file", ZipOf(padded(replaced("tz_de.idx", QByteArray(5 << 20, ' ')))), "laZipFailed"},
        {"the whole country among foreign files",
         ZipOf(QList<std::pair<QString, QByteArray>>{{"countries.idx", "evil"}, {"places_at.db3", "evil"}} + whole), ""},
    };
    for (const auto& c : cases) {
        WriteFile(served, c.zip);
        ASSERT_LT(QFileInfo(served).size(), kMaxCountryArchiveBytes) << c.what;
        ASSERT_EQ(model.SelectAvailable(AvailableIndex("DE")), QString()) << c.what;
        EXPECT_EQ(WaitForDownload(model), QString::fromLatin1(c.key)) << c.what;
        EXPECT_EQ(model.Installed().shortNames, QStringList{"DE"}) << c.what;
        for (auto it = installed.cbegin(); it != installed.cend(); ++it)
            EXPECT_EQ(ReadBytes(atlas.filePath(it.key())), it.value()) << c.what << " " << it.key().toStdString();
        EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("places_at.db3")))) << c.what;
        EXPECT_FALSE(QFile::exists(atlas.filePath(QStringLiteral("de.zip")))) << c.what;
        for (const QString& name : QDir(atlas.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << c.what << " " << name.toStdString();
    }
    WriteFile(served, archive);
}

// The installed files are read through the bounded reader: a regions or
// zone file that is a FIFO or oversized ends at once, as a missing one.
TEST(AtlasFiles, InstalledFilesThatAreNoSmallRegularFilesReadAsMissing)
{
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("regions_de.idx"))).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tz_de.idx"))).constData(), 0600), 0);
    WriteFile(dir.filePath(QStringLiteral("regions_at.idx")), QByteArray(kMaxRegionsFileBytes + 1, '\n'));
    WriteFile(dir.filePath(QStringLiteral("tz_at.idx")), QByteArray(kMaxZoneFileBytes + 1, ' '));
    WriteFile(dir.filePath(QStringLiteral("regions_ch.idx")), "Zurich\nBern\n");
    for (const char* code : {"DE", "AT"}) {
        bool noRegions = false;
        EXPECT_TRUE(ReadRegions(dir.path(), QString::fromLatin1(code), noRegions).isEmpty()) << code;
        EXPECT_TRUE(noRegions) << code;
        EXPECT_THROW(ReadZoneRuleFile(dir.filePath(QStringLiteral("tz_%1.idx").arg(QString::fromLatin1(code).toLower()))),
                     tZoneFileError)
            << code;
    }
    bool noRegions = true;
    EXPECT_EQ(ReadRegions(dir.path(), QStringLiteral("CH"), noRegions), (QStringList{"Zurich", "Bern"}));
    EXPECT_FALSE(noRegions);
}
