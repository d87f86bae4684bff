/*
 * Draws a chart slot onto the wheel surface and fills the companion surfaces in one pass of
 * tChartDrawing. Draw calls WriteWheel first, which sizes the surfaces, builds the harmonic
 * scales, the sign sectors and the ticks with the ascendant at the left. Draw then sets the wheel
 * offset that ScreenDegree subtracts from every later longitude. Bodies go through WritePlanet to
 * WriteAtDeg, which moves glyphs inward by the per-degree occupied_ levels that RaiseOccupied
 * keeps and passes each body on to the harmonic scales. The dignity, text and points panels are
 * written last, from the same input.
 */
#include "ChartDrawing.h"

#include "AspectDrawing.h"
#include "DignityView.h"
#include "Fonts.h"
#include "LabelTexts.h"
#include "MidpointDrawing.h"
#include "MoonPhaseFigure.h"
#include "PointMarks.h"
#include "PointsPanel.h"
#include "TextPanel.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/Ephemeris.h"
#include "core/GlyphLetters.h"

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180.0; }

tArgb ElementColour(int sign) {
    static constexpr tArgb colours[] = {colour::Fire, colour::Earth, colour::Air, colour::Water};
    // Sign 0 is fire, and the four colours repeat every four signs.
    return colours[sign % 4];
}

// The ring sector between two screen angles, sampled finely enough to be
// indistinguishable from arcs at any print size.
QPainterPath RingSector(const tChartDrawing& d, double fromDeg, double toDeg, double rOuter, double rInner) {
    QPainterPath path;
    constexpr int kSteps = 60;
    for (int i = 0; i <= kSteps; ++i) {
        const QPointF p = d.PointAt(rOuter, fromDeg + (toDeg - fromDeg) * i / kSteps);
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    // The inner arc runs backwards so the closed outline does not cross itself.
    for (int i = kSteps; i >= 0; --i)
        path.lineTo(d.PointAt(rInner, fromDeg + (toDeg - fromDeg) * i / kSteps));
    path.closeSubpath();
    return path;
}

// The corner left of the wheel's top: wider names would run into the sign
// ring (screen surfaces, 524 pixels wide).
constexpr double kHeaderWidth = 185;

// A text kept within `width`: drawn smaller, down to 70 % of its size, and
// beyond that cut with "…". `font` gets the size used.
QString FittedText(const tDisplayList& list, const QString& text, tFontChoice& font, double width) {
    const double size = EffectiveSize(list, font);
    const double wide = MeasureText(text, font, size).width();
    if (wide <= width)
        return text;
    // The size shrinks by the ratio of room to width, but never below 70 %: 185 pixels of room
    // against a measured 220 gives 0.84 of the size.
    font.s = size * std::max(0.7, width / wide);
    QString cut = text;
    // Then trailing characters are dropped until the text with its ellipsis fits, keeping at least
    // one character.
    while (cut.size() > 1 && MeasureText(cut + QChar(0x2026), font, font.s).width() > width)
        cut.chop(1);
    return cut == text ? text : cut.trimmed() + QChar(0x2026);
}

} // namespace

// std::nearbyint uses the current rounding mode, which by default sends ties to even: 2.5 gives 2
// and 3.5 gives 4.
int RoundHalfEven(double x) { return int(std::nearbyint(x)); }

// Input, options and texts are held as references, so they must outlive the drawing.
tChartDrawing::tChartDrawing(const tSlotDrawInput& input, const tDrawOptions& options, const tDrawTexts& texts,
                             bool printing)
    : in_(input), options_(options), texts_(texts),
      layout_(printing ? tWheelLayout::Print() : tWheelLayout::Screen()) {}

QPointF tChartDrawing::PointAt(double r, double thetaDeg) const {
    const double R = layout_.RadiusOuter;
    const double t = Rad(thetaDeg);
    // Angle 0 points left of the centre (R, R) and 90 points down, since screen y grows downward.
    return {R - r * std::cos(t) + layout_.shift.x(), R + r * std::sin(t) + layout_.shift.y()};
}

int tChartDrawing::ScreenDegree(double longitude) const {
    // The double modulo brings negative results into range: longitude 10.4 with offset 350 rounds
    // -339.6 to -340, which becomes 20.
    return ((RoundHalfEven(longitude - wheelOffset_) % 360) + 360) % 360;
}

