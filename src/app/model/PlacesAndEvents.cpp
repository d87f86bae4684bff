/*
 * Keeps each chart's relocation places and stored events as lists sorted by name, and moves data
 * between them and the chart inputs. Places belong to the chart they are saved from. Events are
 * written from one chart's input into the other chart's event list as AAF lines, and ReadAAF reads
 * them back. Saving a name already stored asks before removing the old entry. Selections are
 * indexes into the lists, -1 for none, and are kept in range after deletes. Relocation switches
 * require ForCommand and non-empty coordinate texts before the slot is refreshed.
 */
#include "PlacesAndEvents.h"

#include "ChartFileCommands.h"
#include "InputChecks.h"
#include "ProgramModel.h"

#include "core/ConversionError.h"
#include "files/AafReader.h"
#include "files/AafStorable.h"
#include "files/AafWriter.h"

#include <QCollator>

namespace ortolan {

// Scans to the first name that sorts after the new one, so names that compare equal go after the
// existing ones. Example: {"Bern", "Paris"} with "paris" gives 2. The list must already be sorted
// by the same collator.
int SortedInsertionIndex(const std::vector<QString>& names, const QString& name, const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int index = 0;
    while (index < int(names.size()) && collator.compare(names[size_t(index)], name) <= 0)
        ++index;
    return index;
}

namespace {

// Puts the entries in alphabetical order, the data moving with their names.
template <typename T, typename NameOf>
void SortByName(std::vector<T>& entries, const QLocale& locale, NameOf nameOf) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // stable_sort keeps names that compare equal in their present order.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const T& a, const T& b) { return collator.compare(nameOf(a), nameOf(b)) < 0; });
}

template <typename T, typename NameOf>
int InsertSorted(std::vector<T>& entries, T entry, const QLocale& locale, NameOf nameOf) {
    // Sorting first guarantees the sorted order SortedInsertionIndex needs.
    SortByName(entries, locale, nameOf);
    std::vector<QString> names;
    for (const T& e : entries)
        names.push_back(nameOf(e));
    const int index = SortedInsertionIndex(names, nameOf(entry), locale);
    entries.insert(entries.begin() + index, std::move(entry));
    return index;
}

} // namespace

bool tPlacesAndEvents::SaveReloc(tOneTwoCo chartId) {
    tSlotState& slot = model_.Slot(chartId);
    tChartCollections& c = slot.collections;
    const QString name = slot.input.relocPlace.trimmed();
    // A name that is blank after trimming is refused with Err15 and nothing is stored.
    if (name.isEmpty()) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("Err15")));
        return false;
    }
    // Duplicates match by exact, case-sensitive name. Answering No keeps the old place and stores
    // nothing; Yes selects the old place and deletes it.
    for (int i = 0; i < int(c.places.size()); ++i) {
        if (c.places[size_t(i)].place != name)
            continue;
        if (model_.Dialogs().Confirm(model_.Text(QStringLiteral("Err16")), model_.Text(QStringLiteral("Err16q")), false) !=
            tDialogs::Yes)
            return false;
        c.selectedPlace = i;
        DeleteReloc(chartId);
        break;
    }
    // The coordinates pass the birth place's checks before they are kept.
    tInputChecks checks(model_);
    // Both checks always run, the call on the left of &&, so each bad coordinate gets its own
    // message.
    bool valid = checks.CheckIfValidGeo(slot.input.lonReloc, true);
    valid = checks.CheckIfValidGeo(slot.input.latReloc, false) && valid;
    if (!valid)
        return false;
    const tRelocPlace place{name, slot.input.relocCountry, slot.input.lonReloc, slot.input.latReloc};
    // The selection moves to the new place's sorted index.
    c.selectedPlace = InsertSorted(c.places, place, model_.Locale(), [](const tRelocPlace& p) { return p.place; });
    model_.SetSaveMarks(chartId, true);
    RelocationOn(chartId);
    return true;
}

