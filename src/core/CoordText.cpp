/*
 * Reads and writes coordinate texts in the display form with a separator and direction letter, and
 * in the compact chart-file form. ParseCoordText tries the display reader first and falls back to
 * the file reader. The formatters rebuild either form from parts or signed degrees. ParseLonLat
 * and NormalizeCoordFileText chain reading with signing or rewriting. East and west letters always
 * come from the language context.
 */
#include "CoordText.h"

#include "CoordFileText.h"

#include "DateText.h"
#include "TextPattern.h"

#include <cmath>

namespace ortolan {

namespace {

// A part of a coordinate: plain digits, below `limit`. Nine digits at most,
// so that no garbage can overflow.
bool ReadPartBelow(const QString& field, int limit, int& value) {
    // Degrees are read with limit 181 so that 180 passes; minutes and seconds are read with limit
    // 60.
    int n = 0;
    if (!ReadUnsignedField(field, 9, n) || n >= limit)
        return false;
    value = n;
    return true;
}

// Only the given kind is negative, so invalid or empty parts count as positive degrees.
double SignedDegrees(const tCoordParts& parts, tCoordKind negativeKind) {
    const double degrees = parts.degrees + parts.minutes / 60.0 + parts.seconds / 3600.0;
    return parts.kind == negativeKind ? -degrees : degrees;
}

} // namespace

QString DirectionLetter(const tTextContext& ctx, tCoordKind kind) {
    switch (kind) {
    case ckNorth:
        return QStringLiteral("N");
    case ckSouth:
        return QStringLiteral("S");
    case ckEast:
        return ctx.eastLetter;
    case ckWest:
        return ctx.westLetter;
    case ckInvalid:
    case ckEmpty:
        break;
    }
    return QStringLiteral("-");
}

namespace {

// The display form, "13°24 E" or "52°31'05 N".
tCoordParts ParseDisplayCoord(const tTextContext& ctx, const QString& text, bool isLongitude,
                              const QString& separator) {
    tCoordParts parts;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return parts;

    // The direction is the last character. N and S are fixed, while east and west come from the
    // language.
    const QString letter = trimmed.right(1);
    if (letter == QLatin1String("N"))
        parts.kind = ckNorth;
    else if (letter == QLatin1String("S"))
        parts.kind = ckSouth;
    else if (letter == ctx.westLetter)
        parts.kind = ckWest;
    else if (letter == ctx.eastLetter)
        parts.kind = ckEast;
    else
        parts.kind = ckInvalid;
    const bool eastWest = parts.kind == ckEast || parts.kind == ckWest;
    const bool northSouth = parts.kind == ckNorth || parts.kind == ckSouth;
    // A letter of the wrong axis fails at once, before any number is read.
    if (parts.kind == ckInvalid || (isLongitude && northSouth) || (!isLongitude && eastWest)) {
        parts.kind = ckInvalid;
        return parts;
    }

    const QString body = trimmed.chopped(1);
    // Without the separator the text is invalid. Degrees stand before the separator, minutes after
    // it up to an apostrophe, and seconds behind the apostrophe.
    const qsizetype separatorAt = separator.isEmpty() ? -1 : body.indexOf(separator);
    if (separatorAt < 0) {
        parts.kind = ckInvalid;
        return parts;
    }
    const QString rest = body.mid(separatorAt + separator.size());
    const qsizetype apostrophe = rest.indexOf(QLatin1Char('\''));
    const QString minutesText = apostrophe < 0 ? rest : rest.left(apostrophe);

    // Reading stops at the first bad part; the parts before it stay.
    if (!ReadPartBelow(body.left(separatorAt), 181, parts.degrees)
        || !ReadPartBelow(minutesText, 60, parts.minutes)
        || (apostrophe >= 0 && !ReadPartBelow(rest.mid(apostrophe + 1), 60, parts.seconds)))
        parts.kind = ckInvalid;
    // No place lies beyond the poles or the date line.
    const double value = parts.degrees + parts.minutes / 60.0 + parts.seconds / 3600.0;
    // 180°30 E sums to 180.5 and is invalid even though each part passed its own limit; 90°00 N is
    // valid.
    if (value > (isLongitude ? 180.0 : 90.0))
        parts.kind = ckInvalid;
    return parts;
}

} // namespace

tCoordParts ParseCoordText(const tTextContext& ctx, const QString& text, bool isLongitude,
                           const QString& separator) {
    const tCoordParts display = ParseDisplayCoord(ctx, text, isLongitude, separator);
    // An empty text gives ckEmpty, not ckInvalid, so it returns here without the file-form
    // attempt.
    if (display.kind != ckInvalid)
        return display;
    // The compact chart-file form ("13e24", "52n31:05") is taken as well.
    const tCoordParts file = ParseCoordFileText(text, isLongitude);
    // When both readers fail, the display reader's parts are returned.
    return file.kind != ckInvalid ? file : display;
}

QString FormatCoordText(const tTextContext& ctx, const tCoordParts& parts,
                        const QString& separator) {
    // Minutes always take two digits. Seconds appear only when nonzero, so 52°31'00 N is written
    // as 52°31 N.
    QString text = QString::number(parts.degrees) + separator + TwoDigits(parts.minutes);
    if (parts.seconds > 0)
        text += QLatin1Char('\'') + TwoDigits(parts.seconds);
    return text + QLatin1Char(' ') + DirectionLetter(ctx, parts.kind);
}

QString FormatCoordValue(const tTextContext& ctx, double value, bool isLongitude,
                         const QString& separator, bool compact) {
    // A non-finite value is written as 0°00 with the east or north letter.
    if (!std::isfinite(value))
        value = 0.0;
    const tCoordKind kind = value < 0 ? (isLongitude ? ckWest : ckSouth)
                                      : (isLongitude ? ckEast : ckNorth);
    const double magnitude = std::fabs(value);
    const double whole = std::trunc(magnitude);
    // nearbyint rounds halves to the even neighbour.
    const int minutes = int(std::nearbyint((magnitude - whole) * 60.0));
    // Rounding can reach 60 minutes, which carries into the degrees: 13.9999 gives 14°00 rather
    // than 13°60.
    QString text = minutes == 60
                       ? QString::number(whole + 1, 'f', 0) + separator + QLatin1String("00")
                       : QString::number(whole, 'f', 0) + separator + TwoDigits(minutes);
    if (!compact)
        text += QLatin1Char(' ');
    // Worked example: 5.5 as a compact longitude gives minutes 30, no blank before the east
    // letter, and a leading blank, so it becomes " 5°30" followed by the letter.
    text += DirectionLetter(ctx, kind);
    // Compact texts line up in columns.
    if (compact && magnitude < 10)
        text.prepend(QLatin1Char(' '));
    return text;
}

tLonLat ParseLonLat(const tTextContext& ctx, const QString& lonText, const QString& latText,
                    const QString& separator) {
    tLonLat result;
    // A text that can't be read contributes the parts read so far, as a positive value.
    result.lon = SignedDegrees(ParseCoordText(ctx, lonText, true, separator), ckWest);
    result.lat = SignedDegrees(ParseCoordText(ctx, latText, false, separator), ckSouth);
    return result;
}

QString CoordFileText(const tCoordParts& parts) {
    // The table is indexed by kind, so ckInvalid and ckEmpty add no letter.
    static const QString kLetters[] = {QString(), QString(), QStringLiteral("n"),
                                       QStringLiteral("s"), QStringLiteral("e"),
                                       QStringLiteral("w")};
    const int kind = int(parts.kind);
    QString text = QString::number(parts.degrees);
    if (kind >= 0 && kind <= int(ckWest))
        text += kLetters[kind];
    // Worked example: parts 52, 31, 5 with ckNorth give 52n31:05; zero seconds are left out.
    text += TwoDigits(parts.minutes);
    if (parts.seconds > 0)
        text += QLatin1Char(':') + TwoDigits(parts.seconds);
    return text;
}

QString NormalizeCoordFileText(const tTextContext& ctx, const QString& text, bool isLongitude,
                               const QString& separator) {
    tCoordParts parts = ParseCoordText(ctx, text, isLongitude, separator);
    // A coordinate without its letter could not be read back: an empty or
    // unreadable field is written as 0 degrees east or north.
    const bool lettered = isLongitude ? parts.kind == ckEast || parts.kind == ckWest
                                      : parts.kind == ckNorth || parts.kind == ckSouth;
    if (!lettered)
        parts = tCoordParts{0, 0, 0, isLongitude ? ckEast : ckNorth};
    return CoordFileText(parts);
}

} // namespace ortolan
