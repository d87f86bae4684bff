/*
 * Loads the export texts from the language data and formats longitudes and line events with them.
 * ExportTextsFor fills a tExportTexts once; DegreeInSign, PositionInSign, TargetName and
 * EventSummary then read its lists by index, so each list is padded to the length those indexes
 * need. Longitudes are wrapped into 0-360 before the sign is taken, so negative or large values
 * give a valid sign.
 */
#include "ExportTexts.h"

#include "timeseries/SearchAspects.h"

#include "core/CommaText.h"
#include "core/MoonPhase.h"

#include <cmath>

namespace ortolan {

namespace {

// Maps any longitude to a sign index 0-11: −10 gives 350 and sign 11, 370 gives 10 and sign 0. The
// min keeps a quotient that rounds up to 12 at Pisces.
int SignOf(double longitude) {
    const double l = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
    return std::min(11, static_cast<int>(l / 30.0));
}

// Pads with empty strings to at least count items; extra items are kept.
QStringList Items(const tLangData& lang, const char* key, int count) {
    QStringList items = ParseCommaText(LangText(lang, QLatin1String(key)));
    while (items.size() < count)
        items << QString();
    return items;
}

} // namespace

tExportTexts ExportTextsFor(const tLangData& lang, const tAngleNames& angles) {
    tExportTexts t;
    // Captures the language and angle names by value, so the callback stays usable after this call
    // returns.
    t.bodyName = [lang, angles](int c) { return BodyName(lang, angles, c); };
    const auto text = [&](const char* key) { return LangText(lang, QLatin1String(key)); };
    t.signs = Items(lang, "ExportSigns", 12);
    // Exactly nine entries from the list, then the semisextile as the tenth, whatever the list's
    // length.
    t.aspectNames = Items(lang, "ExportAspects", 9).mid(0, 9);
    t.aspectNames << text("ExportSemisextile");
    t.phases = QStringList{text("Moon0"), text("Moon2"), text("Moon4"), text("Moon6")};
    t.eclipses = Items(lang, "ExportEclipses", 6);
    t.kinds = Items(lang, "ExportKinds", kLineKindCount);
    t.directions = Items(lang, "ExportDirections", 2);
    t.listColumns = Items(lang, "ExportListColumns", 13);
    t.positionColumns = Items(lang, "ExportPositionColumns", 8);
    t.searchColumns = Items(lang, "ExportSearchColumns", 4);
    t.analysisColumns = Items(lang, "ExportAnalysisColumns", 4);
    t.stationRetrograde = text("ExportStationR");
    t.stationDirect = text("ExportStationD");
    t.ingress = text("ExportIngress");
    t.outOfBounds = text("ExportOutOfBounds");
    t.inBounds = text("ExportInBounds");
    t.nearText = text("near");
    t.endText = text("end");
    t.lineLabel = text("ExportLine");
    t.timeLabel = text("ExportTime");
    t.house = text("ExportHouse");
    t.language = text("ExportLanguage");
    return t;
}

QString DegreeInSign(const tExportTexts& t, double longitude) {
    const double l = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
    // 263.4 gives sign index 8 and degree 23.
    const int degree = static_cast<int>(std::floor(l - 30.0 * SignOf(l)));
    return QStringLiteral("%1\u00B0 %2").arg(degree).arg(t.signs.value(SignOf(l)));
}

QString PositionInSign(const tExportTexts& t, double longitude) {
    const double l = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
    const int sign = SignOf(l);
    // Counts whole minutes within the sign: 263.24 gives 23.24 × 60 = 1394.4, so 1394, shown as
    // 23°14'. The clamp keeps the result at most 29°59'.
    int minutes = static_cast<int>(std::floor((l - 30.0 * sign) * 60.0));
    minutes = std::min(minutes, 30 * 60 - 1);
    return QStringLiteral("%1\u00B0%2' %3").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(t.signs.value(sign));
}

QString AspectSymbolText(int aspectCode) {
    switch (aspectCode) {
    case aspect::Conjunction: return QStringLiteral("\u260C");
    case aspect::Opposition: return QStringLiteral("\u260D");
    case aspect::Trine: return QStringLiteral("\u25B3");
    case aspect::Square: return QStringLiteral("\u25A1");
    case aspect::Sextile: return QStringLiteral("\u26B9");
    case aspect::Semisextile: return QStringLiteral("\u26BA");
    case aspect::Quincunx: return QStringLiteral("\u26BB");
    case aspect::Semisquare: return QStringLiteral("\u2220");
    case aspect::Sesquiquadrate: return QStringLiteral("\u26BC");
    default: return QStringLiteral("\u260C");  // a body met: conjunct
    }
}

QString TargetName(const tExportTexts& t, const tLineEvent& e) {
    // Without the callback only the target number is given, never the midpoint.
    if (!t.bodyName)
        return QString::number(e.target);
    const QString name = t.bodyName(e.target);
    return e.midpoint >= 0 ? name + QLatin1Char('/') + t.bodyName(e.midpoint) : name;
}

QString EventSummary(const tExportTexts& t, const tLineEvent& e) {
    const QString moving = t.bodyName ? t.bodyName(e.moving) : QString::number(e.moving);
    // Added only to ingresses and plain aspect lines below; stations pick their own text by
    // direction.
    const QString retrograde = e.direction < 0 ? QStringLiteral(", ") + t.directions.value(1) : QString();
    switch (e.kind) {
    case tLineKind::Station:
        return (e.direction < 0 ? t.stationRetrograde : t.stationDirect).arg(moving);
    case tLineKind::Ingress:
        return t.ingress.arg(moving, t.signs.value(SignOf(e.position))) + retrograde;
    case tLineKind::Bounds:
        return (e.outOfBounds ? t.outOfBounds : t.inBounds).arg(moving);
    case tLineKind::Lunation:
    case tLineKind::Eclipse:
        // Lunations whose quarter stayed unnamed (phase below zero) fall through to the aspect
        // form.
        if (e.phase >= 0) {
            QString s = t.phases.value(e.phase) + QLatin1Char(' ') + DegreeInSign(t, e.position);
            if (e.eclipse >= phase::TotalSolar && e.eclipse <= phase::PenumbralLunar)
                s += QStringLiteral(" \u2014 ") + t.eclipses.value(e.eclipse - phase::TotalSolar);
            return s;
        }
        break;
    default:
        break;
    }
    QString s = moving + QLatin1Char(' ') + AspectSymbolText(e.aspect) + QLatin1Char(' ') + TargetName(t, e);
    // Near and end lines carry their tag instead of the retrograde mark.
    if (e.kind == tLineKind::Near)
        return s + QStringLiteral(" (") + t.nearText + QLatin1Char(')');
    if (e.kind == tLineKind::End)
        return s + QStringLiteral(" (") + t.endText + QLatin1Char(')');
    return s + retrograde;
}

} // namespace ortolan
