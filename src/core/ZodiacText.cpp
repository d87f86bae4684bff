/*
 * Converts ecliptic longitudes to and from a sign-code text of degree, two-letter sign code,
 * minutes and optional seconds, and maps sign numbers to codes and glyph letters. The reader
 * expects fixed columns: a two-digit degree at 0, the code at 2, minutes at 4, and seconds after a
 * ':' at 6. That is the compact writer's output with seconds. A column that is not a number raises
 * tConversionError carrying the whole text.
 */
#include "ZodiacText.h"

#include "Bodies.h"
#include "ConversionError.h"

#include <array>
#include <cmath>

namespace ortolan {

namespace {

// The two code sets differ only at index 8, "sa" against "sg".
constexpr std::array<const char*, 12> kSignCodes{"ar", "ta", "ge", "cn", "le", "vi",
                                                 "li", "sc", "sa", "cp", "aq", "pi"};
constexpr std::array<const char*, 12> kCompactCodes{"ar", "ta", "ge", "cn", "le", "vi",
                                                    "li", "sc", "sg", "cp", "aq", "pi"};
constexpr std::array<char, 12> kSignGlyphs{'a', 's', 'd', 'f', 'g', 'h',
                                           'j', 'k', 'l', 'v', 'x', 'c'};

// Folds any int, negatives included, into 0-11: -1 gives 11 and 13 gives 1.
int SafeSign(int s) { return ((s % 12) + 12) % 12; }

QString Pad2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

int ReadInt(const QString& text, const QString& whole) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw tConversionError(whole);
    return v;
}

} // namespace

QString SignCode(int sign) { return QString::fromLatin1(kSignCodes[SafeSign(sign)]); }
QString CompactSignCode(int sign) { return QString::fromLatin1(kCompactCodes[SafeSign(sign)]); }
QString SignGlyph(int sign) { return QString(QLatin1Char(kSignGlyphs[SafeSign(sign)])); }

QString ZodiacText(double x, bool outOfBounds, bool wide, bool seconds, bool compact) {
    // Splits x by truncation, without rounding, into sign, degree within the sign, minutes and
    // seconds: 45.5 gives sign 1, 15 degrees and 30 minutes.
    const int s = int(std::trunc(x / 30.0));
    const int deg = int(std::trunc(x)) - 30 * s;
    const double frac = x - std::trunc(x);
    const int min = int(std::trunc(frac * 60.0));
    const double x60 = x * 60.0;
    // The seconds come from the fraction of x counted in minutes, so they continue from the
    // minutes.
    const int sec = int(std::trunc((x60 - std::trunc(x60)) * 60.0));

    QString degText;
    // wide pads the degree to three columns with blanks, seconds to two digits with zeros;
    // otherwise it is unpadded.
    if (wide)
        degText = QStringLiteral("%1").arg(deg, 3);
    else if (seconds)
        degText = Pad2(deg);
    else
        degText = QString::number(deg);

    QString signText;
    // compact uses the "sg" set with nothing around it; out of bounds puts the code in quotes,
    // otherwise blanks surround it.
    if (compact)
        signText = CompactSignCode(s);
    else if (outOfBounds)
        signText = "'" + SignCode(s) + "'";
    else
        signText = " " + SignCode(s) + " ";

    QString text = degText + signText + Pad2(min);
    if (seconds)
        text += ":" + Pad2(sec);
    return text;
}

int SignCodeIndex(const QString& code) {
    // Only the first 11 codes are compared, so any unmatched text reads as 11.
    for (int i = 0; i < 11; ++i)
        if (code == QLatin1String(kCompactCodes[i]))
            return i;
    return 11;
}

double ParseZodiacText(const QString& t) {
    const int deg = ReadInt(t.mid(0, 2), t);
    const int sign = SignCodeIndex(t.mid(2, 2));
    const int min = ReadInt(t.mid(4, 2), t);
    double value = deg + 30.0 * sign + min / 60.0;
    // Seconds are added only when a ':' follows the minutes.
    if (t.size() > 6 && t[6] == QLatin1Char(':'))
        value += ReadInt(t.mid(7, 2), t) / 3600.0;
    return value;
}

double ParseZodiacTextOrNone(const QString& text) {
    // Texts of 5 characters or fewer give -1 instead of throwing; longer ones can still throw.
    // Lower case matches the codes.
    if (text.size() <= 5)
        return -1.0;
    return ParseZodiacText(text.toLower());
}

tBodyPosition ParseBodyPosition(const QString& text) {
    const QString lower = text.toLower();
    // A two-letter body code, then the zodiac text from column 2, at most 9 characters such as
    // "05ar30:15".
    return {ShortCodeIndex(lower.left(2)), ParseZodiacText(lower.mid(2, 9))};
}

} // namespace ortolan