tChartPicture tChartDrawing::Draw() {
    const tChartList& chart = *in_.chart;
    WriteWheel();
    // Set only after WriteWheel, which reads the ascendant itself. With an unknown time the offset
    // is 0, so 0 Aries stays at the left.
    wheelOffset_ = in_.timeUnknown ? 0.0 : chart[kAscendantPos].PlanetPos;

    // A midpoint replaces the moon phase figure; the co slot draws neither.
    if (in_.midpoint)
        WriteMidpointLines(*this, *in_.midpoint);
    else if (in_.slot != tOneTwoCo::co)
        WriteMoonPhase(picture_.wheel, layout_, texts_, chart);

    WriteAllAspects(*this, in_, options_);
    WritePointMarks(picture_.wheel, *this, in_);

    for (const tPlanet& p : chart) {
        const tArgb c = p.Progressed ? colour::Progressed : p.Directed ? colour::Directed : colour::Black;
        // The Midheaven is placed by MCPos and every other body by PlanetPos, in the partner loop
        // as well.
        const double pos = p.PlanetNo == code::Midheaven ? p.MCPos : p.PlanetPos;
        WritePlanet(p, ScreenDegree(pos), 0, in_.timeUnknown, c);
    }
    if (in_.IsSyn()) {
        const tChartList& partner = *in_.partner;
        // At most the first 29 partner entries are drawn, on row 1, with the partner's own time
        // flag.
        for (size_t i = 0; i < partner.size() && i < 29; ++i) {
            const tPlanet& p = partner[i];
            const tArgb c = p.Progressed ? colour::Progressed : p.Directed ? colour::Directed : colour::Partner;
            const double pos = p.PlanetNo == code::Midheaven ? p.MCPos : p.PlanetPos;
            WritePlanet(p, ScreenDegree(pos), 1, in_.partnerTimeUnknown, c);
        }
    }
    if (in_.midpoint)
        WriteMidpointGlyph(*this, *in_.midpoint);

    WriteDignityRows(picture_.dignity, layout_, texts_, in_, options_);
    WriteTextPanel(picture_.text, layout_, texts_, in_, options_);
    WritePointsPanel(picture_.points, texts_, in_);
    return std::move(picture_);
}

void tChartDrawing::WriteWheel() {
    const double R = layout_.RadiusOuter;
    picture_.wheel.size = layout_.printing ? QSizeF(1766, 1760) : QSizeF(kWheelWidth, kWheelHeight);
    picture_.scales.size = layout_.printing ? QSizeF(2200, 1760) : QSizeF(kWheelWidth, kWheelHeight);
    picture_.dignity.size = QSizeF(kWheelWidth, kWheelHeight);
    picture_.text.size = layout_.printing ? QSizeF(380, 1760) : QSizeF(kTextPanelWidth, kTextPanelHeight);
    for (tDisplayList* l : {&picture_.wheel, &picture_.scales, &picture_.dignity, &picture_.text})
        l->defaultTextColour = layout_.printing ? colour::Black : colour::Grey;
    picture_.text.defaultTextSize = layout_.TextFontSize;

    // RaiseOccupied only adds to the levels, so they must start from zero on each wheel.
    occupied_.fill(0);
    const double ac = in_.timeUnknown ? 0.0 : (*in_.chart)[kAscendantPos].PlanetPos;
    // Built before any glyph is written, because WriteAtDeg hands each body to scales_.
    scales_ = std::make_unique<tHarmonicScales>(picture_.scales, layout_, texts_);
    scales_->DrawFrame();
    if (!layout_.printing)
        WriteDignityFrame(picture_.dignity, layout_, texts_);

    picture_.aspectLook = CheckDrawAspects(in_, options_);
    if (!layout_.printing) {
        WriteNameHeader(picture_.wheel);
        WriteNameHeader(picture_.scales);
        WriteNameHeader(picture_.dignity);
    }

    const QPointF centre(R + layout_.shift.x(), R + layout_.shift.y());
    const double inset = layout_.printing ? 1 : 0;
    picture_.wheel.Circle(centre, R - inset, std::nullopt, colour::Black, layout_.MiddleLine);
    picture_.wheel.Circle(centre, layout_.RadiusInner, std::nullopt, colour::Black, layout_.MiddleLine);

    sectors_.clear();
    // Fills sectors_ and sets currZodiac_, which the sign glyphs below use up, so this loop must
    // come first.
    for (int deg = 0; deg < 360; ++deg)
        DrawToDeg(deg, ac);

    for (int k = 0; k < 12; ++k) {
        tGlyph g;
        g.bodyCode = -1;
        // The middle of sign k relative to the ascendant: an ascendant of 100.4 puts Aries' centre
        // at 15 - 100 = -85, which WriteAtDeg folds to 275.
        g.deg = 15 + 30 * k - RoundHalfEven(ac);
        g.what = kSignLetters.mid(k, 1);
        g.isPlanet = false;
        g.segmentColour = ElementColour(k);
        WriteAtDeg(g);
    }

    if (!in_.timeUnknown)
        WriteHouseLines();

    picture_.wheel.Circle(centre, layout_.RadiusCenter, colour::White, colour::LightGrey, layout_.ThinLine);
    if (!in_.timeUnknown)
        WriteHouseNumbers();
    if (picture_.aspectLook)
        picture_.wheel.Circle(centre, layout_.RadiusInner - layout_.ScaleLong, colour::White,
                              layout_.printing ? colour::Black : colour::LightGrey, layout_.ThinLine);
}

