#include "ListEvents.h"

#include "timeseries/SearchAspects.h"
#include "timeseries/ShownTime.h"

#include "core/Bodies.h"
#include "core/MoonPhase.h"

#include <cmath>

namespace ortolan {

namespace {

constexpr double kUnixEpochJd = 2440587.5;

bool IsLunationList(const tTransitRequest& r) {
    return r.isMundane && r.iTransit == code::Moon && r.iBirthplanet == code::Sun;
}

// The direction an event names: a station the motion it turns into, an
// ingress the motion through the boundary, a pass its own direction.
int DirectionOf(const tListHit& h) {
    if (h.event == tHitEvent::Station)
        return h.stationDir;
    if (h.event == tHitEvent::Ingress)
        return h.retrograde ? -1 : 1;
    return h.hit.Dir;
}

// Lunation quarters: a square after a New Moon is the First Quarter, after a
// Full Moon the Last; before the first syzygy of the list the next one tells.
void NameQuarters(std::vector<tLineEvent>& events) {
    int last = -1;
    for (tLineEvent& e : events) {
        if (e.kind != tLineKind::Lunation && e.kind != tLineKind::Eclipse)
            continue;
        if (e.phase == 0 || e.phase == 2)
            last = e.phase;
        else if (last >= 0)
            e.phase = last == 0 ? 1 : 3;
    }
    int next = -1;
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->kind != tLineKind::Lunation && it->kind != tLineKind::Eclipse)
            continue;
        if (it->phase == 0 || it->phase == 2)
            next = it->phase;
        else if (it->phase < 0 && next >= 0)
            it->phase = next == 2 ? 1 : 3;
    }
}

} // namespace

qint64 UtSecondsOf(double jdUt) {
    return static_cast<qint64>(std::llround((jdUt - kUnixEpochJd) * 86400.0));
}

tLineTime LineTimeOf(const tSlotList& list, size_t row) {
    const double when = list.result.hits[row].hit.When;
    tLineTime t;
    t.utSeconds = UtSecondsOf(when);
    // The clock the list shows its times in: the place's, a fixed zone or UT.
    t.offsetSeconds = static_cast<qint64>(std::llround(ShownTimeOf(list.request, when).offsetMinutes * 60.0));
    return t;
}

std::vector<tLineEvent> LineEventsOf(const tSlotList& list) {
    const tTransitRequest& r = list.request;
    const bool lunations = IsLunationList(r);
    std::vector<tLineEvent> events;
    events.reserve(list.result.hits.size());
    for (const tListHit& h : list.result.hits) {
        tLineEvent e;
        e.moving = r.iTransit;
        e.aspect = h.aspect;
        e.target = h.target;
        e.midpoint = r.iMidpoint >= 0 && r.iMidpoint != code::None && r.iMidpoint != h.target ? r.iMidpoint : -1;
        e.direction = DirectionOf(h);
        e.position = h.hit.Pos;
        e.targetPosition = h.targetPos;
        e.angle = h.angle;
        e.eclipse = h.eclipse >= phase::TotalSolar ? h.eclipse : -1;
        switch (h.event) {
        case tHitEvent::Aspect: e.kind = tLineKind::Aspect; break;
        case tHitEvent::Near: e.kind = tLineKind::Near; break;
        case tHitEvent::End: e.kind = tLineKind::End; break;
        case tHitEvent::Station: e.kind = tLineKind::Station; break;
        case tHitEvent::Ingress: e.kind = tLineKind::Ingress; break;
        case tHitEvent::Bounds:
            e.kind = tLineKind::Bounds;
            e.outOfBounds = h.boundsChange > 0;
            break;
        }
        if (lunations && h.event == tHitEvent::Aspect &&
            (h.aspect == aspect::Conjunction || h.aspect == aspect::Opposition || h.aspect == aspect::Square)) {
            e.kind = e.eclipse >= 0 ? tLineKind::Eclipse : tLineKind::Lunation;
            e.phase = h.aspect == aspect::Conjunction ? 0 : h.aspect == aspect::Opposition ? 2 : -1;
        }
        events.push_back(e);
    }
    if (lunations)
        NameQuarters(events);
    return events;
}

} // namespace ortolan
