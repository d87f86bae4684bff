#pragma once

#include <QString>

#include <array>

namespace ortolan {

class tLangData;

// Body codes that are not ephemeris body numbers.
namespace code {
inline constexpr int Sun = 0, Moon = 1, Mercury = 2, Venus = 3, Mars = 4, Jupiter = 5,
                     Saturn = 6, Uranus = 7, Neptune = 8, Pluto = 9, MeanNode = 10,
                     TrueNode = 11, MeanLilith = 12, Chiron = 15, Pholus = 16, Ceres = 17,
                     InterpolatedLilith = 21, Nessus = 17066, Asbolus = 18405,
                     Quaoar = 60000, Sedna = 100377;
inline constexpr int Ascendant = 101, IC = 104, Midheaven = 110, AllHouses = 120,
                     AllPlanets = 150, SouthNode = 160, NorthNode = 161,
                     EphemerisOnly = 180, SabianSymbols = 181, MidpointMarker = 190;
inline constexpr int None = -1;
} // namespace code

// Which apogee stands for Lilith: the mean one (code 12) or the
// interpolated one (code 21).
enum class tLilith { Mean = 0, Interpolated = 1 };
int LilithCode(tLilith option);

// The fixed list order of the 19 bodies of a chart; Lilith by the option.
int BodyCodeAt(int listPos, tLilith lilith);
// List position 0-18 of a body code (both Lilith codes give 18), -1 if none.
int ListPosOf(int bodyCode);

// Texts shown for the angles: "MCString"/"ICString" or the equal-house forms.
struct tAngleNames {
    QString mc = QStringLiteral("MC");
    QString ic = QStringLiteral("IC");
};

// Display name of a body code. alt chooses the form used after "over" in
// list headings for the codes that have one.
QString BodyName(const tLangData& lang, const tAngleNames& angles, int bodyCode, bool alt = false);

// Two-letter code ("So", "Mo", ... "AC", "MC"), empty for other codes.
QString BodyShortCode(int bodyCode);
// tCurrList position 0-20 of a lower-case short code, 255 for anything else.
int ShortCodeIndex(const QString& lowerShortCode);
// The glyph characters of a body, as the symbol-font letters; empty if none.
QString BodyGlyph(int bodyCode);
// Label slot 1-22 of a body code, 0 for codes without a label.
int BodyIndexOf(int bodyCode);
// Body code of a label slot 1-22 (Lilith by the option), -1 for others.
int BodyCodeOfIndex(int bodyIndex, tLilith lilith);
// Speed rank (0 fastest); 100 for codes without one.
int SpeedRank(int bodyCode);
// |speed| relative to the body's reference speed, -1 where none applies.
double RelativeSpeed(int bodyCode, double speed);

bool IsPersonalPoint(int bodyCode);
bool IsProgressedCode(int c);
bool IsDirectedCode(int c);
// In cycle mode: the slower natal body is the Sun, the faster is Mercury or Venus.
bool IsInnerPlanetCycle(bool cycleMode, int natalCode, int movingCode);

// The bodies whose ephemeris files Debian does not ship; they are valid only
// where their files are found.
bool IsSeparateAsteroid(int bodyCode);

} // namespace ortolan