bool tPlacesAndEvents::LoadReloc(tOneTwoCo chartId, int index) {
    tSlotState& slot = model_.Slot(chartId);
    tChartCollections& c = slot.collections;
    // Index -1 with exactly one stored place loads that place.
    if (index < 0 && c.places.size() == 1)
        index = 0;
    if (index < 0 || index >= int(c.places.size()))
        return false;
    c.selectedPlace = index;
    const tRelocPlace& p = c.places[size_t(index)];
    slot.input.relocPlace = p.place;
    slot.input.relocCountry = p.country;
    slot.input.lonReloc = p.lon;
    slot.input.latReloc = p.lat;
    RelocationOn(chartId);
    return true;
}

void tPlacesAndEvents::DeleteReloc(tOneTwoCo chartId) {
    tChartCollections& c = model_.Slot(chartId).collections;
    const int i = c.selectedPlace;
    if (i < 0 || i >= int(c.places.size()))
        return;
    c.places.erase(c.places.begin() + i);
    model_.SetSaveMarks(chartId, true);
    // The selection stays on the same index, which is now the next entry, or becomes -1 when the
    // last entry went. Example: three places, deleting index 2 leaves two, so -1; deleting index 0
    // keeps 0.
    c.selectedPlace = i < int(c.places.size()) ? i : -1;
}

void tPlacesAndEvents::RelocationOn(tOneTwoCo chartId) {
    if (!model_.Ephemeris().ForCommand())
        return;
    tChartInput& in = model_.Slot(chartId).input;
    // A blank coordinate shows Err22, switches relocation off and skips the refresh.
    if (in.lonReloc.trimmed().isEmpty() || in.latReloc.trimmed().isEmpty()) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("Err22")));
        in.relocationOn = false;
        return;
    }
    // The same checks and messages as the birth coordinates; a replaced text
    // is shown, not calculated.
    tInputChecks checks(model_);
    bool valid = checks.CheckIfValidGeo(in.lonReloc, true);
    valid = checks.CheckIfValidGeo(in.latReloc, false) && valid;
    if (!valid) {
        in.relocationOn = false;
        return;
    }
    in.relocationOn = true;
    model_.RefreshSlot(chartId);
}

void tPlacesAndEvents::RelocationOff(tOneTwoCo chartId) {
    if (!model_.Ephemeris().ForCommand())
        return;
    model_.Slot(chartId).input.relocationOn = false;
    model_.RefreshSlot(chartId);
}

bool tPlacesAndEvents::SaveEvent(tOneTwoCo from) {
    // The event goes into the other chart's list.
    const tOneTwoCo to = Other(from);
    tSlotState& source = model_.Slot(from);
    tSlotState& target = model_.Slot(to);
    if (model_.Dialogs().Confirm(model_.Text(QStringLiteral("Q02A")) + "\r\n<B>" + target.input.person.toHtmlEscaped() +
                                     "</B>?\r\n" + model_.Text(QStringLiteral("Q02B")),
                                 QString(), true) != tDialogs::Yes)
        return false;
    // The event keeps the texts its reader gives back; the replaced ones are named first.
    const tAafStorable storable = AafStorable(source.input, nullptr);
    if (!storable.changes.empty() &&
        model_.Dialogs().Confirm(model_.Text(QStringLiteral("AafStandIns")) + "<br>" +
                                     AafStoredTextsMessage(storable.changes, model_.Lang())
                                         .toHtmlEscaped()
                                         .replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                                 model_.Text(QStringLiteral("AafStandInsQ")), false) != tDialogs::Yes)
        return false;
    tStoredEvent event;
    event.name = storable.input.person;
    // A tConversionError while writing the AAF lines shows aMsgTZ and stores nothing.
    try {
        WriteAAF(event.lines, true, {&source.input, nullptr, nullptr, model_.Options().chart.houseSystem},
                 model_.TextContext(), model_.Lang());
    } catch (const tConversionError&) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("aMsgTZ")));
        return false;
    }
    tChartCollections& c = target.collections;
    // Duplicate event names are handled like duplicate places: No aborts, Yes deletes the old
    // event first.
    for (int i = 0; i < int(c.events.size()); ++i) {
        if (c.events[size_t(i)].name != event.name)
            continue;
        if (model_.Dialogs().Confirm(model_.Text(QStringLiteral("Err19")), model_.Text(QStringLiteral("Err19q")), false) !=
            tDialogs::Yes)
            return false;
        c.selectedEvent = i;
        DeleteEvent(to);
        break;
    }
    c.selectedEvent = InsertSorted(c.events, std::move(event), model_.Locale(), [](const tStoredEvent& e) { return e.name; });
    // Storing an event changes the other chart only: places or edits not yet
    // saved in this one stay unsaved.
    model_.SetSaveMarks(from, source.saveVisible);
    model_.SetSaveMarks(to, true);
    return true;
}

