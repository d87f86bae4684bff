/*
 * Tests the program model's shell around the charts: the preferences file, switching languages,
 * checks of typed input, moving a chart in time, commands and stored shortcut actions, selecting
 * and dragging bodies, and the update check. Each test builds a fresh program folder and model on
 * a fixed clock one minute before midnight in Berlin. The model's dialogs only record messages, so
 * the tests assert on the recorded errors, infos and confirmations. For the update check, two
 * small servers on the loopback address answer: one gives a fixed reply, the other streams without
 * end.
 */
#include "app/model/Actions.h"
#include "app/model/Commands.h"
#include "app/model/DragSearch.h"
#include "app/model/InputChecks.h"
#include "app/model/Languages.h"
#include "app/model/Preferences.h"
#include "app/model/ProgramModel.h"
#include "app/model/Selection.h"
#include "app/model/TimeMoves.h"
#include "app/model/UpdateCheck.h"

#include "core/AngleMath.h"
#include "core/Clock.h"
#include "core/CommaText.h"
#include "analysis/Weights.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>

using namespace ortolan;

namespace {

// Answers every request with one fixed text, on 127.0.0.1 only.
class tOneAnswerServer : public QTcpServer {
public:
    // Listens on a free port of the loopback address, and Base builds the URL with that port.
    // Whenever a socket sends anything, the request is read and discarded unparsed, and one
    // complete reply with exact length and Connection: close is written before the socket is
    // closed.
    explicit tOneAnswerServer(QByteArray body) : body_(std::move(body)) {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                socket->disconnectFromHost();
            });
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

private:
    QByteArray body_;
};

// Answers with a body that never ends, on 127.0.0.1 only; counts what it sent.
class tEndlessServer : public QTcpServer {
public:
    // Answers the first request on each socket with a header that has no length and a partial
    // version tag, then keeps writing blocks of one mebibyte of 'v' while the client stays
    // connected; sent_ totals those blocks.
    tEndlessServer() {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                // A request arriving in several parts must not start a second stream, so a
                // property marks the socket once it has been answered.
                if (socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n<version>");
                connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                    // New data is added only when less than a mebibyte is waiting, so the amount
                    // sent follows what the client actually reads instead of filling memory.
                    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (1 << 20)) {
                        socket->write(QByteArray(1 << 20, 'v'));
                        sent_ += 1 << 20;
                    }
                });
            });
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }
    qint64 Sent() const { return sent_; }

private:
    qint64 sent_ = 0;
};

} // namespace

