#include "ZoneAtInstant.h"

#include "ZoneEvaluation.h"

#include "core/ZoneText.h"

#include <cmath>

namespace ortolan {

namespace {

const tTZZone* PeriodAt(const tZoneRuleFile& file, tLocalMoment t)
{
    const tTZZone* zone = nullptr;
    for (const tTZZone& z : file.zones) {
        if (z.ZoneStart > t)
            break;
        zone = &z;
    }
    return zone;
}

int DeltaMinutes(int delta) { return (delta / 100) * 60 + delta % 100; }

int SavingOf(const QString& dst)
{
    return dst == QLatin1String("0:30") ? 30 : 60 * dst.toInt();
}

} // namespace

tLocalMoment MomentOfJd(double jd, int offsetMinutes)
{
    return tLocalMoment(std::llround((jd + 0.5) * 86400.0)) + tLocalMoment(offsetMinutes) * 60;
}

tInstantZone ZoneAtInstant(const tZoneRuleFile& file, double jdUt, bool german)
{
    tInstantZone z;
    // The period by its own standard offset: periods start at wall-clock moments.
    const tLocalMoment ut = MomentOfJd(jdUt, 0);
    const tTZZone* period = nullptr;
    for (const tTZZone& p : file.zones) {
        if (p.ZoneStart > ut + tLocalMoment(DeltaMinutes(p.TZDelta)) * 60)
            break;
        period = &p;
    }
    if (!period) {
        z.localMeanTime = true;
        z.name = z.standardName = german ? QStringLiteral("LZ") : QStringLiteral("LMT");
        return z;
    }
    const int standard = DeltaMinutes(period->TZDelta);
    const tLocalMoment local = ut + tLocalMoment(standard) * 60;
    // Evaluated at the standard time the repeated hour reads as standard time,
    // which is right: the rules end saving at the wall clock of the standard time.
    const tZoneAnswer a = EvaluateZone(file, local, german);
    if (a.offset == kLocalMeanTime) {
        z.localMeanTime = true;
        z.name = z.standardName = a.name;
        return z;
    }
    z.savingMinutes = SavingOf(a.dst);
    // Double summer time starts and ends on the clock of simple summer time.
    if (z.savingMinutes >= 60)
        z.savingMinutes = SavingOf(EvaluateZone(file, local + kMomentHour, german).dst) == 120 ? 120 : 60;
    z.offsetMinutes = standard + z.savingMinutes;
    z.standardName = german ? period->TZName_de : period->TZName_en;
    z.name = NameInForce(*period, z.savingMinutes, german);
    return z;
}

QString DstTextOf(int savingMinutes)
{
    return savingMinutes == 30 ? QStringLiteral("0:30") : QString::number(savingMinutes / 60);
}

QString ZoneNamesText(const tZoneRuleFile& file, double jdUt, bool german)
{
    const tInstantZone z = ZoneAtInstant(file, jdUt, german);
    bool saving = false;
    for (const auto& list : file.rules)
        for (const tTZRule& r : list)
            saving = saving || r.rDay != 0;
    if (!saving || z.localMeanTime)
        return z.standardName;
    const tLocalMoment ut = MomentOfJd(jdUt, 0);
    const tTZZone* period = PeriodAt(file, ut + tLocalMoment(z.offsetMinutes) * 60);
    return z.standardName + QLatin1Char('/') +
           (period ? NameInForce(*period, 60, german) : SummerZoneName(z.standardName, 60, german));
}

} // namespace ortolan
