/*
 * Converts clock zone texts to and from the packed zone value, hours * 100 + minutes, with local
 * mean time as a separate marker. ParseZoneText reads each number through ReadZoneInteger and
 * throws tConversionError on any rejected form. The padded formatter writes zero as "+0" and
 * minutes as two digits.
 */
#include "ZoneText.h"

#include "ConversionError.h"
#include "DateText.h"

#include <cstdlib>

namespace ortolan {

namespace {

// Hours beyond this are no offset of a clock; they also keep hours * 100 +
// minutes far from the end of int (kLocalMeanTime is 99 hours).
constexpr int kMaxZoneHours = 99;

// A signed decimal integer of at most nine digits.
bool ReadZoneInteger(const QString& text, int& value) {
    const QString trimmed = text.trimmed();
    const qsizetype digits =
        trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-'))
            ? trimmed.size() - 1
            : trimmed.size();
    // Characters are counted after an optional sign, so at most nine keeps the value below 10^9
    // and inside int; toInt still rejects non-digits.
    if (digits < 1 || digits > 9)
        return false;
    bool ok = false;
    value = trimmed.toInt(&ok);
    return ok;
}

} // namespace

double ZoneHours(int zoneValue) {
    // Both parts truncate toward zero, so a negative value keeps its sign in each: -330 gives -3 +
    // -30 / 60.0 = -3.5.
    return zoneValue / 100 + (zoneValue % 100) / 60.0;
}

int ParseZoneText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.contains(QLatin1Char('L')))
        return kLocalMeanTime;

    int hours = 0;
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        if (!ReadZoneInteger(trimmed, hours) || std::abs(hours) > kMaxZoneHours)
            throw tConversionError(text);
        return hours * 100;
    }

    // Minutes carry no sign of their own: "-0:30" is half an hour west.
    int minutes = 0;
    const QString minutesText = trimmed.mid(colon + 1).trimmed();
    // The minutes must start with a digit, so "5:-30" and "5:+30" are rejected although toInt
    // would take them; indexing [0] is in range because ReadZoneInteger has already required at
    // least one character.
    if (!ReadZoneInteger(trimmed.left(colon), hours) || !ReadZoneInteger(minutesText, minutes)
        || !minutesText[0].isDigit() || minutes > 59 || std::abs(hours) > kMaxZoneHours)
        throw tConversionError(text);
    // The sign comes from the text, because "-0" reads as hours 0: "-0:30" gives 0 - 30 = -30, and
    // "-3:30" gives -300 - 30 = -330.
    return trimmed.startsWith(QLatin1Char('-')) ? hours * 100 - minutes : hours * 100 + minutes;
}

QString FormatZoneText(int zoneValue) {
    if (zoneValue == kLocalMeanTime)
        return QStringLiteral("L");
    const int hours = zoneValue / 100;
    const int minutes = zoneValue % 100;
    QString text = QString::number(hours);
    if (minutes != 0)
        text += QLatin1Char(':') + QString::number(qAbs(minutes));
    // Only values from -99 to -1 lack a minus from QString::number, because their hours truncate
    // to 0: -30 first becomes "0:30" and gains its '-' in the else branch.
    if (zoneValue > 0)
        text.prepend(QLatin1Char('+'));
    else if (zoneValue > -100 && zoneValue < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString FormatZoneTextPadded(int zoneValue) {
    const int hours = zoneValue / 100;
    if (hours == kLocalMeanTime / 100)
        return QStringLiteral("L");
    const int minutes = qAbs(zoneValue % 100);
    QString text = QString::number(hours);
    if (zoneValue >= 0)
        text.prepend(QLatin1Char('+'));
    else if (zoneValue > -100)
        text.prepend(QLatin1Char('-'));
    if (minutes > 0)
        text += QLatin1Char(':') + TwoDigits(minutes);
    return text;
}

} // namespace ortolan
