/*
 * Map window commands that act on chart one from its page and on chart two from any other page.
 * Open places the model's map at the chart's relocation or birth coordinates and returns the page
 * text. ShowLine computes an astro line from the chart's planets, sidereal time and obliquity,
 * then pans to it. Relocate and MoveBirthPlace first require both coordinate fields to parse and
 * fix a local-mean-time zone to its offset. They then copy the field texts into the relocation or
 * birth coordinates.
 */
#include "MapCommands.h"

#include "Commands.h"
#include "PlacesAndEvents.h"
#include "ProgramModel.h"

#include "core/CoordText.h"
#include "core/Ephemeris.h"
#include "core/DateText.h"
#include "map/AcgLines.h"

#include <cmath>

namespace ortolan {

// The composite page also maps to chart two.
tOneTwoCo MapChartOf(tOneTwoCo activeSlot) {
    return activeSlot == tOneTwoCo::one ? tOneTwoCo::one : tOneTwoCo::two;
}

QString LocalMeanZoneText(double longitude) {
    // Example: longitude -74.0 gives 4.9333 h, whole 4, minutes 56, so "-4:56". Minutes are
    // truncated and seconds dropped.
    const double hours = std::fabs(longitude) / 15.0;
    const int whole = int(hours);
    // A hair above, so 13.5° (0:54 exactly) does not read 0:53.
    const int minutes = int((hours - whole) * 60.0 + 1e-9);
    return (longitude < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char(':') +
           TwoDigits(minutes);
}

QString tMapCommands::Open() {
    const tChartInput& in = model_.Slot(MapChartOf(model_.ActiveSlot())).input;
    // With relocation on, the map starts at the relocation coordinates.
    if (in.relocationOn)
        model_.Map().StartAt(in.lonReloc, in.latReloc);
    else
        model_.Map().StartAt(in.lon, in.lat);
    return GoTo();
}

QString tMapCommands::GoTo() {
    return model_.Map().GoTo(model_.TextContext());
}

QString tMapCommands::ShowLine(const tAcgRequest& asked) {
    const tOneTwoCo chart = MapChartOf(model_.ActiveSlot());
    const tSlotState& slot = model_.Slot(chart);
    tAcgRequest request = asked;
    // chartOne is always set from the map's chart, whatever the caller asked.
    request.chartOne = chart == tOneTwoCo::one;
    tAcgChart facts;
    facts.planets = &slot.planets;
    facts.siderealTime = slot.chartData.siderealTime;
    facts.obliquity = slot.chartData.obliquity;
    facts.houseLetter = HouseSystemLetter(model_.Options().chart.houseSystem);
    facts.timeUnknown = slot.unknownTime;
    const tAcgResult result = AcgLineOf(facts, request);
    // With no line, the reason is shown with a "#1 " or "#2 " prefix. The empty text tells the
    // window there is no page to load.
    if (!result.line) {
        model_.Dialogs().ShowInfo((request.chartOne ? QStringLiteral("#1 ") : QStringLiteral("#2 ")) +
                                  model_.Text(result.errorKey));
        return QString();
    }
    return model_.Map().PanTo(&result.line->points, 0.0, result.line->centre, 2);
}

bool tMapCommands::FieldsHoldPlace() const {
    const tTextContext& ctx = model_.TextContext();
    // An empty or invalid text in either field refuses the place.
    for (const auto& [text, isLon] : {std::pair{model_.Map().geoLon, true}, std::pair{model_.Map().geoLat, false}}) {
        const tCoordParts parts = ParseCoordText(ctx, text, isLon, kDegreeSign);
        if (parts.kind == ckInvalid || parts.kind == ckEmpty)
            return false;
    }
    return true;
}

bool tMapCommands::PlaceChart(tOneTwoCo& chart) {
    if (!FieldsHoldPlace())
        return false;
    chart = MapChartOf(model_.ActiveSlot());
    FixLocalMeanTime(chart);
    return true;
}

void tMapCommands::FixLocalMeanTime(tOneTwoCo chart) {
    // Local mean time belongs to the birth longitude: written as its fixed
    // offset, the chart keeps its moment when the place changes.
    tChartInput& in = model_.Slot(chart).input;
    // Only a zone text of "L" (any case, blanks trimmed) is rewritten; every other zone is left
    // alone.
    if (in.tz.trimmed().compare(QStringLiteral("L"), Qt::CaseInsensitive) != 0)
        return;
    // The offset always comes from the birth longitude, also when the place goes to relocation.
    const tLonLat birth = ParseLonLat(model_.TextContext(), in.lon, in.lat, kDegreeSign);
    in.tz = LocalMeanZoneText(birth.lon);
}

bool tMapCommands::Relocate() {
    tOneTwoCo chart;
    if (!PlaceChart(chart))
        return false;
    tChartInput& in = model_.Slot(chart).input;
    // The raw field texts are stored, and relocPlace is cleared because the map gives no name.
    in.lonReloc = model_.Map().geoLon;
    in.latReloc = model_.Map().geoLat;
    in.relocPlace.clear();
    in.relocationOn = true;
    model_.SetActiveSlot(chart);
    // RelocationOn repeats the coordinate checks and may switch relocation off again.
    tPlacesAndEvents(model_).RelocationOn(chart);
    return true;
}

bool tMapCommands::MoveBirthPlace() {
    tOneTwoCo chart;
    if (!PlaceChart(chart))
        return false;
    tChartInput& in = model_.Slot(chart).input;
    in.lon = model_.Map().geoLon;
    in.lat = model_.Map().geoLat;
    // The old place name no longer fits, so it is cleared. Relocation is switched off and
    // CalcClick recalculates the chart.
    in.place.clear();
    in.relocationOn = false;
    model_.SetSaveMarks(chart, true);
    tCommands(model_).CalcClick(chart, 0);
    return true;
}

} // namespace ortolan
