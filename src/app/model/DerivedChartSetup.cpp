#include "DerivedChartSetup.h"

#include "ProgramModel.h"

#include "core/ConversionError.h"
#include "core/CoordText.h"

namespace ortolan {

namespace {

constexpr const char* kModeWords[] = {"", "Pr", "Tr/Pr", "Dir"};

void Rename(tProgramModel& model, tOneTwoCo chart, const QString& name) {
    tSlotState& s = model.Slot(chart);
    if (s.input.person == name)
        return;
    s.input.person = name;
    // A changed name is an edit: it shows the save marks unless the chart is derived.
    model.SetSaveMarks(chart, true);
}

} // namespace

tDerivedRun SetupDerivedChart(tProgramModel& model, tOneTwoCo chart) {
    tDerivedRun run;
    tSlotState& own = model.Slot(chart);
    const tSlotState& other = model.Slot(chart == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one);

    if (other.planets.size() != size_t(kChartListSize)) {
        if (own.calcWhat > 0) {
            model.ShowKeyedMessage(QStringLiteral("Err13"), 3);
            own.calcWhat = 0;
        }
        return run;
    }
    if (own.calcWhat <= 0 || own.calcWhat > 3) {
        own.calcWhat = 0;
        for (const char* word : {"Tr/Pr ", "Pr ", "Dir "})
            if (own.input.person.startsWith(QLatin1String(word))) {
                Rename(model, chart, "Tr " + own.input.date);
                break;
            }
        return run;
    }

    const tChartInput& in = other.input;
    const tLonLat place = ParseLonLat(model.TextContext(), in.lon, in.lat, kDegreeSign);
    try {
        run.natal = ReadInstant(model.TextContext(), in.date, in.time, in.tz, place.lon);
    } catch (const tConversionError&) {
        // The other chart's zone cannot be read: it holds no usable natal moment.
        model.Dialogs().ShowError(model.Text(QStringLiteral("aMsgTZ")));
        own.calcWhat = 0;
        return run;
    }
    run.natalPlace = {place.lon, place.lat};
    run.mode = own.calcWhat == 1   ? tChartMode::Progressed
               : own.calcWhat == 2 ? tChartMode::TransitOnProgression
                                   : tChartMode::Directed;
    // The name is set before the save marks, so that a derived chart never shows them.
    Rename(model, chart, QLatin1String(kModeWords[own.calcWhat]) + " " + own.input.date);
    return run;
}

} // namespace ortolan
