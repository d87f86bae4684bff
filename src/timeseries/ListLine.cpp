/*
 * Turns a search's event records into list lines: ListLineOf picks the layout by event kind, with
 * AspectLine covering aspect, near and end records, and puts the two letters of ListLineKind in
 * front. WriteListLines stores each line in its record, and ListRowOf splits that stored text, so
 * lines must be written before rows are read. ListShownYear and ListTopRow find the row to scroll
 * to by the year on the request's clock.
 */
#include "ListLine.h"

#include "ResultLines.h"
#include "SearchAspects.h"
#include "ShownTime.h"

#include "core/CoordText.h"
#include "core/DateText.h"
#include "core/Ephemeris.h"
#include "core/MoonPhase.h"
#include "core/ZodiacText.h"

#include <algorithm>

namespace ortolan {

namespace {

QString DateText(const tListHit& h, const tTransitRequest& r, const tListTexts& texts) {
    const bool bodies = r.rotatingPlanets, houses = r.rotatingHouses;
    // With rotating planets the last flag is set and the first two are cleared; with rotating
    // houses only the second is cleared.
    return ListDateField(texts.ctx, r, h.hit.When, !bodies, !(bodies || houses), bodies).text;
}

QString Position(const tListHit& h, bool oobMark) {
    return ZodiacText(h.hit.Pos, oobMark && h.outOfBounds, true, false, false);
}

QString BoundsMark(const tListHit& h) { return h.boundsChange > 0 ? QStringLiteral(" +") : QStringLiteral(" -"); }

QString AspectLine(const tListHit& h, const tTransitRequest& r, const tListTexts& texts) {
    const bool near = h.event == tHitEvent::Near, end = h.event == tHitEvent::End;
    const bool bodies = r.rotatingPlanets;
    QString symbol;
    // With rotating houses a conjunction shows its target less 100, e.g. target 112 gives "12",
    // which ListRowOf keeps as a two-character symbol; otherwise rotating planets leave the symbol
    // empty.
    if (r.rotatingHouses && h.aspect == aspect::Conjunction)
        symbol = QString::number(h.target - 100);
    else if (!bodies)
        symbol = AspectSymbol(h.aspect);
    QString pos = Position(h, !end);
    if (bodies)
        pos += QLatin1Char(' ');
    else if (!near && !end && h.retrograde)
        pos += QStringLiteral(" R");
    if (near)
        pos += QLatin1Char(' ') + texts.nearText;
    if (end)
        pos += QLatin1Char(' ') + texts.endText;
    // Only a lunation's conjunction or opposition gets the short phase name; its other aspects get
    // the grey style in ListLineKind.
    if (h.lunation && (h.aspect == aspect::Conjunction || h.aspect == aspect::Opposition))
        pos += QLatin1Char(' ') + PhaseShortName(texts.phaseShort, h.eclipse);
    QString extra;
    if (bodies && texts.bodyName)
        extra = QLatin1Char(' ') + texts.bodyName(h.target);
    return ListLineKind(h, r) + symbol + DateText(h, r, texts) + pos + extra;
}

} // namespace

QString ListLineKind(const tListHit& h, const tTransitRequest& r) {
    // Event kinds decide first; for the other events, rotating targets win over a lunation.
    switch (h.event) {
    case tHitEvent::Station:
    case tHitEvent::Ingress:
    case tHitEvent::Bounds:
        return QStringLiteral("CG");
    case tHitEvent::End:
        return QStringLiteral("GB");
    default:
        break;
    }
    if (r.rotatingHouses || r.rotatingPlanets)
        return QStringLiteral("CB");
    if (h.lunation && h.aspect != aspect::Conjunction && h.aspect != aspect::Opposition)
        return QStringLiteral("GG");
    return QStringLiteral("GB");
}

QString ListLineOf(const tListHit& h, const tTransitRequest& r, const tListTexts& texts) {
    switch (h.event) {
    case tHitEvent::Aspect:
    case tHitEvent::Near:
    case tHitEvent::End:
        return AspectLine(h, r, texts);
    case tHitEvent::Station:
        // Both endings are four characters wide, and the blank after "CG" becomes a one-character
        // blank symbol field.
        return QStringLiteral("CG ") + DateText(h, r, texts) + Position(h, !h.stationInOrb) +
               (h.stationDir == 1 ? QStringLiteral("   S") : QStringLiteral(" R S"));
    case tHitEvent::Ingress:
        return QStringLiteral("CG-") + DateText(h, r, texts) + Position(h, true) +
               (h.retrograde ? QStringLiteral(" R") : QString()) +
               (h.boundsChange != 0 ? BoundsMark(h) : QString());
    case tHitEvent::Bounds: {
        QString date = DateText(h, r, texts);
        date.chop(1);
        return QStringLiteral("CG ") + date + QStringLiteral("~   ") +
               FormatCoordValue(texts.ctx, h.decl, false, kDegreeSign, true) + BoundsMark(h);
    }
    }
    return {};
}

// Reads the stored line, so WriteListLines must have run for this record.
tListRow ListRowOf(const tListHit& hit) { return ListRowOf(hit.line); }

int ListShownYear(const tTransitRequest& r, double jdUt) {
    return CalendarMoment(ShownTimeOf(r, jdUt).localJd, r.gregflag == 1).year;
}

int ListTopRow(const tTransitResult& result, const tTransitRequest& r, int anchorYear) {
    // The first record in list order with the anchor year wins: at index 12 the top row is 7, and
    // at index 3 it is clamped to 0.
    for (size_t i = 0; i < result.hits.size(); ++i)
        if (ListShownYear(r, result.hits[i].hit.When) == anchorYear)
            return std::max(0, int(i) - 5);
    return 0;
}

void WriteListLines(tTransitResult& result, const tTransitRequest& r, const tListTexts& texts) {
    for (tListHit& h : result.hits)
        h.line = ListLineOf(h, r, texts);
}

} // namespace ortolan
