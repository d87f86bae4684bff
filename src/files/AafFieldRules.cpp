/*
 * Turns single chart-file fields into numbers and selector states. AafWholeNumber is the strict
 * number parser that the zone rules build on, and every failure throws tConversionError carrying a
 * short excerpt of the field.
 */
#include "AafFieldRules.h"

#include "core/ConversionError.h"
#include "core/ZoneText.h"

#include <cstdlib>
#include <limits>

namespace ortolan {

namespace {

constexpr qsizetype kExcerptLength = 40;

int CheckedInt(qint64 value, const QString& field) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw tConversionError(AafFieldExcerpt(field));
    return int(value);
}

} // namespace

QString AafFieldExcerpt(const QString& field) {
    // At most 40 characters, followed by "…" only when the field was cut.
    return field.size() <= kExcerptLength ? field : field.left(kExcerptLength) + QChar(0x2026);
}

int AafWholeNumber(const QString& field) {
    qsizetype i = 0;
    const bool negative = field.startsWith(QLatin1Char('-'));
    if (negative || field.startsWith(QLatin1Char('+')))
        i = 1;
    // An empty field or a lone sign is not a number.
    if (i == field.size())
        throw tConversionError(AafFieldExcerpt(field));
    qint64 value = 0;
    for (; i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        if (c < u'0' || c > u'9')
            throw tConversionError(AafFieldExcerpt(field));
        value = value * 10 + (c - u'0');
        // Capping at int max + 1 keeps the running value from overflowing and still admits
        // "-2147483648"; "2147483648" passes here, but CheckedInt rejects it.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            throw tConversionError(AafFieldExcerpt(field));
    }
    return CheckedInt(negative ? -value : value, field);
}

int AafKindIndex(const QString& field) {
    const QString kind = field.toLower();
    if (kind == QLatin1String("m"))
        return 0;
    if (kind == QLatin1String("f"))
        return 1;
    if (kind == QLatin1String("o") || kind == QLatin1String("l"))
        return 2;
    if (kind == QLatin1String("ko"))
        return 4;
    return 3;
}

int AafSourceState(const QString& code) {
    // "1*", "1" and the digits are exact; the letter codes take any case.
    static const char* const kCodes[] = {"1*", "1f", "1", "2m", "2f", "2p", "2b", "2r", "3", "4"};
    const QString lower = code.toLower();
    for (int i = 0; i < 10; ++i)
        if (lower == QLatin1String(kCodes[i]))
            return i + 1;
    return 0;
}

int AafZoneValue(const QString& field) {
    // A bare "0h" has no direction letter, so it becomes "0e", which reads as 0.
    QString text = field == QLatin1String("0h") ? QStringLiteral("0e") : field;
    // "1he00" -> "1e00": the first lower-case "h" goes, then the first "h"
    // of either case that is left ("1HE00").
    const qsizetype lowerH = text.indexOf(QLatin1Char('h'));
    if (lowerH >= 0)
        text.remove(lowerH, 1);
    const qsizetype anyH = text.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (anyH >= 0)
        text.remove(anyH, 1);

    bool west = false;
    // An "e" wins over a "w". Only without an "e" is the offset west, and then the minutes are
    // negated too: "5w30" gives -500 - 30 = -530.
    qsizetype letter = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (letter < 0) {
        letter = text.indexOf(QLatin1Char('w'), 0, Qt::CaseInsensitive);
        west = true;
    }
    if (letter < 0)
        throw tConversionError(AafFieldExcerpt(field));

    qint64 zone = qint64(AafWholeNumber(text.left(letter))) * 100;
    if (west)
        zone = -zone;
    if (letter + 1 < text.size()) {
        QString minutes = text.mid(letter + 1);
        if (minutes.endsWith(QLatin1Char('m')))
            minutes.chop(1);
        const qint64 m = AafWholeNumber(minutes);
        zone += west ? -m : m;
    }
    return CheckedInt(zone, field);
}

tAafDst AafApplyDst(int zone, const QString& field) {
    tAafDst dst{0, zone};
    // Local mean time and any value above it keep their zone; the DST code is still set.
    const bool adjust = zone < kLocalMeanTime;
    qint64 value = zone;
    const auto is = [&field](const char* text, Qt::CaseSensitivity cs) {
        return field.compare(QLatin1String(text), cs) == 0;
    };
    if (is("w", Qt::CaseInsensitive) || is("1", Qt::CaseSensitive)) {
        dst.code = 1;
        if (adjust)
            value += 100;
    } else if (is("2", Qt::CaseSensitive)) {
        dst.code = 2;
        if (adjust)
            value += 200;
    } else if (is("h", Qt::CaseSensitive)) {
        dst.code = 3;
        if (adjust) {
            // Half an hour added to hours*100+minutes can leave 60 or more minutes: 130 + 30 =
            // 160, plus 40 gives 200, that is 2:00; -515 gives -485, then -445.
            value += 30;
            if (std::llabs(value % 100) >= 60)
                value += 40;  // the minutes carry into the hours
        }
    } else if (is("l", Qt::CaseInsensitive)) {
        // An "l" sets local mean time whatever the zone. Any other field leaves code 0 and the
        // zone as given.
        value = kLocalMeanTime;
    }
    dst.zone = CheckedInt(value, field);
    return dst;
}

} // namespace ortolan
