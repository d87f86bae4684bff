/*
 * Translates the program's glyph letters into the Unicode text drawn with the symbol fonts, and
 * supplies a vector figure for Quaoar, which has no font glyph. SymbolText maps each character on
 * its own through a lookup table built once on first use; characters without an entry pass through
 * unchanged, so glyph letters and ordinary text can be mixed in one string. QuaoarPath builds its
 * figure from fractions of the requested box size, so it scales with the text it stands among.
 */
#include "Glyphs.h"

#include <QHash>

namespace ortolan {

namespace {

const QHash<QChar, QString>& SymbolTable() {
    // Keys are single characters, some of them outside ASCII; a few values are plain letters
    // rather than symbols, so those points are printed as text.
    static const QHash<QChar, QString> table{
        // Signs.
        {'a', QStringLiteral("\u2648")}, {'s', QStringLiteral("\u2649")}, {'d', QStringLiteral("\u264A")},
        {'f', QStringLiteral("\u264B")}, {'g', QStringLiteral("\u264C")}, {'h', QStringLiteral("\u264D")},
        {'j', QStringLiteral("\u264E")}, {'k', QStringLiteral("\u264F")}, {'l', QStringLiteral("\u2650")},
        {'v', QStringLiteral("\u2651")}, {'x', QStringLiteral("\u2652")}, {'c', QStringLiteral("\u2653")},
        // Aspects.
        {'q', QStringLiteral("\u260C")}, {'w', QStringLiteral("\u260D")}, {'e', QStringLiteral("\u25B3")},
        {'r', QStringLiteral("\u25A1")}, {'t', QStringLiteral("\u26B9")}, {'o', QStringLiteral("\u26BB")},
        {'y', QStringLiteral("\u2220")}, {'u', QStringLiteral("\u26BC")},
        // Bodies and points.
        {'Q', QStringLiteral("\u2609")}, {'W', QStringLiteral("\u263D")}, {'E', QStringLiteral("\u263F")},
        {'R', QStringLiteral("\u2640")}, {'T', QStringLiteral("\u2642")}, {'Y', QStringLiteral("\u2643")},
        {'U', QStringLiteral("\u2644")}, {QChar(0x201A), QStringLiteral("\u2645")},
        {'O', QStringLiteral("\u2646")}, {'P', QStringLiteral("\u2647")}, {'C', QStringLiteral("\u26B3")},
        {'M', QStringLiteral("\u26B7")}, {QChar(0x00AC), QStringLiteral("\u2BDB")},
        {QChar(0x00BA), QStringLiteral("\u2BF2")}, {QChar(0x2039), QStringLiteral("\u260A")},
        {QChar(0x0152), QStringLiteral("\u260B")}, {'`', QStringLiteral("\u26B8")},
        {'Z', QStringLiteral("AC")}, {'X', QStringLiteral("MC")}, {'+', QStringLiteral("+")},
    };
    return table;
}

} // namespace

QString SymbolText(const QString& glyphLetters) {
    QString out;
    // value() returns the fallback when the key is absent, e.g. "Q1" becomes Q's symbol followed
    // by "1"; an empty input gives an empty string.
    for (QChar ch : glyphLetters)
        out += SymbolTable().value(ch, QString(ch));
    return out;
}

QPainterPath QuaoarPath(double size) {
    // A ring over a cross: the orbit above, the stem and bar below.
    QPainterPath p;
    // For size 20: r = 5.2 and the centre is (10, 6.8); the stem runs from y 12 to 19 and the bar
    // lies at y 15.6 from x 6 to 14.
    const double r = size * 0.26;
    const QPointF centre(size * 0.5, size * 0.34);
    p.addEllipse(centre, r, r);
    p.moveTo(centre.x(), centre.y() + r);
    p.lineTo(centre.x(), size * 0.95);
    p.moveTo(size * 0.3, size * 0.78);
    p.lineTo(size * 0.7, size * 0.78);
    // A diagonal through the ring: offsets of 0.7 r on both axes put its ends about 0.99 r from
    // the centre, just inside the circle.
    p.moveTo(centre.x() - r * 0.7, centre.y() - r * 0.7);
    p.lineTo(centre.x() + r * 0.7, centre.y() + r * 0.7);
    return p;
}

} // namespace ortolan
