#pragma once

#include <QString>

namespace ortolan {

// The five orb fields of the preferences. The field beside "6" is seQ and
// the one beside "5, 7, 9" is seH.
enum class tOrbField { se4, se8, se3, seQ, seH };

// Orbs in whole degrees; the defaults are those used when the preferences
// file lacks a field.
struct tOrbs {
    int se4 = 10;  // "2, 4"
    int se8 = 4;   // "8"
    int se3 = 10;  // "3"
    int seQ = 4;   // "6"
    int seH = 2;   // "5, 7, 9"

    int Of(tOrbField field) const;
};

inline constexpr int kMinOrb = 1;
inline constexpr int kMaxOrb = 15;
inline constexpr int kReplacementOrb = 5;

// The check made when the user leaves an orb field: a whole number from 1 to
// 15 is kept; anything else is replaced by 5 after the "Err20" warning.
struct tOrbCheck {
    int orb = kReplacementOrb;
    bool valid = false;
    QString text;      // what the field shows afterwards
    QString errorKey;  // "Err20" when the caller must warn, else empty
};
tOrbCheck CheckIfValidOrb(const QString& text);

} // namespace ortolan
