#pragma once

#include <QtGlobal>

namespace ortolan {

// An ARGB colour as the drawing takes it (0xAARRGGBB).
using tArgb = quint32;

// Stroke classes of the wheel; the drawing maps them to pixel widths for
// screen or print.
enum class tLineWidth { ThinLine, MiddleLine, ThickLine, BoldLine, BlackLine };

// Pixel width of a stroke class on the screen's wheel (the print layout has
// its own widths); "chart --json" reports the same widths the window draws.
constexpr double ScreenStrokeWidth(tLineWidth width) {
    switch (width) {
    case tLineWidth::ThinLine: return 1;
    case tLineWidth::MiddleLine: return 1;
    case tLineWidth::ThickLine: return 2;
    case tLineWidth::BoldLine: return 3;
    case tLineWidth::BlackLine: return 5;
    }
    return 1;
}

// Colours the analysis hands to the drawing.
inline constexpr tArgb kArgbRed = 0xFFD75761;
inline constexpr tArgb kArgbGreen = 0xFF67CF5D;
inline constexpr tArgb kArgbYellow = 0xFFEFBF41;
inline constexpr tArgb kArgbBlue = 0xFF327ED9;
inline constexpr tArgb kArgbGrey = 0xFF808080;
inline constexpr tArgb kArgbDarkGrey = 0xFF606060;
inline constexpr tArgb kArgbPurple = 0xFFDA59D8;

} // namespace ortolan
