/*
 * Maps the orb fields to their stored degrees and checks orb text typed by the user against the
 * allowed range.
 */
#include "Orbs.h"

namespace ortolan {

int tOrbs::Of(tOrbField field) const {
    switch (field) {
    case tOrbField::se4: return se4;
    case tOrbField::se8: return se8;
    case tOrbField::se3: return se3;
    case tOrbField::seQ: return seQ;
    case tOrbField::seH: return seH;
    }
    return kReplacementOrb;
}

// Parsing is base 10 only, so "12.5" or "0x5" fails. A valid entry keeps the user's own text
// unchanged.
tOrbCheck CheckIfValidOrb(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    tOrbCheck r;
    if (ok && value >= kMinOrb && value <= kMaxOrb) {
        r.orb = value;
        r.valid = true;
        r.text = text;
    } else {
        r.text = QString::number(kReplacementOrb);
        r.errorKey = QStringLiteral("Err20");
    }
    return r;
}

} // namespace ortolan
