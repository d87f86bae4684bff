/*
 * Moves the preferences record between an INI file and the options the calculation and drawing
 * use. ReadPreferences starts from a default tPreferences and overwrites each field from its key,
 * so a missing or out-of-range value keeps its default; WritePreferences writes the same keys back
 * in the form the reader expects. The key tables pair each INI key with a member pointer, so
 * reading and writing walk one shared list. The coordinate helpers map a display coordinate to
 * separate degree, minute, second and direction keys and back, while the recent-chart helpers
 * touch only their own section.
 */
#include "Preferences.h"

#include "ProgramModel.h"

#include "core/Codepage.h"
#include "core/CoordText.h"
#include "core/DateText.h"
#include "analysis/Weights.h"

namespace ortolan {

namespace {

const QString kLocation = QStringLiteral("Default Location");
const QString kRecent = QStringLiteral("Recent Charts");

// Any text that is not a whole number, empty included, reads as 0: " 12 " gives 12, "12.5" gives
// 0.
int WholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Builds the display text from the "Lon…" or "Lat…" keys of the default location, so a missing
// part counts as 0.
QString ReadCoordinate(const tIniFile& ini, const tTextContext& ctx, bool isLongitude) {
    const QString p = isLongitude ? QStringLiteral("Lon") : QStringLiteral("Lat");
    tCoordParts parts;
    parts.degrees = WholeNumber(ini.ReadString(kLocation, p + " Deg"));
    parts.minutes = WholeNumber(ini.ReadString(kLocation, p + " Min"));
    parts.seconds = WholeNumber(ini.ReadString(kLocation, p + " Sec"));
    // A place that cannot exist falls back to the default place, 0°00.
    const double value = parts.degrees + parts.minutes / 60.0 + parts.seconds / 3600.0;
    // Example: latitude 90°00'01" gives 90.0003, above 90, so all three parts become 0.
    if (parts.degrees < 0 || parts.minutes < 0 || parts.minutes >= 60 || parts.seconds < 0 || parts.seconds >= 60 ||
        value > (isLongitude ? 180.0 : 90.0))
        parts.degrees = parts.minutes = parts.seconds = 0;
    // Only "0" means east (north); a missing key too means west (south).
    const bool positive = ini.ReadString(kLocation, isLongitude ? QStringLiteral("Lon EW") : QStringLiteral("Lat NS"),
                                         QStringLiteral("1")) == QLatin1String("0");
    parts.kind = isLongitude ? (positive ? ckEast : ckWest) : (positive ? ckNorth : ckSouth);
    return FormatCoordText(ctx, parts, kDegreeSign);
}

// Undoes ReadCoordinate: degrees are written unpadded, minutes and seconds through TwoDigits, and
// the direction is written as "1" for west or south and "0" otherwise, the "0" that the reader
// takes as positive.
void WriteCoordinate(tIniFile& ini, const tTextContext& ctx, const QString& text, bool isLongitude) {
    const QString p = isLongitude ? QStringLiteral("Lon") : QStringLiteral("Lat");
    const tCoordParts parts = ParseCoordText(ctx, text, isLongitude, kDegreeSign);
    ini.WriteString(kLocation, p + " Deg", QString::number(parts.degrees));
    ini.WriteString(kLocation, p + " Min", TwoDigits(parts.minutes));
    ini.WriteString(kLocation, p + " Sec", TwoDigits(parts.seconds));
    const bool negative = parts.kind == ckWest || parts.kind == ckSouth;
    ini.WriteString(kLocation, isLongitude ? QStringLiteral("Lon EW") : QStringLiteral("Lat NS"),
                    negative ? QStringLiteral("1") : QStringLiteral("0"));
}

struct tMinorKey {
    const char* key;
    bool tPreferences::*flag;
};
// Each flag of the "Show Minors" section is read and written by looping over this table, so a row
// added here is handled in both directions.
constexpr tMinorKey kMinorKeys[] = {
    {"Pholus", &tPreferences::showPholus}, {"Centaurs", &tPreferences::showCentaurs},
    {"Ceres", &tPreferences::showCeres},   {"Quaoar", &tPreferences::showQuaoar},
    {"Lilith", &tPreferences::showLilith}, {"Sedna", &tPreferences::showSedna},
};

struct tOrbKey {
    const char* key;
    QString tPreferences::*text;
};
// Orb texts of the "Orbs" section, kept as typed; their numbers are checked only in
// ApplyPreferences.
const tOrbKey kOrbKeys[] = {{"4", &tPreferences::orb4}, {"8", &tPreferences::orb8}, {"3", &tPreferences::orb3},
                            {"Q", &tPreferences::orbQ}, {"H", &tPreferences::orbH}};

struct tPointKey {
    const char* key;
    bool tPreferences::*flag;
};
// Flags of the "Points" section; unlike the minor flags, a missing key reads as off.
constexpr tPointKey kPointKeys[] = {{"ShowStars", &tPreferences::showStars},
                                    {"ShowLots", &tPreferences::showLots},
                                    {"ShowParallels", &tPreferences::showParallels},
                                    {"ShowAntiscia", &tPreferences::showAntiscia}};

} // namespace

double PointsOrb(const QString& text) {
    bool ok = false;
    const double orb = text.trimmed().toDouble(&ok);
    return ok && orb > 0.0 && orb <= kMaxPointsOrb ? orb : 1.0;
}

// The order must match the indexes of tPreferences::weights, because both are read and written by
// the same index i; both hold eighteen entries.
const QStringList& WeightKeys() {
    static const QStringList keys{"Sun",    "Moon",    "Mercury", "Venus",  "Mars",   "Ceres",
                                  "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto", "Quaoar",
                                  "Chiron", "Pholus",  "Nessus",  "Asbolus", "AC",    "MC"};
    return keys;
}

tPreferences ReadPreferences(const tIniFile& ini, const tTextContext& ctx) {
    tPreferences p;
    p.defLon = ReadCoordinate(ini, ctx, true);
    p.defLat = ReadCoordinate(ini, ctx, false);
    p.defPlace = RepairUTF8(ini.ReadString(kLocation, QStringLiteral("Place")));
    p.defCountry = RepairUTF8(ini.ReadString(kLocation, QStringLiteral("Country")));
    p.defZone = ini.ReadString(kLocation, QStringLiteral("Zone")).trimmed();
    // Keys File1 to File10 are read in order; blank and repeated paths are skipped, so later
    // entries move up and the newest-first order stays.
    for (int i = 1; i <= kMaxRecentCharts; ++i) {
        const QString path = ini.ReadString(kRecent, QStringLiteral("File%1").arg(i)).trimmed();
        if (!path.isEmpty() && !p.recentCharts.contains(path))
            p.recentCharts << path;
    }
    // An unreadable value gives 0; a number outside 0–5 is clamped, so 9 becomes 5.
    p.houseSystem = std::clamp(WholeNumber(ini.ReadString(QStringLiteral("House Settings"), QStringLiteral("House System"))), 0, 5);
    for (int i = 0; i < WeightKeys().size(); ++i) {
        // A weight that is no number of the allowed range keeps its default.
        const QString text = ini.ReadString(QStringLiteral("Planet Weights"), WeightKeys()[i], p.weights[i]);
        bool ok = false;
        const int weight = text.trimmed().toInt(&ok);
        if (ok && weight >= 0 && weight <= kMaxWeight)
            p.weights[i] = text.trimmed();
    }
    p.languageCode = ini.ReadString(QStringLiteral("Language Settings"), QStringLiteral("LanguageCode"), QStringLiteral("_en"));
    // A missing key reads as "0", and the result is clamped to 0…items-1: a "Times" value of 7
    // becomes 2, and -1 becomes 0.
    const auto item = [&](const char* section, const char* key, int items) {
        return std::clamp(WholeNumber(ini.ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("0"))), 0,
                          items - 1);
    };
    p.zodiacMode = item("Zodiac", "Mode", 2);
    p.blackAndWhite = item("Color", "BlackAndWhite", 2);
    p.lilith = item("Lilith", "CalcMode", 2);
    p.rulership = item("Rulership", "Default", 2);
    p.listTimes = item("Lists", "Times", 3);
    for (const tOrbKey& k : kOrbKeys)
        p.*k.text = ini.ReadString(QStringLiteral("Orbs"), QLatin1String(k.key), p.*k.text);
    // The field's default, written as "1" or "0", stands in for a missing key; any text other than
    // "1" then reads as false.
    for (const tMinorKey& k : kMinorKeys)
        p.*k.flag = ini.ReadString(QStringLiteral("Show Minors"), QLatin1String(k.key),
                                   p.*k.flag ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
    // Only "1" turns the check on, so a missing key leaves it off.
    p.verifyUpdates = ini.ReadString(QStringLiteral("Updates"), QStringLiteral("Verify")) == QLatin1String("1");
    const QString points = QStringLiteral("Points");
    // The default star set is kept only when the key is absent; a key that is present but empty
    // yields no stars at all.
    if (ini.HasKey(points, QStringLiteral("Stars"))) {
        p.stars.clear();
        for (const QString& name : ini.ReadString(points, QStringLiteral("Stars")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!name.trimmed().isEmpty())
                p.stars << name.trimmed();
    }
    // Kept as text; PointsOrb turns it into a number when the preferences are applied.
    p.pointsOrb = ini.ReadString(points, QStringLiteral("Orb"), p.pointsOrb);
    for (const tPointKey& k : kPointKeys)
        p.*k.flag = ini.ReadString(points, QLatin1String(k.key), QStringLiteral("0")) == QLatin1String("1");
    // No server is built in: the project has none of its own yet.
    p.updateServer = ini.ReadString(QStringLiteral("Updates"), QStringLiteral("Server"));
    return p;
}

// Place and Country are written as they stand, while reading passes them through RepairUTF8.
void WritePreferences(tIniFile& ini, const tPreferences& p, const tTextContext& ctx) {
    WriteCoordinate(ini, ctx, p.defLon, true);
    WriteCoordinate(ini, ctx, p.defLat, false);
    ini.WriteString(kLocation, QStringLiteral("Place"), p.defPlace);
    ini.WriteString(kLocation, QStringLiteral("Country"), p.defCountry);
    ini.WriteString(kLocation, QStringLiteral("Zone"), p.defZone);
    // All ten recent slots are written, so a shorter list blanks the entries left over from a
    // longer one.
    WriteRecentCharts(ini, p.recentCharts);
    ini.WriteString(QStringLiteral("House Settings"), QStringLiteral("House System"), QString::number(p.houseSystem));
    for (int i = 0; i < WeightKeys().size(); ++i)
        ini.WriteString(QStringLiteral("Planet Weights"), WeightKeys()[i], p.weights.value(i));
    ini.WriteString(QStringLiteral("Language Settings"), QStringLiteral("LanguageCode"), p.languageCode);
    ini.WriteString(QStringLiteral("Zodiac"), QStringLiteral("Mode"), QString::number(p.zodiacMode));
    ini.WriteString(QStringLiteral("Color"), QStringLiteral("BlackAndWhite"), QString::number(p.blackAndWhite));
    ini.WriteString(QStringLiteral("Lilith"), QStringLiteral("CalcMode"), QString::number(p.lilith));
    ini.WriteString(QStringLiteral("Rulership"), QStringLiteral("Default"), QString::number(p.rulership));
    ini.WriteString(QStringLiteral("Lists"), QStringLiteral("Times"), QString::number(p.listTimes));
    for (const tOrbKey& k : kOrbKeys)
        ini.WriteString(QStringLiteral("Orbs"), QLatin1String(k.key), p.*k.text);
    for (const tMinorKey& k : kMinorKeys)
        ini.WriteString(QStringLiteral("Show Minors"), QLatin1String(k.key), p.*k.flag ? QStringLiteral("1") : QStringLiteral("0"));
    ini.WriteString(QStringLiteral("Updates"), QStringLiteral("Verify"), p.verifyUpdates ? QStringLiteral("1") : QStringLiteral("0"));
    // Written only when the user set one, so that no file carries a server
    // the user never chose (nor the placeholder of a default record).
    if (!p.updateServer.trimmed().isEmpty() && p.updateServer != tPreferences().updateServer)
        ini.WriteString(QStringLiteral("Updates"), QStringLiteral("Server"), p.updateServer);
    ini.WriteString(QStringLiteral("Points"), QStringLiteral("Stars"), p.stars.join(QLatin1Char(',')));
    ini.WriteString(QStringLiteral("Points"), QStringLiteral("Orb"), p.pointsOrb);
    for (const tPointKey& k : kPointKeys)
        ini.WriteString(QStringLiteral("Points"), QLatin1String(k.key), p.*k.flag ? QStringLiteral("1") : QStringLiteral("0"));
}

// Past the end of the list value(i - 1) is empty, so the leftover File keys are overwritten with
// blanks.
void WriteRecentCharts(tIniFile& ini, const QStringList& recent) {
    for (int i = 1; i <= kMaxRecentCharts; ++i)
        ini.WriteString(kRecent, QStringLiteral("File%1").arg(i), recent.value(i - 1));
}

// The list is taken by value and returned changed: adding b to [a, b, c] gives [b, a, c], and an
// eleventh entry drops the oldest.
QStringList WithRecentChart(QStringList recent, const QString& path) {
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kMaxRecentCharts)
        recent.removeLast();
    return recent;
}

void ApplyPreferences(const tPreferences& p, tCalcOptions& o) {
    o.defaultLon = p.defLon;
    o.defaultLat = p.defLat;
    o.defaultPlace = p.defPlace;
    o.defaultCountry = p.defCountry;
    o.listTimes = p.listTimes;
    o.defaultZone = p.defZone;
    o.chart.houseSystem = p.houseSystem;
    // Each stored item index becomes the option it stands for: zodiac 1 means sidereal, Lilith 1
    // means interpolated, and colour index 0 means the colour scheme.
    o.chart.sidereal = p.zodiacMode == 1;
    o.chart.lilith = p.lilith == 1 ? tLilith::Interpolated : tLilith::Mean;
    o.draw.colourScheme = p.blackAndWhite == 0;
    o.draw.rulerSystem = p.rulership;
    o.draw.weights = ReadWeights(p.weights).weights;
    const auto orb = [](const QString& text, int fallback) {
        const tOrbCheck check = CheckIfValidOrb(text);
        return check.valid ? check.orb : fallback;
    };
    // An orb text that CheckIfValidOrb rejects falls back to the same number the fresh record
    // holds (10, 4, 10, 4, 2).
    o.draw.orbs = {orb(p.orb4, 10), orb(p.orb8, 4), orb(p.orb3, 10), orb(p.orbQ, 4), orb(p.orbH, 2)};
    // The order of this list, not the order of kMinorKeys, decides which flag reaches which entry
    // of draw.minors.
    o.draw.minors = {p.showCeres, p.showPholus, p.showCentaurs, p.showLilith, p.showQuaoar, p.showSedna};
    // With the stars switched off the chosen list stays in the preferences, but the calculation is
    // given none.
    o.points.stars = p.showStars ? p.stars : QStringList();
    o.points.orb = PointsOrb(p.pointsOrb);
    o.points.lots = p.showLots;
    o.points.parallels = p.showParallels;
    o.points.antiscia = p.showAntiscia;
}

} // namespace ortolan