void tChartDrawing::WriteHouseLines() {
    const tChartList& chart = *in_.chart;
    const double R = layout_.RadiusOuter;
    const double cusp1 = chart[kAscendantPos].PlanetPos;
    const auto cusp = [&](int n) { return chart[size_t(kAscendantPos + n - 1)].PlanetPos; };
    const QPointF s = layout_.shift;

    // The ascendant axis is always horizontal and reaches 3 pixels past the outer circle at both
    // ends.
    picture_.wheel.Line(QPointF(-3, R) + s, QPointF(2 * R + 3, R) + s, layout_.BoldLine, colour::LightGrey, true);
    const double mc = cusp(10) - cusp1;
    picture_.wheel.Line(PointAt(R + 3, mc), PointAt(R + 3, mc + 180), layout_.BoldLine, colour::LightGrey, true);

    const double reach = picture_.aspectLook ? layout_.RadiusOuter : layout_.RadiusInner;
    const double width = layout_.printing && picture_.aspectLook ? layout_.ThickLine : layout_.ThinLine;
    const tArgb lineColour = layout_.printing ? colour::Black : colour::LightGrey;
    // Each line is a diameter, so cusps 9, 8, 11 and 12 also draw their opposites 3, 2, 5 and 6;
    // together with the two axes this gives all twelve cusps.
    for (int n : {9, 8, 11, 12}) {
        const double angle = cusp(n) - cusp1;
        picture_.wheel.Line(PointAt(reach, angle), PointAt(reach, angle + 180), width, lineColour);
    }
}

// The house numbers stand just outside the centre circle, halfway between
// their cusps, where the aspect lines are thinnest.
void tChartDrawing::WriteHouseNumbers() {
    const tChartList& chart = *in_.chart;
    const auto cusp = [&](int n) { return chart[size_t(kAscendantPos + n - 1)].PlanetPos; };
    // Black and on a patch of the background that the aspect lines stop
    // at: grey numbers under the lines could not be read at window size.
    tFontChoice font;
    font.s = layout_.ScaleFont;
    font.c = colour::Black;
    font.center = true;
    const double r = layout_.RadiusCenter + layout_.ScaleFont * 0.9;
    for (int n = 1; n <= 12; ++n) {
        // The span to the next cusp, wrapped into 0 to 360, with house 12 followed by house 1:
        // cusps at 350 and 20 give (20 - 350 + 720) mod 360 = 30, so the number sits 15 degrees
        // past cusp 12.
        const double span = std::fmod(cusp(n % 12 + 1) - cusp(n) + 720.0, 360.0);
        // Angles are measured from cusp 1, because the ascendant sits at screen angle 0.
        const QPointF at = PointAt(r, cusp(n) - cusp(1) + span / 2);
        tTextItem& item = picture_.wheel.Text(at, QString::number(n), font);
        // Moved up by half its height so that the number is centred vertically on the point.
        item.topLeft.ry() -= item.size.height() / 2;
        item.halo = true;
    }
}

