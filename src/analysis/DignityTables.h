#pragma once

namespace ortolan {

// Entries of the dignity tables are body codes or one of these marks.
namespace dignity {
inline constexpr int None = -10;
inline constexpr int NeptuneJupiter = -11;  // both bodies hold the place
} // namespace dignity

// The rule systems of the ruler switch; triplicity uses day and night instead.
inline constexpr int kClassicSystem = 0;
inline constexpr int kModernSystem = 1;
inline constexpr int kDayRow = 0;
inline constexpr int kNightRow = 1;

// The tables looked up by sign (triplicity by the sign's element).
enum class tSignTable { Ruler, Exaltation, Triplicity, Fall, Detriment };

// Holder of a sign in a table; row is the rule system, or for triplicity
// the day/night row.
int SignHolder(tSignTable table, int row, int sign);

// Sign of a longitude: its whole degree div 30.
int DignitySign(double longitude);

// Ruler of the Egyptian bound the whole degree of the longitude falls in.
int BoundRuler(double longitude);

// Ruler of the face (decan): the Chaldean order from Mars at 0 Aries,
// repeating every 70 degrees.
int FaceRuler(double longitude);

} // namespace ortolan
