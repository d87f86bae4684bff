#pragma once

#include "analysis/LineStyle.h"

#include <QPointF>

namespace ortolan {

// Radii, widths and font sizes of one drawing pass, for the screen surfaces
// (524 × 508) or the print surfaces.
struct tWheelLayout {
    bool printing = false;
    int RadiusOuter = 250;
    int RadiusInner = 216;
    int RadiusDiff = 34;
    int RadiusCenter = 50;
    double ScaleShort = 5, ScaleLong = 10, ScaleFont = 12;
    double ThinLine = ScreenStrokeWidth(tLineWidth::ThinLine), MiddleLine = ScreenStrokeWidth(tLineWidth::MiddleLine),
           ThickLine = ScreenStrokeWidth(tLineWidth::ThickLine), BoldLine = ScreenStrokeWidth(tLineWidth::BoldLine),
           BlackLine = ScreenStrokeWidth(tLineWidth::BlackLine);
    double TextCol1 = 14, TextColR = 2, TextCol2 = 72, TextColSpace = 102, TextFontSize = 11;
    double TextRow1 = 3, TextRow2 = 419, TextRow3 = 253, TextRowSpace = 12;
    double TextElBase = 317, TextQuBase = 413;
    double AspColHeader = 0, AspCol = 34, AspColSpace = 460, AspFontBase = 196, AspFontSize = 12;
    double AspFactor = 1, AspSecondCol = 0;
    double TextElQuFactor = 1;
    // Every line, circle and (on screen) glyph is moved by this margin.
    QPointF shift{10, 3};

    static tWheelLayout Screen();
    static tWheelLayout Print();
};

// Surface sizes.
inline constexpr double kWheelWidth = 524, kWheelHeight = 508;
inline constexpr double kTextPanelWidth = 140, kTextPanelHeight = 508;

} // namespace ortolan
