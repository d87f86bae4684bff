/*
 * Holds one table of body rows and answers every per-body question from it: name keys, short
 * codes, symbol glyphs, body indexes, list positions, speed ranks and relative speeds. RowOf finds
 * a row by body code, and interpolated Lilith always falls onto the mean Lilith row. Name keys for
 * progressed, directed and house codes come from ranges outside the table. Names are looked up in
 * the language texts, and Swiss Ephemeris names are used only for codes with no key.
 */
#include "Bodies.h"

#include "Lang.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan {

namespace {

// Code is the body code, bodyIndex the number used by BodyIndexOf, and speedRank orders bodies by
// speed, with 100 for points without one.
struct tBodyRow {
    int code;
    int bodyIndex;
    const char* shortCode;
    const char16_t* glyph;   // symbol-font letters (Windows-1252 characters)
    const char* nameKey;
    const char* altKey;      // nullptr: no alternative form
    int speedRank;
    double referenceSpeed;   // 0: none
    bool doubled;            // relative speed counts twice the speed
};

// The 19 bodies in list order, then AC and MC. Lilith is listed with its
// mean code; the interpolated code maps onto the same row.
constexpr std::array<tBodyRow, 21> kRows{{
    {0, 1, "So", u"Q", "Sun", nullptr, 3, 1.014601, false},
    {1, 2, "Mo", u"W", "Moon", "overMoon", 0, 13.17716, false},
    {2, 3, "Me", u"E", "Mercury", nullptr, 1, 1.014601, false},
    {3, 4, "Ve", u"R", "Venus", "overVenus", 2, 1.014601, false},
    {4, 5, "Ma", u"T", "Mars", nullptr, 4, 0.866667, true},
    {17, 6, "Ce", u"C", "Ceres", nullptr, 5, 0.5, true},
    {5, 7, "Ju", u"Y", "Jupiter", nullptr, 6, 0.261111, true},
    {6, 8, "Sa", u"U", "Saturn", nullptr, 7, 0.146667, true},
    {7, 9, "Ur", u"\u201A", "Uranus", nullptr, 10, 0.067777, true},
    {8, 10, "Ne", u"O", "Neptune", nullptr, 13, 0.040277, true},
    {9, 11, "Pl", u"P", "Pluto", nullptr, 14, 0.041666, true},
    {60000, 12, "Qu", u"\u00BD", "Quaoar", nullptr, 15, 0.027, true},
    {100377, 13, "Sd", u"\u00BA", "Sedna", nullptr, 16, 0.0148, true},
    {15, 14, "Ch", u"M", "Chiron", nullptr, 8, 0.166667, true},
    {16, 15, "Ph", u"\u00AC", "Pholus", nullptr, 11, 0.1395, true},
    {17066, 16, "Ns", u"Ne", "Nessus", nullptr, 12, 0.103, true},
    {18405, 17, "As", u"As", "Asbolus", nullptr, 9, 0.1947, true},
    {11, 18, "TN", u"\u2039", "True Node", nullptr, 100, 0.0, false},
    {12, 20, "Ll", u"`", "mLilith", nullptr, 100, 0.0, false},
    {101, 21, "AC", u"Z", "1. House", nullptr, 100, 0.0, false},
    {110, 22, "MC", u"X", nullptr, nullptr, 100, 0.0, false},
}};

// A linear search over 21 rows; nullptr for any code not in the table.
const tBodyRow* RowOf(int bodyCode) {
    if (bodyCode == code::InterpolatedLilith)
        bodyCode = code::MeanLilith;
    for (const auto& row : kRows)
        if (row.code == bodyCode)
            return &row;
    return nullptr;
}

constexpr std::array<const char*, 15> kProgressedKeys{
    "Progr. Sun", "Progr. Moon", "Progr. Mercury", "Progr. Venus", "Progr. Mars",
    "Progr. Ceres", "Progr. Jupiter", "Progr. Saturn", "Progr. Uranus", "Progr. Neptune",
    "Progr. Pluto", "Progr. Quaoar", "Progr. Sedna", "Progr. Chiron", "Progr. Pholus"};

// Directed bodies start with the Moon: there is no directed Sun.
constexpr std::array<const char*, 15> kDirectedKeys{
    nullptr, "Arc Moon", "Arc Mercury", "Arc Venus", "Arc Mars", "Arc Ceres", "Arc Jupiter",
    "Arc Saturn", "Arc Uranus", "Arc Neptune", "Arc Pluto", "Arc Quaoar", "Arc Sedna",
    "Arc Chiron", "Arc Pholus"};

// Ordered lookup: table rows first, then progressed codes 200-214 (index c-200), directed codes
// 301-314 (index c-300, so the empty first entry is never read), house cusps 102-112, then single
// codes.
const char* NameKeyOf(int c, bool alt) {
    if (c == code::InterpolatedLilith)
        return "iLilith";
    if (const tBodyRow* row = RowOf(c))
        return alt && row->altKey ? row->altKey : row->nameKey;
    if (c >= 200 && c <= 214) {
        if (alt && c == 201) return "overProgrMoon";
        if (alt && c == 203) return "overProgrVenus";
        return kProgressedKeys[c - 200];
    }
    if (c >= 301 && c <= 314) {
        if (alt && c == 301) return "overArcMoon";
        if (alt && c == 303) return "overArcVenus";
        return kDirectedKeys[c - 300];
    }
    if (c >= 102 && c <= 112) {
        static const std::array<const char*, 11> houseKeys{
            "2. House", "3. House", "4. House", "5. House", "6. House", "7. House",
            "8. House", "9. House", "10. House", "11. House", "12. House"};
        return houseKeys[c - 102];
    }
    switch (c) {
    case code::MeanNode: return "Mean Node";
    // After "over" in a list heading the words stand in lower case.
    case code::AllHouses: return alt ? "overAll Houses" : "All Houses";
    case code::AllPlanets: return alt ? "overAll Planets" : "All Planets";
    case code::SouthNode: return "South Node";
    case code::NorthNode: return "North Node";
    case code::EphemerisOnly: return "Ephemeris Only";
    case code::SabianSymbols: return "Sabian Symbols";
    case 220: return "Progr. AC";
    case 221: return "Progr. MC";
    case 320: return "Arc AC";
    case 321: return "Arc MC";
    default: return nullptr;
    }
}

} // namespace

