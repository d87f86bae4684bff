/*
 * Names a relocation place by its trimmed name or, without one, by its trimmed longitude and
 * latitude texts joined by a space.
 */
#include "ChartInput.h"

namespace ortolan {

QString RelocationPlaceName(const tChartInput& input) {
    const QString name = input.relocPlace.trimmed();
    return name.isEmpty() ? input.lonReloc.trimmed() + QLatin1Char(' ') + input.latReloc.trimmed() : name;
}

} // namespace ortolan
