/*
 * Writes the text column beside the wheel: one row per body with name, position and marks. For a
 * synastry it adds the partner's rows and both charts' Ascendant and MC; otherwise the house cusps
 * and bars of the weighted element and quality counts. CountElements sums the weights by element
 * and quality; WriteBodyRows writes each chart's rows from a base row the caller chooses.
 */
#include "TextPanel.h"

#include "Fonts.h"

#include "core/AngleMath.h"
#include "core/ZodiacText.h"

#include <cmath>

namespace ortolan {

namespace {

// The true node uses its own short text key; every other code gets its name from BodyName.
QString RowName(const tDrawTexts& texts, int code) {
    if (code == code::TrueNode)
        return texts.Text(QStringLiteral("Tr. Node"));
    return BodyName(*texts.lang, texts.angles, code);
}

// Progressed wins over directed; the partner colour applies only to an entry that is neither,
// otherwise the list's default colour stays.
tArgb EntryColour(const tPlanet& p, bool partner) {
    if (p.Progressed)
        return colour::Progressed;
    if (p.Directed)
        return colour::Directed;
    return partner ? colour::Partner : colour::KeepDefault;
}

void WriteBodyRows(tDisplayList& list, const tWheelLayout& l, const tDrawTexts& texts, const tChartList& chart,
                   double base, bool partner) {
    // At most kBodyCount rows, fewer if the chart list is shorter; each row stands TextRowSpace
    // below the one before.
    for (int pos = 0; pos < kBodyCount && pos < int(chart.size()); ++pos) {
        const tPlanet& p = chart[size_t(pos)];
        const double y = base + pos * l.TextRowSpace;
        tFontChoice font;
        font.c = EntryColour(p, partner);
        tFontChoice value = font;
        // Out-of-bounds sets the position and marks in bold, never the name.
        value.bold = p.OutOfBounds;
        QString marks;
        if (p.Valid && p.Retrograde)
            marks += QStringLiteral("R");
        // MoonPhase −1 means no phase; the short texts are indexed one past the class, and an
        // index out of range adds nothing.
        if (p.Valid && p.MoonPhase != -1) {
            const int i = p.MoonPhase + 1;
            if (i >= 0 && i < texts.phaseShort.size())
                marks += (marks.isEmpty() ? QString() : QStringLiteral(" ")) + texts.phaseShort[i];
        }
        // A name longer than the room before its marks ("True Node" with its
        // R, the Moon with an eclipse class) is set smaller until it fits.
        double right = l.TextCol2 - l.TextColR;
        // The name must end TextColR before the position column and, with marks, a further marks
        // width plus TextColR before it.
        if (!marks.isEmpty())
            right -= MeasureText(marks, value, EffectiveSize(list, value)).width() + l.TextColR;
        const QString name = RowName(texts, p.PlanetNo);
        // The name is written and measured; if too wide it is removed and rewritten at the ratio
        // of room to width times 0.98, at most three times, and the fourth try is kept however
        // wide it is.
        for (int attempt = 0;; ++attempt) {
            const double width = list.Text({l.TextCol1, y}, name, font).size.width();
            if (l.TextCol1 + width <= right || attempt == 3)
                break;
            list.items.pop_back();
            font.s = EffectiveSize(list, font) * (right - l.TextCol1) / width * 0.98;
        }
        // A body without data shows that, never a position (the points view says why).
        list.Text({l.TextCol2, y},
                  p.Valid ? ZodiacText(p.PlanetPos, false, false, false, false) : texts.Text(QStringLiteral("NotAvailableShort")),
                  value);
        // The marks end TextColR before the position column.
        if (!marks.isEmpty())
            list.TextRightAligned({l.TextCol2 - l.TextColR, y}, marks, value);
    }
}

} // namespace

// Only valid body slots count, each with its own weight; the Ascendant and MC add weights[19] and
// weights[20] only with a known time and a full-size list. E.g. a body weighted 2 adds 2 both to
// its sign's element and to its quality.
tElementCounts CountElements(const tChartList& chart, const std::array<int, 21>& weights, bool timeUnknown) {
    tElementCounts counts;
    const auto add = [&](double longitude, int weight) {
        const tSignParts s = SignParts(longitude);
        counts.elements[size_t(s.element)] += weight;
        counts.qualities[size_t(s.quality)] += weight;
    };
    for (int pos = 0; pos < kBodyCount && pos < int(chart.size()); ++pos)
        if (chart[size_t(pos)].Valid)
            add(chart[size_t(pos)].PlanetPos, weights[size_t(pos)]);
    // A shorter list holds no angle slots, so they are left out.
    if (!timeUnknown && chart.size() >= size_t(kChartListSize)) {
        add(chart[kAscendantPos].PlanetPos, weights[19]);
        add(chart[kMidheavenPos].PlanetPos, weights[20]);
    }
    return counts;
}

void WriteTextPanel(tDisplayList& list, const tWheelLayout& l, const tDrawTexts& texts, const tSlotDrawInput& in,
                    const tDrawOptions& options) {
    const tChartList& chart = *in.chart;
    WriteBodyRows(list, l, texts, chart, l.TextRow1, false);

    const tArgb lineColour = colour::LightGrey;
    // A synastry shows a separator, the partner's rows starting trunc(6f) − 1 below TextRow3, and
    // the angles, with no cusps and no bars.
    if (in.IsSyn()) {
        list.Line({l.TextCol1, l.TextRow3}, {l.TextCol1 + l.TextColSpace, l.TextRow3}, l.ThinLine, lineColour);
        const double partnerBase = l.TextRow3 + std::trunc(l.TextElQuFactor * 6) - 1;
        WriteBodyRows(list, l, texts, *in.partner, partnerBase, true);
        // Angles are skipped for an unknown time or a short list; their row stands 19 rows below
        // the chart's base plus trunc(4f), with the Ascendant from PlanetPos and the MC from the
        // midheaven slot's MCPos.
        const auto angles = [&](const tChartList& c, bool unknown, double base, bool partner) {
            if (unknown || c.size() < size_t(kChartListSize))
                return;
            base += std::trunc(l.TextElQuFactor * 4);
            tFontChoice font;
            font.c = EntryColour(c[kAscendantPos], partner);
            const double y = base + 19 * l.TextRowSpace;
            list.Text({l.TextCol1, y}, "A " + ZodiacText(c[kAscendantPos].PlanetPos, false, false, false, false), font);
            list.Text({l.TextCol2, y}, "M " + ZodiacText(c[kMidheavenPos].MCPos, false, false, false, false), font);
        };
        angles(chart, in.timeUnknown, l.TextRow1, false);
        angles(*in.partner, in.partnerTimeUnknown, partnerBase, true);
        return;
    }

    // Cusps 1, 2, 3, 10, 11 and 12 fill rows 1 to 6 below TextRow2; cusp n is read from slot
    // kAscendantPos + n − 1, and cusp 10 takes the MC's name.
    if (!in.timeUnknown && chart.size() >= size_t(kChartListSize)) {
        const int cusps[] = {1, 2, 3, 10, 11, 12};
        tFontChoice font;
        font.c = EntryColour(chart[kAscendantPos], false);
        for (int i = 1; i <= 6; ++i) {
            const int n = cusps[i - 1];
            const QString name = n == 10 ? texts.angles.mc : texts.Text(QStringLiteral("%1. House").arg(n));
            const double y = l.TextRow2 + i * l.TextRowSpace;
            list.Text({l.TextCol1, y}, name, font);
            list.Text({l.TextCol2, y},
                      ZodiacText(chart[size_t(kAscendantPos + n - 1)].PlanetPos, false, false, false, false), font);
        }
    }

    const tElementCounts counts = CountElements(chart, options.weights, in.timeUnknown);
    const double f = l.TextElQuFactor;
    // A print without a colour scheme gets white bars.
    const bool bw = l.printing && !options.colourScheme;
    // Heading positions are offsets from TextRow2 scaled by the factor f and truncated to whole
    // units.
    list.Text({l.TextCol1, l.TextRow2 - std::trunc(f * 182)}, texts.Text(QStringLiteral("Elements")), {});
    // Each heading's line stands right at its top, closing the section above.
    list.Line({l.TextCol1, l.TextRow2 - std::trunc(f * 183)}, {l.TextCol1 + l.TextColSpace,
              l.TextRow2 - std::trunc(f * 183)}, l.ThinLine, lineColour);
    static constexpr tArgb elementColours[] = {colour::Fire, colour::Earth, colour::Air, colour::Water};
    static const char* elementKeys[] = {"F", "E", "A", "W"};
    for (int i = 0; i < 4; ++i) {
        // Four bars share TextColSpace, each ending 2f short of the next; a bar rises count × f
        // above TextElBase, e.g. a count of 7 at f 2 gives 14 units.
        const double x0 = l.TextCol1 + i * l.TextColSpace / 4;
        const double x1 = l.TextCol1 + (i + 1) * l.TextColSpace / 4 - 2 * f;
        list.Text({x0, l.TextElBase}, texts.Text(QLatin1String(elementKeys[i])) + QString::number(counts.elements[size_t(i)]), {});
        const double top = l.TextElBase - counts.elements[size_t(i)] * f;
        QPainterPath bar;
        bar.addRect(QRectF(QPointF(x0, top), QPointF(x1, l.TextElBase)));
        // Bars are outlined in black in a print, light grey on screen.
        list.Shape(bar, bw ? colour::White : elementColours[i],
                   l.printing ? std::optional<tArgb>(colour::Black) : std::optional<tArgb>(colour::LightGrey), l.ThinLine);
    }
    list.Text({l.TextCol1, l.TextRow2 - std::trunc(f * 86)}, texts.Text(QStringLiteral("Qualities")), {});
    list.Line({l.TextCol1, l.TextRow2 - std::trunc(f * 87)}, {l.TextCol1 + l.TextColSpace,
              l.TextRow2 - std::trunc(f * 87)}, l.ThinLine, lineColour);
    static constexpr tArgb qualityColours[] = {colour::Fire, colour::Earth, colour::Purple};
    static const char* qualityKeys[] = {"C", "V", "M"};
    // The three quality bars follow the same rule in thirds of the column above TextQuBase.
    for (int j = 0; j < 3; ++j) {
        const double x0 = l.TextCol1 + j * l.TextColSpace / 3;
        const double x1 = x0 + l.TextColSpace / 3 - 2 * f;
        list.Text({x0, l.TextQuBase}, texts.Text(QLatin1String(qualityKeys[j])) + " " + QString::number(counts.qualities[size_t(j)]), {});
        const double top = l.TextQuBase - counts.qualities[size_t(j)] * f;
        QPainterPath bar;
        bar.addRect(QRectF(QPointF(x0, top), QPointF(x1, l.TextQuBase)));
        list.Shape(bar, bw ? colour::White : qualityColours[j],
                   l.printing ? std::optional<tArgb>(colour::Black) : std::optional<tArgb>(colour::LightGrey), l.ThinLine);
    }
    // A last line at TextRow2 + 8f + 1 closes the qualities section.
    list.Line({l.TextCol1, l.TextRow2 + f * 8 + 1}, {l.TextCol1 + l.TextColSpace, l.TextRow2 + f * 8 + 1},
              l.ThinLine, lineColour);
}

} // namespace ortolan