int LilithCode(tLilith option) {
    return option == tLilith::Interpolated ? code::InterpolatedLilith : code::MeanLilith;
}

// List positions 0-17 come straight from the table; position 18 follows the Lilith option instead
// of the stored mean code.
int BodyCodeAt(int listPos, tLilith lilith) {
    if (listPos < 0 || listPos >= 19)
        return code::None;
    if (listPos == 18)
        return LilithCode(lilith);
    return kRows[listPos].code;
}

int ListPosOf(int bodyCode) {
    if (bodyCode == code::InterpolatedLilith)
        bodyCode = code::MeanLilith;
    for (int p = 0; p < 19; ++p)
        if (kRows[p].code == bodyCode)
            return p;
    return -1;
}

QString BodyName(const tLangData& lang, const tAngleNames& angles, int bodyCode, bool alt) {
    if (bodyCode == code::IC)
        return angles.ic;
    if (bodyCode == code::Midheaven)
        return angles.mc;
    if (const char* key = NameKeyOf(bodyCode, alt))
        return LangText(lang, QString::fromLatin1(key));
    // For codes with no key the Swiss Ephemeris name is used, cut to 20 characters.
    char name[AS_MAXCH] = {};
    swe_get_planet_name(bodyCode, name);
    return QString::fromLatin1(name).left(20);
}

QString BodyShortCode(int bodyCode) {
    const tBodyRow* row = RowOf(bodyCode);
    return row ? QString::fromLatin1(row->shortCode) : QString();
}

int ShortCodeIndex(const QString& lowerShortCode) {
    for (int i = 0; i < int(kRows.size()); ++i)
        if (QString::fromLatin1(kRows[i].shortCode).toLower() == lowerShortCode)
            return i;
    // 255 marks an unknown code; indexes run over all 21 rows, so "ac" gives 19 and "mc" 20.
    return 255;
}

QString BodyGlyph(int bodyCode) {
    if (bodyCode == code::SouthNode)
        return QString(QChar(0x0152));
    if (bodyCode == code::MidpointMarker)
        return QStringLiteral("+");
    const tBodyRow* row = RowOf(bodyCode);
    return row ? QString::fromUtf16(row->glyph) : QString();
}

int BodyIndexOf(int bodyCode) {
    // South Node has no row, so it gets index 19 here and again in BodyCodeOfIndex.
    if (bodyCode == code::SouthNode)
        return 19;
    const tBodyRow* row = RowOf(bodyCode);
    return row ? row->bodyIndex : 0;
}

int BodyCodeOfIndex(int bodyIndex, tLilith lilith) {
    if (bodyIndex == 19)
        return code::SouthNode;
    // Index 20 belongs to the Lilith row, but the code returned follows the option rather than the
    // table's mean code.
    if (bodyIndex == 20)
        return LilithCode(lilith);
    for (const auto& row : kRows)
        if (row.bodyIndex == bodyIndex)
            return row.code;
    return code::None;
}

int SpeedRank(int bodyCode) {
    const tBodyRow* row = RowOf(bodyCode);
    return row ? row->speedRank : 100;
}

// Gives |speed| divided by the row's reference speed, with the speed doubled for rows so marked.
// Mars at 0.5 gives 1.0 / 0.866667, about 1.15. Rows without a reference return -1.
double RelativeSpeed(int bodyCode, double speed) {
    const tBodyRow* row = RowOf(bodyCode);
    if (!row || row->referenceSpeed == 0.0)
        return -1.0;
    return std::fabs((row->doubled ? 2.0 * speed : speed) / row->referenceSpeed);
}

bool IsPersonalPoint(int c) {
    // Codes 0-4 are the Sun, Moon, Mercury, Venus and Mars rows of the table.
    return (c >= 0 && c <= 4) || c == code::Ascendant || c == code::Midheaven;
}

// The range reaches 221 so that the progressed AC (220) and MC (221) count as progressed.
bool IsProgressedCode(int c) { return c >= 200 && c <= 221; }

bool IsDirectedCode(int c) { return c >= 301 && c <= 321; }

bool IsInnerPlanetCycle(bool cycleMode, int natalCode, int movingCode) {
    return cycleMode && natalCode == code::Sun &&
           (movingCode == code::Mercury || movingCode == code::Venus);
}

bool IsSeparateAsteroid(int c) {
    return c == code::Nessus || c == code::Asbolus || c == code::Quaoar || c == code::Sedna;
}

} // namespace ortolan