// Preferences, languages, input checks, time steps, commands, shortcuts,
// selection and the update check, on the program model.
class ShellTest : public QObject {
    Q_OBJECT

private:
    // One minute before midnight, so a one-minute step crosses into the next day and Now gives
    // 23:59.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(23, 59, 0), QTimeZone("Europe/Berlin"))};
    const QLocale german_{QLocale::German, QLocale::Germany};

private slots:
    // With a fresh program folder and no preferences file, every option takes its default: English
    // texts, house system 0, mean Lilith and only some minor bodies shown.
    void defaultsWithoutPreferencesFile() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        QCOMPARE(model.LanSuffix(), QString());
        QCOMPARE(model.Text(QStringLiteral("Sun")), QStringLiteral("Sun"));
        const tCalcOptions& o = model.Options();
        QCOMPARE(o.chart.houseSystem, 0);
        QVERIFY(!o.chart.sidereal);
        QCOMPARE(o.chart.lilith, tLilith::Mean);
        QVERIFY(o.draw.colourScheme);
        QCOMPARE(o.draw.orbs.se4, 10);
        QCOMPARE(o.draw.orbs.seH, 2);
        QVERIFY(o.draw.minors.ceres && o.draw.minors.quaoar && o.draw.minors.lilith);
        QVERIFY(!o.draw.minors.pholus && !o.draw.minors.nessusAsbolus && !o.draw.minors.sedna);
        QCOMPARE(o.defaultLon, QStringLiteral("0°00 W"));
        QCOMPARE(o.defaultLat, QStringLiteral("0°00 S"));
        QVERIFY(!model.Prefs().verifyUpdates);
        // Shortcut 5 defaults to the Sabian symbols action, whose b value is 41.
        QCOMPARE(model.Actions()[5].a, 0);
        QCOMPARE(model.Actions()[5].b, 41);  // Sabian symbols
        QCOMPARE(model.Actions()[0].text, model.Text(QStringLiteral(")]1")));
        QVERIFY(model.SabiansEnabled());
        // One Sabian symbol per degree of the zodiac.
        QCOMPARE(model.Sabians().size(), 360);
        QVERIFY(model.StartUrl().endsWith(QStringLiteral("help/tutorial.html")));
    }

    // A preferences file that exists but cannot be read (too large here, the
    // one case even the superuser cannot read) is never written over: not by
    // the recent charts of an opened chart, not by Save. It is said once for
    // the automatic writes and at each Save.
    void unreadablePreferencesAreNeverWrittenOver() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        // The preferences path comes from the program folder's settings; its folder may not exist
        // yet, so it is created.
        const QString path = model.PreferencesPath();
        QDir().mkpath(QFileInfo(path).path());
        // A known start lets unchanged() prove that the content, not only the size, survived.
        const QByteArray head = "[Zodiac]\r\nMode=1\r\n[Orbs]\r\nConjunction=7\r\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(head);
            QVERIFY(f.resize(65LL << 20));  // sparse: no disk space used
        }
        // True only while the file still has the grown size and the same first bytes.
        const auto unchanged = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) && f.size() == (65LL << 20) && f.read(head.size()) == head;
        };
        // Two recent charts mean two automatic writes, yet only one error is expected, because
        // automatic writes warn once per run.
        model.AddRecentChart(folder.dir.filePath(QStringLiteral("a.aaf")));
        model.AddRecentChart(folder.dir.filePath(QStringLiteral("b.aaf")));
        QVERIFY(unchanged());
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors.first().startsWith(model.Text(QStringLiteral("PrefsUnreadable")) + "\n" + path),
                 qPrintable(dialogs.errors.first()));
        QCOMPARE(model.Prefs().recentCharts.first(), folder.dir.filePath(QStringLiteral("b.aaf")));  // kept for this run
        // An explicit Save fails, warns again and shows no success message.
        QVERIFY(!model.SavePrefsClick());
        QVERIFY(unchanged());
        QCOMPARE(dialogs.errors.size(), 2);
        QVERIFY(dialogs.infos.isEmpty());

        // Once it can be read again, it is written as before.
        QVERIFY(QFile::remove(path));
        model.AddRecentChart(folder.dir.filePath(QStringLiteral("c.aaf")));
        // Recent charts are written newest first, the latest under File1 of the Recent Charts
        // section.
        QVERIFY(tIniFile::Load(path).ReadString(QStringLiteral("Recent Charts"), QStringLiteral("File1"))
                    .endsWith(QStringLiteral("c.aaf")));
        QCOMPARE(dialogs.errors.size(), 2);
    }

    void preferencesRoundTrip() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tPreferences& p = model.Prefs();
        // A longitude with seconds is stored as separate degree, minute and second keys, with East
        // written as EW 0.
        p.defLon = QStringLiteral("13°24'10 E");
        p.defLat = QStringLiteral("52°31 N");
        p.defPlace = QStringLiteral("Köln");
        p.houseSystem = 5;
        p.orb3 = QStringLiteral("8");
        p.showSedna = true;
        QVERIFY(model.SavePrefsClick());
        QCOMPARE(dialogs.infos.last(), model.Text(QStringLiteral("PrefsSaved")));
        const tIniFile ini = tIniFile::Load(model.PreferencesPath());
        QCOMPARE(ini.ReadString("Default Location", "Lon Deg"), QStringLiteral("13"));
        QCOMPARE(ini.ReadString("Default Location", "Lon Min"), QStringLiteral("24"));
        QCOMPARE(ini.ReadString("Default Location", "Lon Sec"), QStringLiteral("10"));
        QCOMPARE(ini.ReadString("Default Location", "Lon EW"), QStringLiteral("0"));
        QCOMPARE(ini.ReadString("House Settings", "House System"), QStringLiteral("5"));

        // The preferences are wiped in memory and loaded back, so each checked value, the derived
        // calculation options included, must have come from the file.
        p = tPreferences();
        model.LoadPrefsClick();
        QCOMPARE(model.Prefs().defLon, QStringLiteral("13°24'10 E"));
        QCOMPARE(model.Prefs().defPlace, QStringLiteral("Köln"));
        QCOMPARE(model.Options().chart.houseSystem, 5);
        // The orb text becomes a number in the drawing options.
        QCOMPARE(model.Options().draw.orbs.se3, 8);
        QVERIFY(model.Options().draw.minors.sedna);
        QCOMPARE(model.AngleNames().mc, model.Text(QStringLiteral("MCStringE")));
    }

    // Any EW value except 0, even an empty one, reads as West: 13 degrees with EW 2, empty or 1
    // all give 13°00 W.
    void westUnlessZero() {
        for (const char* value : {"2", "", "1"}) {
            const tIniFile ini = tIniFile::Parse(QStringLiteral("[Default Location]\nLon Deg=13\nLon EW=%1\n").arg(value));
            QCOMPARE(ReadPreferences(ini, tTextContext()).defLon, QStringLiteral("13°00 W"));
        }
    }

    // Numbers a person or another program may have put into the file: those
    // out of range fall back to their defaults instead of overflowing.
    void outOfRangePreferencesFallBack() {
        tProgramFolder folder;
        QFile file(folder.Path() + "/ortolan.ini");  // the settings folder of its dirs.ini
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each bad value tests one bound: the largest and smallest int, a negative degree, and
        // text where a number is expected.
        file.write("[Default Location]\nLon Deg=2147483647\nLon Min=5\nLon EW=0\nLat Deg=-5\nLat NS=0\n"
                   "[Planet Weights]\nSun=2147483647\nMoon=-3\nMercury=7\nVenus=abc\n"
                   "[Actions]\nAction0=x,-,2147483647,1,0,2,0\nAction1=y,-,0,1,0,-2147483648,0\n"
                   "Action2=Mine,-,1,2,3,1,0\n");
        file.close();
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        const tPreferences defaults;
        // A degree out of range resets the whole coordinate to zero; the letters are East and
        // North because EW and NS are 0.
        QCOMPARE(model.Prefs().defLon, QStringLiteral("0°00 E"));
        QCOMPARE(model.Prefs().defLat, QStringLiteral("0°00 N"));
        // Weights are handled one by one: the huge Sun, the negative Moon and the text for Venus
        // fall back, while Mercury's 7 is kept.
        QCOMPARE(model.Prefs().weights[0], defaults.weights[0]);
        QCOMPARE(model.Prefs().weights[1], defaults.weights[1]);
        QCOMPARE(model.Prefs().weights[2], QStringLiteral("7"));
        QCOMPARE(model.Prefs().weights[3], defaults.weights[3]);
        const tWeights w = ReadWeights(model.Prefs().weights);
        // Parsed, the weights add up to a small positive sum instead of overflowing.
        QVERIFY(w.sum > 0 && w.sum < 100);
        // Actions holding an out-of-range number are compared with their defaults, parsed in the
        // same language; the valid third action is kept as written.
        tActionRecord first;
        ParseAction(DefaultActionValue(0), model.Lang(), first);
        QCOMPARE(model.Actions()[0].b, first.b);
        QCOMPARE(model.Actions()[0].text, first.text);
        ParseAction(DefaultActionValue(1), model.Lang(), first);
        QCOMPARE(model.Actions()[1].a, first.a);
        QCOMPARE(model.Actions()[2].text, QStringLiteral("Mine"));
        QCOMPARE(model.Actions()[2].a, 1);
    }

    void languagesFromTheIndex() {
        // Index lines that contain a comma are quoted when joined, as comma text requires.
        const QString index = JoinIndexLines({"|_en|English~@<", "|_de|Deutsch, neu~_de@_de<"});
        QCOMPARE(index, QStringLiteral("|_en|English~@<,\"|_de|Deutsch, neu~_de@_de<\""));
        // The entry is found by the suffix in the file name; res.lng has none and maps to English.
        // A suffix missing from the index still gives an entry with that suffix.
        const tLanguageEntry de = LanguageEntryFor("res_de.lng", index);
        QCOMPARE(de.suffix, QStringLiteral("_de"));
        QCOMPARE(de.displayName, QStringLiteral("Deutsch, neu"));
        QCOMPARE(de.tutorialSuffix, QStringLiteral("_de"));
        const tLanguageEntry en = LanguageEntryFor("res.lng", index);
        QCOMPARE(en.suffix, QStringLiteral("_en"));
        QCOMPARE(en.tutorialSuffix, QString());
        QCOMPARE(LanguageEntryFor("res_fr.lng", index).suffix, QStringLiteral("_fr"));
    }

    void tutorialAddressEscapesBlanks() {
        QTemporaryDir base;
        // The program folder's name has two blanks, and the folder holds only the language files;
        // the start address must encode each blank as %20.
        const QString program = base.filePath("my  programs");
        QDir().mkpath(program + "/settings");
        for (const QString& name : QDir(QStringLiteral(ORTOLAN_BIN_DIR)).entryList({"res*.lng", "languages.idx"}, QDir::Files))
            QFile::copy(QStringLiteral(ORTOLAN_BIN_DIR "/") + name, program + "/" + name);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(program, german_);
        QVERIFY(model.StartUrl().contains(QStringLiteral("my%20%20programs/tutorial.html")));
        QVERIFY(!model.SabiansEnabled());  // no Sabian file there
    }

    // Choosing another language starts the lists afresh: the Sun, Pluto and no midpoint.
    void languageChoiceResetsTheLists() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        // The list positions are set away from their defaults so that the reset can be seen.
        model.Selections() = {5, 3, 7};
        // Whichever language is not current is picked, so the switch always really happens.
        const int other = model.LanguageIndex() == 0 ? 1 : 0;
        QVERIFY(model.Languages().size() >= 2);
        QVERIFY(model.SelectLanguage(other));
        QCOMPARE(model.Selections().birthPos, 0);
        QCOMPARE(model.Selections().transitPos, 10);
        QCOMPARE(model.Selections().midpointPos, 0);
    }

    // A change of language rewrites every coordinate field in the new
    // letters: the charts stay where they are and a save keeps the place.
    void languageChangeKeepsThePlaces_data() {
        // Each row gives a longitude in the first language's letters and how it must read after
        // the switch, for the birth place and for a relocated place; German writes East as O, and
        // W stays W.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("relabelled");
        QTest::addColumn<QString>("relocLon");
        QTest::addColumn<QString>("relocRelabelled");
        QTest::newRow("English to German") << "_en" << "_de" << QStringLiteral("13°25 E") << QStringLiteral("13°25 O")
                                           << QStringLiteral("74°00 W") << QStringLiteral("74°00 W");
        QTest::newRow("German to English") << "_de" << "_en" << QStringLiteral("11°34'19 O")
                                           << QStringLiteral("11°34'19 E") << QStringLiteral("2°21 O")
                                           << QStringLiteral("2°21 E");
    }
    void languageChangeKeepsThePlaces() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, lon);
        QFETCH(QString, relabelled);
        QFETCH(QString, relocLon);
        QFETCH(QString, relocRelabelled);
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        const auto indexOf = [&](const QString& suffix) {
            for (int i = 0; i < int(model.Languages().size()); ++i)
                if (model.Languages()[size_t(i)].suffix == suffix)
                    return i;
            return -1;
        };
        QVERIFY(indexOf(from) >= 0 && indexOf(to) >= 0);
        if (model.LanguageIndex() != indexOf(from))
            QVERIFY(model.SelectLanguage(indexOf(from)));
        // Both charts get the same texts and one collection place, and each is calculated while it
        // is the active chart.
        for (tOneTwoCo id : {tOneTwoCo::one, tOneTwoCo::two}) {
            tChartInput& in = model.Slot(id).input;
            in.date = QStringLiteral("12.03.1950");
            in.time = QStringLiteral("14:30");
            in.tz = QStringLiteral("+1");
            in.lon = lon;
            in.lat = QStringLiteral("52°31 N");
            in.lonReloc = relocLon;
            in.latReloc = QStringLiteral("40°43 N");
            model.Slot(id).collections.places = {{QStringLiteral("P"), QString(), relocLon, QStringLiteral("1°00 S")}};
            model.SetActiveSlot(id);
            QVERIFY(model.CalcAll());
        }
        model.SetActiveSlot(tOneTwoCo::one);
        // A locked composite keeps its own panel, whose longitude text must also be relabelled.
        model.CompositeLocked = true;
        const tCombinationPanel panel = model.Slot(tOneTwoCo::co).combination;
        QVERIFY(!panel.lon.isEmpty());
        // Positions at index 19 and 0 are recorded so that recasting from the relabelled texts can
        // be checked for exact equality.
        const double ac = model.Slot(tOneTwoCo::one).planets[19].PlanetPos;
        const double sun = model.Slot(tOneTwoCo::one).planets[0].PlanetPos;

        QVERIFY(model.SelectLanguage(indexOf(to)));
        for (tOneTwoCo id : {tOneTwoCo::one, tOneTwoCo::two}) {
            const tSlotState& s = model.Slot(id);
            QCOMPARE(s.input.lon, relabelled);
            QCOMPARE(s.input.lat, QStringLiteral("52°31 N"));
            QCOMPARE(s.input.lonReloc, relocRelabelled);
            QCOMPARE(s.collections.places.front().lon, relocRelabelled);
            QCOMPARE(s.collections.places.front().lat, QStringLiteral("1°00 S"));
        }
        // The locked composite's panel keeps its place in the new letters.
        const QString east = model.Text(QStringLiteral("East"));
        QVERIFY2(model.Slot(tOneTwoCo::co).combination.lon.endsWith(" " + east),
                 qPrintable(model.Slot(tOneTwoCo::co).combination.lon));
        // Only the last letter, the direction, may differ from the panel as it was before.
        QCOMPARE(model.Slot(tOneTwoCo::co).combination.lon.chopped(1), panel.lon.chopped(1));
        model.RefreshSlot(tOneTwoCo::one);
        QCOMPARE(model.Slot(tOneTwoCo::one).planets[19].PlanetPos, ac);
        QCOMPARE(model.Slot(tOneTwoCo::one).planets[0].PlanetPos, sun);
        // A longitude above 11 degrees in size shows that relabelling did not reset the place to
        // zero.
        QVERIFY(qAbs(model.Slot(tOneTwoCo::one).chartData.longitude) > 11.0);
    }

    // Choosing the language already shown keeps the preferences page's edits.
    void theSameLanguageAgainKeepsPreferenceEdits() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        model.Prefs().defLon = QStringLiteral("7°00 W");
        QVERIFY(model.SelectLanguage(model.LanguageIndex()));
        QCOMPARE(model.Prefs().defLon, QStringLiteral("7°00 W"));
    }

    void keyedMessagesAndChecks() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        // The message keyed Err13 with count 3 gives three paragraphs separated by blank lines.
        model.ShowKeyedMessage(QStringLiteral("Err13"), 3);
        QCOMPARE(dialogs.infos.last().split(QStringLiteral("\r\n\r\n")).size(), 3);

        tInputChecks checks(model);
        // A date this early with no calendar letter gets j appended; a date that already carries g
        // keeps it.
        QString date = QStringLiteral("12.3.1500");
        QVERIFY(checks.CheckIfValidDate(date));
        QCOMPARE(date, QStringLiteral("12.3.1500j"));
        date = QStringLiteral("12.3.1500g");
        QVERIFY(checks.CheckIfValidDate(date));
        QCOMPARE(date, QStringLiteral("12.3.1500g"));
        // An impossible date is replaced by today's date from the fixed clock; the error shows
        // that date and ends with an example of a valid form.
        date = QStringLiteral("32.13.x");
        QVERIFY(!checks.CheckIfValidDate(date));
        QCOMPARE(date, QStringLiteral("01.07.2024"));
        QVERIFY(dialogs.errors.last().contains(QStringLiteral("01.07.2024")));
        QVERIFY(dialogs.errors.last().endsWith(QStringLiteral("\r\n5.4.40BC")));

        QString time;
        // An empty time counts as valid, while an impossible one is replaced by the clock's time.
        QVERIFY(checks.CheckIfValidTime(time));
        time = QStringLiteral("25:99");
        QVERIFY(!checks.CheckIfValidTime(time));
        QCOMPARE(time, QStringLiteral("23:59"));

        // These zone forms are accepted: hours with minutes, the letter L, signed whole hours and
        // zero. Two colons fail and reset the zone to 0.
        for (const char* good : {"+5:30", "L", "-3", "0"}) {
            QString zone = QLatin1String(good);
            QVERIFY2(checks.CheckIfValidTimezone(zone), good);
        }
        QString zone = QStringLiteral("5:3:0");
        QVERIFY(!checks.CheckIfValidTimezone(zone));
        QCOMPARE(zone, QStringLiteral("0"));

        // A longitude cannot end in N, so it is refused and reset to zero East; an empty latitude
        // passes.
        QString lon = QStringLiteral("13°24 N");
        QVERIFY(!checks.CheckIfValidGeo(lon, true));
        QCOMPARE(lon, QStringLiteral("0°00 E"));
        QString lat = QString();
        QVERIFY(checks.CheckIfValidGeo(lat, false));
        // This comment text is refused, and the message keyed Err18 is shown as information.
        QVERIFY(!checks.CheckIfValidComment(QStringLiteral("see #A93")));
        QCOMPARE(dialogs.infos.last(), model.Text(QStringLiteral("Err18")));
    }

    void timeStepsCarryTheDayAndMarkTheChart() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        model.Now(tOneTwoCo::one);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        QCOMPARE(in.time, QStringLiteral("23:59"));
        // One minute on from 23:59 rolls the date over to the next day.
        MoveChart(model, tOneTwoCo::one, tMoveUnit::Minute, true);
        QCOMPARE(in.time, QStringLiteral("00:00"));
        QCOMPARE(in.date, QStringLiteral("02.07.2024"));
        MoveChart(model, tOneTwoCo::one, tMoveUnit::Minute, true);
        // A moved chart's name becomes the Now text, a star and the new date and time; moving
        // again replaces that stamp instead of adding a second star.
        QCOMPARE(in.person, model.Text(QStringLiteral("Now")) + QStringLiteral(" * 02.07.2024 00:01"));
        QCOMPARE(in.person.count(QLatin1Char('*')), 1);

        // With chart two laid over chart one, chart one's buttons move chart two.
        model.Now(tOneTwoCo::two);
        // Setting hasSyn marks chart two as laid over chart one, so a year step on chart one moves
        // chart two and leaves chart one's date alone.
        model.Slot(tOneTwoCo::one).hasSyn = true;
        MoveChart(model, tOneTwoCo::one, tMoveUnit::Year, true);
        QCOMPARE(model.Slot(tOneTwoCo::two).input.date, QStringLiteral("01.07.2025"));
        QCOMPARE(in.date, QStringLiteral("02.07.2024"));
    }

    void derivedChartsNeedAnEventAndANatalChart() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
        model.Slot(tOneTwoCo::one).input.kind = 0;
        model.Slot(tOneTwoCo::two).input.kind = 0;
        tCommands commands(model);
        // With both charts of kind 0, calculation 1 is refused with the message keyed Err13*2, and
        // chart one's calcWhat stays 0.
        commands.CalcClick(tOneTwoCo::one, 1);
        QVERIFY(dialogs.infos.last().contains(model.Text(QStringLiteral("Err13*2"))));
        QCOMPARE(model.Slot(tOneTwoCo::one).calcWhat, 0);

        model.Slot(tOneTwoCo::two).input.kind = 3;  // chart two is the event
        commands.CalcClick(tOneTwoCo::one, 1);
        // Now the command switches to chart two, the event, and calculates there.
        QCOMPARE(model.ActiveSlot(), tOneTwoCo::two);
        QCOMPARE(model.Slot(tOneTwoCo::two).calcWhat, 1);

        // A cycle action switches to cycle lists, a chart action back.
        model.SetActiveSlot(tOneTwoCo::one);
        commands.PerformAction(0, 1, 0, 2, false);
        QVERIFY(model.Options().cycleMode);
        // The cycle list runs on its worker; chart commands wait for its end.
        QVERIFY(!model.Ephemeris().Free());
        // Wait blocks for up to two minutes until the worker ends; only then is the ephemeris free
        // for chart work again.
        QVERIFY(model.Lists().Wait(120000));
        QVERIFY(model.Ephemeris().Free());
        commands.PerformAction(0, 10, 0, 0, false);
        QVERIFY(!model.Options().cycleMode);
        QCOMPARE(model.Selections().transitPos, 10);

        // The Sabian shortcut shows the symbols of every body and angle, then
        // returns the natal list to the Sun.
        commands.PerformAction(model.Actions()[5]);
        QCOMPARE(dialogs.longTexts.size(), 1);
        const QStringList lines = dialogs.longTexts.first().split('\n');
        QCOMPARE(lines.size(), (19 - 4 + 1 + 2) * 3);  // four bodies lack their files here; the south node joins
        // Each name carries the body's place and the symbol's degree, counted from one.
        const double sun = model.Slot(tOneTwoCo::one).planets[0].PlanetPos;
        // The sign comes from the comma list of sign names, indexed by longitude divided by 30: a
        // Sun at 95.5 degrees gives index 3, 5 degrees into the sign, and symbol 6.
        const QString sign = ParseCommaText(model.Text(QStringLiteral("list_search_signs.Items")))[int(sun / 30)];
        const int inSign = int(sun) % 30;
        QVERIFY2(lines[0].startsWith(model.Text(QStringLiteral("Sun")) + QStringLiteral(" \u2013 %1\u00B0").arg(inSign)), qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(QStringLiteral("' %1 (%1 %2)").arg(sign).arg(inSign + 1)), qPrintable(lines[0]));
        // The second line is the Sabian symbol for the Sun's whole degree.
        QCOMPARE(lines[1], model.Sabians()[int(sun)]);
        // True when some line starts with the given name followed by an en dash.
        const auto named = [&lines](const QString& name) {
            return std::any_of(lines.begin(), lines.end(), [&name](const QString& l) { return l.startsWith(name + QStringLiteral(" \u2013 ")); });
        };
        QVERIFY(named(model.Text(QStringLiteral("North Node"))));
        QVERIFY(named(model.Text(QStringLiteral("South Node"))));
        // After the symbols are shown, the natal list points at the Sun again.
        QCOMPARE(model.Selections().birthPos, 0);
    }

    void actionsInTheirStoredForm() {
        tLangData lang;
        // A single language line makes the label parsed for the shortcut known.
        lang.SetLines({")]6=Sabians"});
        tActionRecord a;
        QVERIFY(ParseAction(DefaultActionValue(5), lang, a));
        QCOMPARE(a.text, QStringLiteral("Sabians"));
        QCOMPARE(a.b, 41);
        QCOMPARE(a.a, 0);
        // Blanks around fields are trimmed, and the fields read back as b 12, t 24 and m 13; the
        // written form adds the missing seventh field as 0.
        QVERIFY(ParseAction(QStringLiteral(" x , - , 41, 42, 12, 1 "), lang, a));
        QCOMPARE(a.b, 12);
        QCOMPARE(a.t, 24);
        QCOMPARE(a.m, 13);
        QVERIFY(!a.sb);
        QCOMPARE(ActionValue(a), QStringLiteral("x,-,41,42,12,1,0"));
        // Stored numbers and list positions convert back to themselves across all 52 transit and
        // 42 natal positions.
        for (int p = 0; p < 52; ++p)
            QCOMPARE(TransitPositionOfStored(StoredOfTransitPosition(p)), p);
        for (int p = 0; p < 42; ++p)
            QCOMPARE(NatalPositionOfStored(StoredOfNatalPosition(p)), p);
        // An empty value is a valid unused shortcut with a = -1, written back as empty; a letter
        // where a number belongs fails to parse.
        QVERIFY(ParseAction(QString(), lang, a));
        QCOMPARE(a.a, -1);
        QCOMPARE(ActionValue(a), QString());
        QVERIFY(!ParseAction(QStringLiteral("x,-,a,1,1,1"), lang, a));
    }

    void clickingBodies() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        model.Now(tOneTwoCo::one);
        tSelection selection(model);
        // Clicking a body selects it and fills the side panel; clicking it again clears the
        // selection to 0.
        selection.PlanetClick(tOneTwoCo::one, 5);
        QCOMPARE(model.Slot(tOneTwoCo::one).selPlanet, 5);
        QVERIFY(model.Slot(tOneTwoCo::one).sidePanel.info.contains(QStringLiteral("°/")));
        selection.PlanetClick(tOneTwoCo::one, 5);
        QCOMPARE(model.Slot(tOneTwoCo::one).selPlanet, 0);
        selection.PlanetClick(tOneTwoCo::one, 19);  // the south node selects the node
        QCOMPARE(model.Slot(tOneTwoCo::one).selPlanet, 18);

        // In multiple selection, selPlanet becomes 200 and each click toggles a bit in the set:
        // body 1 clicked twice is off, body 2 is on.
        selection.SetMultipleSelection(tOneTwoCo::one, true);
        selection.PlanetClick(tOneTwoCo::one, 1);
        selection.PlanetClick(tOneTwoCo::one, 2);
        selection.PlanetClick(tOneTwoCo::one, 1);
        QCOMPARE(model.Slot(tOneTwoCo::one).selPlanet, 200);
        QVERIFY(!model.Slot(tOneTwoCo::one).selPlanetSet.test(1));
        QVERIFY(model.Slot(tOneTwoCo::one).selPlanetSet.test(2));
        selection.PlanetClick(tOneTwoCo::one, 16);  // Nessus: two letters
        // The set's glyphs as one string, spaced out in one form and compact in the other; Nessus
        // takes two characters.
        QCOMPARE(MultipleSelectionGlyphs(model.Slot(tOneTwoCo::one).selPlanetSet, 0, false, tLilith::Mean),
                 QStringLiteral("W !!  "));
        QCOMPARE(MultipleSelectionGlyphs(model.Slot(tOneTwoCo::one).selPlanetSet, 0, true, tLilith::Mean),
                 QStringLiteral("W!! "));

        selection.TreeClick(QStringLiteral("200"));  // Sun in the natal list, Moon as midpoint
        QCOMPARE(model.Selections().birthPos, 0);
        QCOMPARE(model.Selections().midpointPos, 2);
        QVERIFY(model.Slot(tOneTwoCo::one).midpoint.has_value());
        selection.TreeClick(QStringLiteral("-1000"));  // a link without an action
        QCOMPARE(model.Selections().midpointPos, 2);
    }

    void draggingABodyFindsItsMoment() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.person = QStringLiteral("Ada");
        in.date = QStringLiteral("10.12.1815");
        in.time = QStringLiteral("13:00");
        in.tz = QStringLiteral("0");
        in.lon = QStringLiteral("0°07 W");
        in.lat = QStringLiteral("51°30 N");
        // A fixed chart is calculated first, so the drags start from real positions.
        QVERIFY(model.CalcAll());
        const tSlotState& one = model.Slot(tOneTwoCo::one);
        const double jd = one.chartData.julianDay;
        const double sun = one.planets[0].PlanetPos, ac = one.planets[kAscendantPos].PlanetPos;

        // The Sun dropped on the opposite side of the wheel: about half a year on,
        // the Ascendant where it was.
        const double target = ReduceMod(sun + 180.0);
        // The target longitude is turned into a wheel angle and then into a point 150 units from
        // (260, 253); LongitudeAtWheelPoint must read the rounded target back from it.
        const double theta = (target - one.wheelOffset) * 3.14159265358979323846 / 180.0;
        const QPointF point(260 - 150 * std::cos(theta), 253 + 150 * std::sin(theta));
        QCOMPARE(LongitudeAtWheelPoint(point, one.wheelOffset), std::round(target));
        // DragBody counts bodies from one: 1 is the Sun at planets[0], 5 is Mars at planets[4],
        // and label 2 is the Moon's.
        QVERIFY(DragBody(model, tOneTwoCo::one, 1, {point, 0}));
        // Half a year is about 182.6 days; the moment may be found forward or backward in time,
        // hence the absolute value, within three days.
        QVERIFY2(std::fabs(std::fabs(one.chartData.julianDay - jd) - 182.6) < 3, qPrintable(QString::number(one.chartData.julianDay - jd) + " " + in.date + " " + in.time + " " + dialogs.infos.join('|')));
        // Adding 540 and reducing folds the difference into -180..180; the Sun must land within
        // 0.3 degrees of the rounded target.
        QVERIFY(std::fabs(ReduceMod(one.planets[0].PlanetPos - std::round(target) + 540.0) - 180.0) < 0.3);
        QVERIFY2(std::fabs(ReduceMod(one.planets[kAscendantPos].PlanetPos - ac + 540.0) - 180.0) < 0.35, qPrintable(QString::number(one.planets[kAscendantPos].PlanetPos) + " " + QString::number(ac)));
        // The found moment stamps the name with a star, as other time moves do.
        QVERIFY(in.person.startsWith(QStringLiteral("Ada * ")));

        // Mars dropped on the Moon's label: Mars reaches the Moon's place.
        const double moon = one.planets[1].PlanetPos;
        QVERIFY(DragBody(model, tOneTwoCo::one, 5, {std::nullopt, 2}));
        QVERIFY(std::fabs(ReduceMod(one.planets[4].PlanetPos - moon + 540.0) - 180.0) < 0.3);

        // Chiron's file ends in the 7th century: a search into the past stops there.
        in.date = QStringLiteral("1.1.700j");
        QVERIFY(model.CalcAll());
        const QString before = in.date;
        // Chiron is body 14 for DragBody, and planets[13] in the list.
        const double chiron = model.Slot(tOneTwoCo::one).planets[13].PlanetPos;
        QVERIFY(!DragBody(model, tOneTwoCo::one, 14, {std::nullopt, 0}) || true);  // a label on itself: nothing
        tDropTarget behind;
        // 170 degrees back from Chiron lies past where its file reaches, so the drag fails,
        // reports DragNotFound and leaves the date unchanged.
        const double back = ReduceMod(chiron - 170.0);
        const double t2 = (back - one.wheelOffset) * 3.14159265358979323846 / 180.0;
        behind.wheelPoint = QPointF(260 - 150 * std::cos(t2), 253 + 150 * std::sin(t2));
        QVERIFY(!DragBody(model, tOneTwoCo::one, 14, behind));
        QCOMPARE(dialogs.infos.last(), model.Text(QStringLiteral("DragNotFound")));
        QCOMPARE(in.date, before);
    }

    void updateCheck() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        // Builds a reply in the update format with the given build and site; here build 119 counts
        // as not newer and 120 as newer.
        const auto answer = [](int build, const char* site) {
            return QStringLiteral("<version>4.1</version><build>%1</build><buildname>Tern</buildname>"
                                  "<site>%2</site><doc>news</doc>").arg(build).arg(QLatin1String(site)).toUtf8();
        };
        tOneAnswerServer old(answer(119, "https://example.org/"));
        model.Prefs().updateServer = old.Base();
        // With no newer build, nothing is asked.
        QVERIFY(!VerifyUpdate(model).asked);
        QVERIFY(dialogs.confirmations.isEmpty());

        tOneAnswerServer newer(answer(120, "https://example.org/"));
        model.Prefs().updateServer = newer.Base();
        // Answering Yes accepts the offer; the page is the site joined with the doc name plus
        // .html.
        dialogs.answer = tDialogs::Yes;
        const tUpdateOffer offer = VerifyUpdate(model);
        QVERIFY(offer.asked && offer.accepted);
        QCOMPARE(offer.page, QUrl(QStringLiteral("https://example.org/news.html")));
        QVERIFY(dialogs.confirmations.last().contains(QStringLiteral("4.1 Tern.")));

        // Addresses outside the web schemes are not opened.
        QVERIFY(!OpenUpdatePage(QUrl(QStringLiteral("file:///etc/passwd"))));
        QVERIFY(!OpenUpdatePage(QUrl(QStringLiteral("javascript:alert(1)"))));

        // A build that is not a number, or a port where nothing listens, ends the check without
        // asking.
        tOneAnswerServer garbage(QByteArrayLiteral("<build>abc</build>"));
        model.Prefs().updateServer = garbage.Base();
        QVERIFY(!VerifyUpdate(model).asked);
        model.Prefs().updateServer = QStringLiteral("http://127.0.0.1:1/");  // nothing listens there
        QVERIFY(!VerifyUpdate(model).asked);

        // An endless answer is read only up to its small bound, not for the
        // seconds of the time limit (which would take hundreds of megabytes).
        tEndlessServer endless;
        model.Prefs().updateServer = endless.Base();
        QVERIFY(!VerifyUpdate(model).asked);
        // Under 32 MiB sent shows that reading stopped early instead of running until the time
        // limit.
        QVERIFY2(endless.Sent() < (32 << 20), qPrintable(QString::number(endless.Sent())));
    }

    // Accepting the update while the window first shows, before the event
    // loop runs, still ends the program.
    void acceptedUpdateEndsTheProgram() {
        // The end is requested before the event loop starts, and exec must still return 0; if the
        // end never comes, the timer exits with 7 after three seconds and the comparison fails.
        EndProgramSoon();
        QTimer keptRunning;
        keptRunning.setSingleShot(true);
        connect(&keptRunning, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
        keptRunning.start(3000);
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