bool tPlacesAndEvents::LoadEvent(tOneTwoCo from) {
    const tOneTwoCo to = Other(from);
    tChartCollections& c = model_.Slot(from).collections;
    if (c.events.empty()) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("NoEvents")));
        return false;
    }
    // The target becomes active before the unsaved check; an abort leaves it active.
    model_.SetActiveSlot(to);
    tChartFileCommands files(model_);
    if (files.AbortIfNotSaved(false))
        return false;
    tSlotState& target = model_.Slot(to);
    // calcWhat is reset before the selection check, so it stays 0 even when no event loads.
    target.calcWhat = 0;
    // With no selection and exactly one event, that event is loaded.
    if (c.selectedEvent < 0 && c.events.size() == 1)
        c.selectedEvent = 0;
    if (c.selectedEvent < 0 || c.selectedEvent >= int(c.events.size()))
        return false;
    // A copy, so whatever ReadAAF does to the lines leaves the stored event unchanged.
    QStringList lines = c.events[size_t(c.selectedEvent)].lines;
    const tAafReadResult result = ReadAAF(lines, target.input, target.collections, model_.TextContext(), model_.Lang());
    for (const QString& message : result.messages)
        model_.Dialogs().ShowError(message);
    if (!result.conversionError.isEmpty())
        model_.Dialogs().ShowError(result.conversionError);
    if (result.code == 2) {
        // An event without a location takes the other chart's place and zone.
        const tChartInput& source = model_.Slot(from).input;
        // Only latitude, longitude and zone text are copied; zone name and country keep what
        // ReadAAF set.
        target.input.lat = source.lat;
        target.input.lon = source.lon;
        target.input.tz = source.tz;
    }
    // The loaded event counts as saved. RelocationOff then refreshes the chart at its birth place.
    model_.SetSaveMarks(to, false);
    RelocationOff(to);
    return true;
}

void tPlacesAndEvents::DeleteEvent(tOneTwoCo chartId) {
    tChartCollections& c = model_.Slot(chartId).collections;
    const int i = c.selectedEvent;
    if (i < 0 || i >= int(c.events.size()))
        return;
    c.events.erase(c.events.begin() + i);
    model_.SetSaveMarks(chartId, true);
    c.selectedEvent = i < int(c.events.size()) ? i : -1;
}

QString tPlacesAndEvents::PlaceCounter(tOneTwoCo chartId) const {
    return model_.Text(QStringLiteral("LabelRelocList")) + " (" +
           QString::number(model_.Slot(chartId).collections.places.size()) + ")";
}

QString tPlacesAndEvents::EventCounter(tOneTwoCo chartId) {
    tChartCollections& c = model_.Slot(chartId).collections;
    // Reading the counter also selects the first event when none is selected, which is why it is
    // not const.
    if (!c.events.empty() && c.selectedEvent < 0)
        c.selectedEvent = 0;
    return model_.Text(QStringLiteral("LabelEventList")) + " (" + QString::number(c.events.size()) + ")";
}

} // namespace ortolan
