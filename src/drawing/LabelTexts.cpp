/*
 * Builds the HTML texts shown for a body of a chart: a hover hint, an info line, the Sabian symbol
 * of its degree and links whose numeric targets name a selection-list entry to act on.
 * MakeLabelTexts gathers name, zodiac position and declination through helpers, adds speed only
 * when it is known, and picks link targets from the body's selection-list positions. Which column
 * it uses depends on whether synNo is 0 and on the glyph colour, which marks progressed and
 * directed bodies.
 */
#include "LabelTexts.h"

#include "core/CoordText.h"
#include "core/SelectionLists.h"
#include "core/ZodiacText.h"

#include <cmath>

namespace ortolan {

namespace {

QString Anchor(int target, const QString& text) {
    // The target number becomes the href; the text is HTML-escaped so names holding "<" or "&"
    // keep the markup intact.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target).arg(text.toHtmlEscaped());
}

// A fraction as a percentage with one decimal: 0.873 gives "87.3".
QString Percent(double relSpeed) { return QString::number(relSpeed * 100, 'f', 1); }

} // namespace

QString DeclinationText(double d) {
    // North and south are written alike in every language.
    return FormatCoordValue(tTextContext{}, d, false, QStringLiteral("\u00B0"), false);
}

tLabelTexts MakeLabelTexts(const tDrawTexts& texts, const tPlanet& body, int code, double position, int synNo,
                           tArgb glyphColour) {
    tLabelTexts t;
    const QString name = BodyName(*texts.lang, texts.angles, code);
    const QString pos = ZodiacText(position, false, false, true, false).trimmed();
    // A relative speed of -1 or less counts as unknown; the hint and info then leave out speed and
    // declination.
    const bool speedKnown = body.RelSpeed > -1;
    const QString decl = DeclinationText(body.PlanetDecl) + (body.OutOfBounds ? QStringLiteral("+") : QString());

    t.hint = "<b><p>" + name.toHtmlEscaped() + "</b><br>" + pos;
    if (speedKnown)
        t.hint += "<br>v = " + Percent(body.RelSpeed) + " %<br>d = " + decl;
    t.hint += "</p>";

    t.info = pos;
    if (speedKnown)
        t.info += " / " + decl + "<br>" + QString::number(body.Speed, 'f', 4) + "\u00B0/" +
                  texts.Text(QStringLiteral("MoveDay")) + " (" + Percent(body.RelSpeed) + " %)";

    // Truncation picks the degree the position lies in, e.g. 29.9 gives entry 29; degrees outside
    // the list leave the Sabian text empty.
    const int degree = int(std::trunc(position));
    if (degree >= 0 && degree < texts.sabians.size())
        t.sabian = texts.sabians[degree];

    const bool progressed = glyphColour == colour::Progressed;
    const bool directed = glyphColour == colour::Directed;
    // The south node's links select the node, whose entries the lists hold.
    const int listCode = code == code::SouthNode ? code::TrueNode : code;
    const int birthEntry = SelectionPosition(listCode, tSelectionColumn::Birth);
    if (progressed && IsPersonalPoint(code)) {
        // For other personal points the target counts down from the birth entry, e.g. entry 3
        // gives -23. This link comes first, followed by a line break.
        const int target = code == code::Ascendant ? -37 : code == code::Midheaven ? -38 : -20 - birthEntry;
        t.link += Anchor(target, "Progr. " + name + " " + texts.Text(QStringLiteral("wl0"))) + "<br>";
    }
    if (synNo == 0) {
        // The birth entry is encoded as -1 minus its position, e.g. entry 3 gives -4.
        t.link += Anchor(-1 - birthEntry, name + " " + texts.Text(QStringLiteral("wl0")));
    } else {
        // Column 2 serves other charts unless the colour marks them progressed (3) or directed
        // (4); a found position w links to -100 - w, e.g. w = 7 gives -107.
        const int kind = progressed ? 3 : directed ? 4 : 2;
        const int w = SelectionPosition(listCode, tSelectionColumn(kind));
        if (w == kNoPosition)
            t.link += Anchor(kNoActionTarget, name + " " + texts.Text(QStringLiteral("wle")));
        else
            t.link += Anchor(-100 - w, name + " " + texts.Text(QStringLiteral("wl%1").arg(kind)));
    }
    return t;
}

} // namespace ortolan
