/*
 * Turns a chart file that has no stored positions into the same quick-position record that
 * ReadQuickChart gives for a saved chart. It reads the birth data in canonical forms, converts the
 * date, time, zone and place into an instant, and computes the chart with the given settings. The
 * chart writer then writes the positions, and the LPOS and HPOS items are cut out. Each refusal on
 * the way returns std::nullopt and sets failure to a reason, which SkipReasonKey turns into a
 * language key.
 */
#include "ComputedPositions.h"

#include "core/ChartInstant.h"
#include "core/ConversionError.h"
#include "core/CoordText.h"
#include "core/Lang.h"
#include "files/AafFile.h"
#include "files/AafReader.h"
#include "files/AafWriter.h"

#include <QFileInfo>

namespace ortolan {

QString SkipReasonKey(tSkipReason reason) {
    switch (reason) {
    case tSkipReason::Missing: return QStringLiteral("File not found");
    case tSkipReason::Unreadable: return QStringLiteral("SkipUnreadable");
    case tSkipReason::NotOneChart: return QStringLiteral("SkipNotOneChart");
    case tSkipReason::NoPositions: return QStringLiteral("SkipNoPositions");
    case tSkipReason::NoBirthData: return QStringLiteral("SkipNoBirthData");
    case tSkipReason::BadBirthData: return QStringLiteral("SkipBadBirthData");
    case tSkipReason::NotComputable: return QStringLiteral("SkipNotComputable");
    }
    return {};
}

std::optional<tQuickChart> ComputeQuickChart(const QString& path, const tChartSettings& settings,
                                             tSkipReason& failure) {
    auto lines = ReadAafLines(path);
    if (!lines) {
        // Existence is checked only after a failed read, so a file that exists but cannot be read
        // is told apart from an absent one.
        failure = QFileInfo::exists(path) ? tSkipReason::Unreadable : tSkipReason::Missing;
        return std::nullopt;
    }
    // The canonical forms: the file is read as the command line reads a chart
    // file, whatever the machine's locale.
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    tChartInput input;
    tChartCollections collections;
    const tLangData noTexts;
    const tAafReadResult read = ReadAAF(*lines, input, collections, ctx, noTexts);
    // Any non-zero reader code counts as missing birth data, whatever its cause.
    if (read.code != 0) {
        failure = tSkipReason::NoBirthData;
        return std::nullopt;
    }
    // A message means a field was replaced by a default ("*" coordinates):
    // counting such a chart would count a made-up place.
    if (!read.conversionError.isEmpty() || !read.messages.isEmpty()) {
        failure = tSkipReason::BadBirthData;
        return std::nullopt;
    }
    const tLonLat place = ParseLonLat(ctx, input.lon, input.lat, kDegreeSign);
    tInstant instant;
    try {
        instant = ReadInstant(ctx, input.date, input.time, input.tz, place.lon);
    } catch (const tConversionError&) {
        failure = tSkipReason::BadBirthData;
        return std::nullopt;
    }
    if (!instant.dateRead || (!instant.timeRead && !instant.timeUnknown)) {
        failure = tSkipReason::BadBirthData;  // the present moment would stand in
        return std::nullopt;
    }
    const tComputedChart chart = ComputeChart(instant.jdUt, {place.lon, place.lat}, settings, instant.timeUnknown);
    // Only the first planet is checked: an empty list or an invalid first entry means the
    // ephemeris gave nothing for that moment.
    if (chart.planets.empty() || !chart.planets[0].Valid) {
        failure = tSkipReason::NotComputable;
        return std::nullopt;
    }
    QStringList records;
    // Writing records, joining them as comma text and extracting with QuickRecord repeats the
    // reading of a saved file, so both give identical texts. The last argument tells the writer
    // whether the birth time field held any text.
    WriteAafPositions(records, chart.planets, settings.houseSystem, !input.time.trimmed().isEmpty());
    const QString joined = JoinCommaText(records);
    tQuickChart quick;
    quick.bodies = QuickRecord(joined, u"LPOS");
    quick.houses = QuickRecord(joined, u"HPOS");
    quick.status = tQuickChart::tStatus::Ok;
    return quick;
}

} // namespace ortolan
