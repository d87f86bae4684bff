#pragma once

#include "core/FormatSettings.h"
#include "core/IniFile.h"
#include "points/FixedStars.h"

#include <QStringList>

namespace ortolan {

struct tCalcOptions;

// The preferences as the preferences page shows them (texts of its edits,
// item indexes of its choices).
struct tPreferences {
    QString defLon, defLat;       // display coordinates of the default place
    QString defPlace, defCountry;
    QString defZone;              // zone rule file of the default place ("de"); empty: the computer's zone
    QStringList recentCharts;     // the chart files opened or saved last, newest first
    int houseSystem = 0;          // 0-5
    // Sun ... Asbolus, AC, MC (18 edits). A fresh installation counts the
    // lights and the angles most, the outer bodies least, the minor ones not.
    QStringList weights{"3", "3", "2", "2", "2", "0", "1", "1", "1", "1", "1", "0", "0", "0", "0", "0", "3", "2"};
    QString languageCode = QStringLiteral("_en");
    int zodiacMode = 0;           // 0 tropical, 1 sidereal
    int blackAndWhite = 0;        // 0 colour, 1 black and white
    int lilith = 0;               // 0 mean, 1 interpolated
    int rulership = 0;            // 0 classical, 1 modern
    int listTimes = 0;            // list times: 0 clock of the place, 1 chart's zone, 2 UT
    QString orb4 = QStringLiteral("10"), orb8 = QStringLiteral("4"), orb3 = QStringLiteral("10"),
            orbQ = QStringLiteral("4"), orbH = QStringLiteral("2");
    bool showPholus = false, showCentaurs = false, showCeres = true, showQuaoar = true, showLilith = true,
         showSedna = false;
    bool verifyUpdates = false;
    // Points beyond the chart list: the fixed stars chosen from the catalogue,
    // the orb of their conjunctions, of parallels and of antiscia, and which
    // of them the chart shows.
    QStringList stars = DefaultStarSet();
    QString pointsOrb = QStringLiteral("1");
    bool showStars = false, showLots = false, showParallels = false, showAntiscia = false;
    // Base address of the update server ("currentversion.txt" lies there).
    QString updateServer;  // none unless the user sets one
};

// The keys of the eighteen weight edits, in their order.
const QStringList& WeightKeys();

// Reads the preferences; every missing key takes its default. The default
// place is written with the direction letters of ctx.
tPreferences ReadPreferences(const tIniFile& ini, const tTextContext& ctx);
// Writes every key of the preferences (the section "Actions" is left alone).
void WritePreferences(tIniFile& ini, const tPreferences& prefs, const tTextContext& ctx);

// The orb of the points (degrees): the text's number when it lies in
// (0, kMaxPointsOrb], else 1.
inline constexpr double kMaxPointsOrb = 10.0;
double PointsOrb(const QString& text);

// What the calculation and the drawing take from the preferences.
void ApplyPreferences(const tPreferences& prefs, tCalcOptions& options);

// Puts a file at the top of the recent charts, at most kMaxRecentCharts.
QStringList WithRecentChart(QStringList recent, const QString& path);
inline constexpr int kMaxRecentCharts = 10;
// Writes only the section of the recent charts.
void WriteRecentCharts(tIniFile& ini, const QStringList& recent);

inline const QString kPreferencesFileName = QStringLiteral("ortolan.ini");
// The user's lots, beside the preferences.
inline const QString kLotFileName = QStringLiteral("lots.txt");

} // namespace ortolan
