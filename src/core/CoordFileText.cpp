/*
 * Reads and signs compact coordinate texts. ParseCoordFileText matches one pattern, checks that
 * the letter belongs to the requested axis and range-checks the whole value. SignedDegrees then
 * negates west and south.
 */
#include "CoordFileText.h"

#include <QRegularExpression>

namespace ortolan {

tCoordParts ParseCoordFileText(const QString& text, bool isLongitude) {
    // One to three degree digits, the letter, one or two minute digits and optional seconds;
    // blanks are allowed only at the ends.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,3})([nsewNSEW])(\\d{1,2})(?:[:.](\\d{1,2}))?\\s*$"));
    tCoordParts parts;
    parts.kind = ckInvalid;
    const auto match = form.match(text);
    if (!match.hasMatch())
        return parts;
    parts.degrees = match.captured(1).toInt();
    parts.minutes = match.captured(3).toInt();
    parts.seconds = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    const QChar letter = match.captured(2).at(0).toLower();
    tCoordKind kind = ckInvalid;
    // A letter of the other axis, such as 'n' for a longitude, leaves ckInvalid, while the numbers
    // stay filled in.
    if (isLongitude && letter == QLatin1Char('e')) kind = ckEast;
    if (isLongitude && letter == QLatin1Char('w')) kind = ckWest;
    if (!isLongitude && letter == QLatin1Char('n')) kind = ckNorth;
    if (!isLongitude && letter == QLatin1Char('s')) kind = ckSouth;
    const int maxDegrees = isLongitude ? 180 : 90;
    const double value = parts.degrees + parts.minutes / 60.0 + parts.seconds / 3600.0;
    // The range is checked on the whole value: "180e30" is 180.5° and invalid, while "90n00" is
    // valid.
    if (parts.minutes >= 60 || parts.seconds >= 60 || value > maxDegrees)
        kind = ckInvalid;
    parts.kind = kind;
    return parts;
}

double SignedDegrees(const tCoordParts& p) {
    const double v = p.degrees + p.minutes / 60.0 + p.seconds / 3600.0;
    return p.kind == ckWest || p.kind == ckSouth ? -v : v;
}

} // namespace ortolan
