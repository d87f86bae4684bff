#include "LabelTexts.h"

#include "core/SelectionLists.h"
#include "core/ZodiacText.h"

#include <cmath>

namespace ortolan {

namespace {

QString Anchor(int target, const QString& text) {
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target).arg(text.toHtmlEscaped());
}

QString Percent(double relSpeed) { return QString::number(relSpeed * 100, 'f', 1); }

} // namespace

QString DeclinationText(double d) {
    const double a = std::fabs(d);
    int deg = int(a);
    int min = int(std::lround((a - deg) * 60));
    if (min == 60) {
        ++deg;
        min = 0;
    }
    return QStringLiteral("%1%2\u00B0%3'").arg(d < 0 ? "-" : "+").arg(deg).arg(min, 2, 10, QLatin1Char('0'));
}

tLabelTexts MakeLabelTexts(const tDrawTexts& texts, const tPlanet& body, int code, double position, int synNo,
                           tArgb glyphColour) {
    tLabelTexts t;
    const QString name = code == code::TrueNode ? texts.Text(QStringLiteral("Tr. Node"))
                                                : BodyName(*texts.lang, texts.angles, code);
    const QString pos = ZodiacText(position, false, false, true, false).trimmed();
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

    const int degree = int(std::trunc(position));
    if (degree >= 0 && degree < texts.sabians.size())
        t.sabian = texts.sabians[degree];

    const bool progressed = glyphColour == colour::Progressed;
    const bool directed = glyphColour == colour::Directed;
    const int birthEntry = SelectionPosition(code, tSelectionColumn::Birth);
    if (progressed && IsPersonalPoint(code)) {
        const int target = code == code::Ascendant ? -37 : code == code::Midheaven ? -38 : -20 - birthEntry;
        t.link += Anchor(target, "Progr. " + name + " " + texts.Text(QStringLiteral("wl0"))) + "<br>";
    }
    if (synNo == 0) {
        t.link += Anchor(-1 - birthEntry, name + " " + texts.Text(QStringLiteral("wl0")));
    } else {
        const int kind = progressed ? 3 : directed ? 4 : 2;
        const int w = SelectionPosition(code, tSelectionColumn(kind));
        if (w == kNoPosition)
            t.link += Anchor(kNoActionTarget, name + " " + texts.Text(QStringLiteral("wle")));
        else
            t.link += Anchor(-100 - w, name + " " + texts.Text(QStringLiteral("wl%1").arg(kind)));
    }
    return t;
}

} // namespace ortolan
