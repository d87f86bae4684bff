#include "PlaceOffer.h"

#include "ProgramModel.h"

namespace ortolan {

QString tPlaceOffer::Text() const
{
    return model_.Text(QStringLiteral("PlaceOfferText")).arg(model_.Options().defaultLon, model_.Options().defaultLat);
}

bool tPlaceOffer::SetPlace(tAtlasWindows& windows)
{
    // The atlas opens on the computer's country when no place was set yet.
    if (model_.Prefs().defCountry.isEmpty())
        model_.Prefs().defCountry = QLocale::territoryToCode(model_.Locale().territory());
    if (!ButtonAtlasClick(model_, tAtlasOpener::Preferences, windows))
        return false;
    model_.ApplyPrefs();
    model_.HidePlaceOffer();
    model_.WritePreferencesFile();
    // The charts still showing the start's present moment move to the new place.
    const tOneTwoCo active = model_.ActiveSlot();
    for (tOneTwoCo chart : {tOneTwoCo::one, tOneTwoCo::two}) {
        const tSlotState& slot = model_.Slot(chart);
        if (slot.input.person == model_.Text(QStringLiteral("Now")) && slot.calcWhat == 0 &&
            slot.input.kind == tChartInput::kEventKind)
            model_.FillNow(chart);
    }
    model_.SetActiveSlot(active);
    emit model_.PlaceOfferChanged();
    return true;
}

void tPlaceOffer::Dismiss()
{
    model_.HidePlaceOffer();
    model_.WritePreferencesFile(true);
    emit model_.PlaceOfferChanged();
}

} // namespace ortolan
