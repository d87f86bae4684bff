#pragma once

#include "ChartPicture.h"
#include "DrawInput.h"
#include "HarmonicScales.h"
#include "WheelLayout.h"

#include <array>
#include <memory>

namespace ortolan {

// One drawing pass of a chart slot: the wheel with its scale, signs, houses
// and stacked glyphs, and the companion surfaces that are filled alongside
// (text panel, harmonic scales, dignity view).
class tChartDrawing {
public:
    tChartDrawing(const tSlotDrawInput& input, const tDrawOptions& options, const tDrawTexts& texts,
                  bool printing);

    // The whole pass in its fixed order.
    tChartPicture Draw();

    // The steps, public for tests.
    void WriteWheel();
    void DrawToDeg(int deg, double ac);
    void WritePlanet(const tPlanet& p, int where, int synLabel, bool timeUnknown, tArgb glyphColour);
    struct tGlyph {
        int bodyCode = -1;       // WhichPlanet
        int synNo = 0;           // 0 chart, 1 partner
        int labelNo = -1;        // body index of the label, -1 for none
        int deg = 0;             // screen degree
        QString what;            // glyph letters
        bool isPlanet = true;
        bool hasGlyph = true;    // symbol font (false: plain text "Ne"/"As")
        bool show = true;
        const tPlanet* planet = nullptr;  // speeds, declination and flags for the label texts
        double position = 0;     // longitude shown by the label
        tArgb glyphColour = colour::Black;
        tArgb segmentColour = colour::NoSector;
    };
    void WriteAtDeg(const tGlyph& g);

    // Geometry: the point at radius r and screen angle theta (degrees,
    // counter-clockwise from the left), with the surface shift.
    QPointF PointAt(double r, double thetaDeg) const;
    int ScreenDegree(double longitude) const;  // Round(L - WheelOffset), 0-359
    int Level(int deg) const { return occupied_[size_t(((deg % 360) + 360) % 360)]; }
    const tWheelLayout& Layout() const { return layout_; }
    tChartPicture& Picture() { return picture_; }
    double WheelOffset() const { return wheelOffset_; }
    bool AspectLook() const { return picture_.aspectLook; }
    const tDrawTexts& Texts() const { return texts_; }

private:
    void WriteNameHeader(tDisplayList& list);
    void WriteHouseLines();
    void WriteHouseNumbers();
    void RaiseOccupied(int deg);
    void FillLabelTexts(tHintLabel& label, const tGlyph& g) const;

    const tSlotDrawInput& in_;
    const tDrawOptions& options_;
    const tDrawTexts& texts_;
    tWheelLayout layout_;
    tChartPicture picture_;
    std::array<int, 360> occupied_{};
    std::vector<QPainterPath> sectors_;
    int currZodiac_ = 0;
    double wheelOffset_ = 0;
    std::unique_ptr<tHarmonicScales> scales_;
};

// Rounding to the nearest integer with ties to even.
int RoundHalfEven(double x);

} // namespace ortolan
