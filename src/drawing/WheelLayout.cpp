/*
 * Supplies the two drawing-pass layouts. Screen keeps every default the struct declares; Print
 * sets printing and overrides each metric with larger print values, while shift keeps its default
 * in both.
 */
#include "WheelLayout.h"

namespace ortolan {

tWheelLayout tWheelLayout::Screen() { return {}; }

tWheelLayout tWheelLayout::Print() {
    tWheelLayout l;
    l.printing = true;
    l.RadiusOuter = 875;
    l.RadiusInner = 755;
    l.RadiusDiff = 120;
    l.RadiusCenter = 175;
    l.ScaleShort = 17;
    l.ScaleLong = 35;
    l.ScaleFont = 28;
    l.ThinLine = 2;
    l.MiddleLine = 3;
    l.ThickLine = 6;
    l.BoldLine = 9;
    l.BlackLine = 15;
    l.TextCol1 = 10;
    l.TextColR = 8;
    l.TextCol2 = 220;
    l.TextColSpace = 350;
    l.TextFontSize = 34;
    l.TextRow1 = 6;
    l.TextRow2 = 1462;
    l.TextRow3 = 876;
    l.TextRowSpace = 42;
    // The element and quality bases follow the second text row: 1462 − 357 = 1105 and 1462 − 21 =
    // 1441.
    l.TextElBase = l.TextRow2 - 357;
    l.TextQuBase = l.TextRow2 - 21;
    l.AspColHeader = 50;
    l.AspCol = 170;
    l.AspColSpace = 460;
    l.AspFontBase = 392;
    l.AspFontSize = 8;
    l.AspFactor = 2;
    l.AspSecondCol = 1080;
    l.TextElQuFactor = 3.5;
    return l;
}

} // namespace ortolan