void tChartDrawing::DrawToDeg(int deg, double ac) {
    // The screen degree of the first sign boundary: an ascendant of 100.4 rounds to 100, and 100
    // mod 30 = 10, so boundaries fall at 20, 50 and so on, and long ticks fall on every screen
    // degree ending in 0.
    const int a = (30 - RoundHalfEven(ac) % 30) % 30;
    const double t = deg % 10 == a % 10 ? layout_.ScaleLong : layout_.ScaleShort;
    const double R = layout_.RadiusOuter;
    // A boundary line crosses the whole sign ring and opens the sector of the sign that starts
    // there.
    if (deg % 30 == a) {
        picture_.wheel.Line(PointAt(layout_.RadiusInner - t, deg), PointAt(layout_.printing ? R - 1 : R, deg),
                            layout_.MiddleLine, colour::Black);
        sectors_.push_back(RingSector(*this, deg, deg + 30, R, layout_.RadiusInner));
    } else {
        picture_.wheel.Line(PointAt(layout_.RadiusInner - t, deg), PointAt(layout_.RadiusInner, deg),
                            layout_.ThinLine, colour::Black);
    }
    const int roundedAc = RoundHalfEven(ac) % 360 == 0 ? 360 : RoundHalfEven(ac) % 360;
    // Marks the sector that starts at 0 Aries, whose screen degree is 360 minus the rounded
    // ascendant. An ascendant of 100 gives degree 260, a boundary since 260 mod 30 = 20. An
    // ascendant rounding to 0 is taken as 360 so that degree 0 matches.
    if (360 - deg == roundedAc && !sectors_.empty())
        currZodiac_ = int(sectors_.size()) - 1;
}

void tChartDrawing::RaiseOccupied(int deg) {
    // Bumps the level at the degree, then lifts its neighbours within 5 degrees (6 once three
    // glyphs stack) to at least that level: a glyph at 100 sets degrees 95 to 105 to 1, so a later
    // body at 103 is drawn one step inward.
    const int n = ++occupied_[size_t(deg)];
    const int span = n >= 3 ? 6 : 5;
    for (int k = 1; k <= span; ++k)
        for (int d : {deg + k, deg - k}) {
            int& level = occupied_[size_t((d + 360) % 360)];
            level = std::max(level, n);
        }
}

void tChartDrawing::WriteAtDeg(const tGlyph& g) {
    if (!g.show)
        return;
    const double R = layout_.RadiusOuter;
    // Planets sit 1.65 ring widths in from the outer circle and sign glyphs 0.5; b is the inward
    // step for each occupied level.
    const int a = RoundHalfEven(layout_.RadiusDiff * (g.isPlanet ? 1.65 : 0.5));
    const int b = RoundHalfEven(layout_.RadiusDiff * 0.7);
    const double theta = Rad(g.deg);
    const double sinT = std::sin(theta), cosT = std::cos(theta);
    const int deg = ((g.deg % 360) + 360) % 360;

    tFontChoice font;
    font.f = g.hasGlyph ? tFontKind::Symbol : tFontKind::Text;
    font.s = (layout_.RadiusInner + 16) / (g.hasGlyph ? 11.0 : 15.0);
    font.underline = g.planet && g.planet->Retrograde;

    bool visible = true;
    // On the chart row the "Z" glyph is always hidden, and "X" is hidden unless house system 5 is
    // chosen.
    if (g.synNo == 0) {
        const bool equalHouses = options_.houseSystem == 5;
        if (g.what == QLatin1String("Z") || (g.what == QLatin1String("X") && !equalHouses))
            visible = false;
    }

    // The midpoint marker's purple is for its aspect lines; glyph and tick are black.
    const tArgb stroke = g.glyphColour == colour::Purple ? colour::Black : g.glyphColour;
    tArgb colourOfText = g.glyphColour == colour::Purple ? colour::Black : colour::GlyphShade(g.glyphColour);
    if (g.segmentColour != colour::NoSector && options_.colourScheme && !picture_.aspectLook &&
        !sectors_.empty()) {
        // With the colour scheme on, a sign glyph first paints its sector and is drawn white on
        // it; currZodiac_ then steps on to the next sign's sector.
        colourOfText = colour::White;
        picture_.wheel.Shape(sectors_[size_t(currZodiac_ % int(sectors_.size()))], g.segmentColour,
                             colour::LightGrey, layout_.ThinLine);
        currZodiac_ = (currZodiac_ + 1) % 12;
    }
    font.c = colourOfText;

    tTextItem& item = picture_.wheel.Text({}, visible ? g.what : QString(), font);
    // A hidden glyph keeps an empty text but gets the size of its letters, so its label rect still
    // has a real area.
    if (!visible)
        item.size = MeasureText(g.what, font, font.s);
    const double w = RoundHalfEven(item.size.width()), h = RoundHalfEven(item.size.height());
    // Visible glyphs move inward one step for each level at their degree; hidden ones sit at a
    // fixed radius, 1.7 steps outward of the level-0 position.
    const double r = visible ? R - a - b * occupied_[size_t(deg)] : (R - a) + 1.7 * b;
    const QPointF glyphShift = layout_.printing ? QPointF() : layout_.shift;
    item.topLeft = QPointF(R - r * cosT - w / 2, R + r * sinT - h / 2) + glyphShift;
    const QRectF rect(item.topLeft, QSizeF(w, h));
    // A body's glyph stays legible under the aspect lines that meet at it.
    item.halo = g.isPlanet && visible;

    // Hover labels are made only on screen and only for glyphs that have a body index.
    if (g.labelNo != -1 && !layout_.printing) {
        tHintLabel label;
        label.row = g.synNo;
        label.bodyIndex = g.labelNo;
        label.rect = rect;
        FillLabelTexts(label, g);
        picture_.labels.push_back(std::move(label));
    }

    if (g.isPlanet && visible) {
        picture_.wheel.Line(PointAt(layout_.RadiusInner - layout_.ScaleLong, g.deg), PointAt(layout_.RadiusInner, g.deg),
                            layout_.ThickLine, stroke);
        // Raised after the glyph is placed, so this glyph keeps the level it found and pushes
        // later neighbours inward.
        RaiseOccupied(deg);
    }
    // Bodies hidden by the rule above still reach the harmonic scales; only the glyph letter
    // U+0152 is kept out.
    if (g.isPlanet && g.what != QString(QChar(0x0152)))
        scales_->PlaceGlyph(g.what, g.hasGlyph, g.position, font.underline, colourOfText);
}

void tChartDrawing::FillLabelTexts(tHintLabel& label, const tGlyph& g) const {
    if (!g.planet)
        return;
    // The south node shares the true node's tPlanet, so its label is given the SouthNode code
    // explicitly.
    const int shown = g.labelNo == BodyIndexOf(code::SouthNode) ? code::SouthNode : g.planet->PlanetNo;
    const tLabelTexts t = MakeLabelTexts(texts_, *g.planet, shown, g.position, g.synNo, g.glyphColour);
    label.HintText = t.hint;
    label.InfoText = t.info;
    label.SabianText = t.sabian;
    label.LinkText = t.link;
    label.Tree = MidpointTreeText(in_, options_, texts_, g.bodyCode, g.position, g.synNo);
}

void tChartDrawing::WritePlanet(const tPlanet& p, int where, int synLabel, bool timeUnknown, tArgb glyphColour) {
    if (!p.Valid)
        return;
    const int c = p.PlanetNo;
    tGlyph g;
    g.bodyCode = c;
    g.synNo = synLabel;
    g.deg = where;
    g.planet = &p;
    g.position = c == code::Midheaven ? p.MCPos : p.PlanetPos;
    g.glyphColour = glyphColour;
    g.what = BodyGlyph(c);
    g.labelNo = BodyIndexOf(c);

    const tShownMinors& m = options_.minors;
    switch (c) {
    case code::TrueNode: {
        // The true node draws itself and a south node glyph opposite it; no minor-body switch
        // applies to either.
        WriteAtDeg(g);
        tGlyph south = g;
        south.deg = (where + 180) % 360;
        south.what = BodyGlyph(code::SouthNode);
        south.labelNo = BodyIndexOf(code::SouthNode);
        south.position = ReduceMod(p.PlanetPos + 180.0);
        WriteAtDeg(south);
        return;
    }
    case code::MeanLilith:
    case code::InterpolatedLilith: g.show = m.lilith; break;
    case code::Pholus: g.show = m.pholus; break;
    case code::Ceres: g.show = m.ceres; break;
    case code::Nessus:
    case code::Asbolus:
        g.show = m.nessusAsbolus;
        g.hasGlyph = false;
        break;
    case code::Quaoar: g.show = m.quaoar; break;
    case code::Sedna: g.show = m.sedna; break;
    case code::Ascendant:
    // The angles depend on the birth time, so they are hidden when the time is unknown.
    case code::Midheaven: g.show = !timeUnknown; break;
    case code::MidpointMarker: g.labelNo = -1; break;
    default:
        if (c > 100)  // cusps other than the angles are not drawn as glyphs
            return;
        break;
    }
    WriteAtDeg(g);
}

void tChartDrawing::WriteNameHeader(tDisplayList& list) {
    tFontChoice font;
    font.s = layout_.ScaleFont;
    font.c = colour::Black;
    // A copy is used because FittedText changes the size it is given, and the second line must
    // start from the unchanged font.
    tFontChoice first = font;
    list.Text({6, 6}, FittedText(list, in_.headerLine1, first, kHeaderWidth), first);
    if (!in_.headerLine2.isEmpty()) {
        font.c = in_.headerLine2Colour;
        list.Text({6, 21}, FittedText(list, in_.headerLine2, font, kHeaderWidth), font);
    }
}

} // namespace ortolan
