#include "DrawingFixture.h"

#include "drawing/Fonts.h"
#include "drawing/Glyphs.h"
#include "drawing/MoonPhaseFigure.h"
#include "drawing/Painter.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>

namespace ortolan {
namespace {

using test::ChartWithHouses;
using test::TextsEqual;
using test::tDrawFixture;

// The radius at which a glyph's centre stands, measured from the wheel centre.
double GlyphRadius(const tChartDrawing& d, const tTextItem& t) {
    const QPointF centre(d.Layout().RadiusOuter + 10, d.Layout().RadiusOuter + 3);
    const QPointF mid = t.topLeft + QPointF(std::round(t.size.width()) / 2, std::round(t.size.height()) / 2);
    return std::hypot(mid.x() - centre.x(), mid.y() - centre.y());
}

TEST(WheelGeometry, AscendantAtTheLeftAndZodiacCounterClockwise) {
    tDrawFixture f(ChartWithHouses({{code::Sun, 100}}, 100));
    tChartDrawing d(f.in, f.options, f.texts, false);
    d.WriteWheel();
    const QPointF left = d.PointAt(250, 0), bottom = d.PointAt(250, 90), top = d.PointAt(250, 270);
    EXPECT_NEAR(left.x(), 10, 1e-9);
    EXPECT_NEAR(left.y(), 253, 1e-9);
    EXPECT_NEAR(bottom.y(), 503, 1e-9);
    EXPECT_NEAR(top.y(), 3, 1e-9);
}

TEST(WheelGeometry, GlyphsStackFreeOfCollisions) {
    tDrawFixture f(ChartWithHouses({}, 0));
    tChartDrawing d(f.in, f.options, f.texts, false);
    d.WriteWheel();
    tPlanet p;
    p.Valid = true;
    p.PlanetNo = code::Sun;
    d.WritePlanet(p, 100, 0, false, colour::Black);
    EXPECT_EQ(d.Level(100), 1);
    EXPECT_EQ(d.Level(105), 1);
    EXPECT_EQ(d.Level(106), 0);  // a body at 106 after only the one at 100 stands at level 0
    d.WritePlanet(p, 101, 0, false, colour::Black);
    d.WritePlanet(p, 102, 0, false, colour::Black);
    EXPECT_EQ(d.Level(102), 3);
    EXPECT_EQ(d.Level(106), 3);  // after all three it stands at level 3
    EXPECT_EQ(d.Level(108), 3);  // level 3 spreads six degrees

    // Wrap-around: a body at 359 pushes one at 2 inward.
    d.WritePlanet(p, 359, 0, false, colour::Black);
    EXPECT_EQ(d.Level(2), 1);
    EXPECT_EQ(d.Level(4), 1);
}

TEST(WheelGeometry, StackedGlyphsMoveInwardByOneStep) {
    tDrawFixture f(ChartWithHouses({{code::Sun, 100.2}, {code::Moon, 101.1}, {code::Mercury, 101.8}}, 0));
    const tChartPicture pic = f.Draw();
    tChartDrawing d(f.in, f.options, f.texts, false);
    const auto sun = TextsEqual(pic.wheel, "Q"), moon = TextsEqual(pic.wheel, "W"), mercury = TextsEqual(pic.wheel, "E");
    ASSERT_EQ(sun.size(), 1u);
    ASSERT_EQ(moon.size(), 1u);
    ASSERT_EQ(mercury.size(), 1u);
    // Base inset 56, step 24: radii 194, 170, 146.
    EXPECT_NEAR(GlyphRadius(d, *sun[0]), 194, 1.0);
    EXPECT_NEAR(GlyphRadius(d, *moon[0]), 170, 1.0);
    EXPECT_NEAR(GlyphRadius(d, *mercury[0]), 146, 1.0);
}

TEST(Wheel, UnknownTimeHasNoAxesHousesOrAngles) {
    tDrawFixture known(ChartWithHouses({{code::Sun, 10}}, 95));
    tDrawFixture unknown(ChartWithHouses({{code::Sun, 10}}, 95), true);
    const auto countGreyAxes = [](const tChartPicture& p) {
        int n = 0;
        for (const auto& item : p.wheel.items)
            if (const auto* line = std::get_if<tLineItem>(&item))
                n += line->colour == colour::LightGrey && line->width == 3;
        return n;
    };
    const tChartPicture k = known.Draw(), u = unknown.Draw();
    EXPECT_EQ(countGreyAxes(k), 2);
    EXPECT_EQ(countGreyAxes(u), 0);
    // House numbers only with a known time, each once, halfway between its cusps.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(TextsEqual(k.wheel, QString::number(n)).size(), 1u) << n;
        EXPECT_TRUE(TextsEqual(u.wheel, QString::number(n)).empty()) << n;
    }
    // The 1st house lies just below the Ascendant (left), the 10th near the top.
    const tTextItem* first = TextsEqual(k.wheel, "1").front();
    const tTextItem* tenth = TextsEqual(k.wheel, "10").front();
    const double centreY = 253;  // the outer radius and the screen shift
    EXPECT_GT(first->topLeft.y(), centreY);
    EXPECT_LT(first->topLeft.x(), 260);
    EXPECT_LT(tenth->topLeft.y() + tenth->size.height(), centreY);
    EXPECT_TRUE(TextsEqual(u.wheel, "Z").empty());
    EXPECT_TRUE(TextsEqual(u.wheel, "X").empty());
    // 0° Aries at the left: Aries's glyph at screen degree 15 stands left of the centre.
    const auto aries = TextsEqual(u.wheel, "a");
    ASSERT_EQ(aries.size(), 1u);
    EXPECT_LT(aries[0]->topLeft.x(), 50);
}

TEST(Wheel, MidpointMarkerTickIsBlack) {
    tDrawFixture f(ChartWithHouses({{code::Sun, 10}}, 95));
    const double tickLength = tChartDrawing(f.in, f.options, f.texts, false).Layout().ScaleLong;
    const double thick = tChartDrawing(f.in, f.options, f.texts, false).Layout().ThickLine;
    const auto ticks = [&](const tChartPicture& p, tArgb c) {
        int n = 0;
        for (const auto& item : p.wheel.items)
            if (const auto* line = std::get_if<tLineItem>(&item))
                n += line->colour == c && line->width == thick &&
                     std::abs(QLineF(line->from, line->to).length() - tickLength) < 0.5;
        return n;
    };
    const int blackBefore = ticks(f.Draw(), colour::Black);
    f.in.midpoint = tMidpointRecord{200.0, QStringLiteral("20 li 00"), QStringLiteral("Sun/Moon")};
    const tChartPicture p = f.Draw();
    EXPECT_EQ(ticks(p, colour::Black), blackBefore + 1);
    EXPECT_EQ(ticks(p, colour::Purple), 0);
}

TEST(Wheel, MidheavenGlyphOnlyWithEqualHouses) {
    tDrawFixture placidus(ChartWithHouses({{code::Sun, 10}}, 95));
    EXPECT_TRUE(TextsEqual(placidus.Draw().wheel, "X").empty());
    tDrawFixture equal(ChartWithHouses({{code::Sun, 10}}, 95));
    equal.options.houseSystem = 5;
    EXPECT_EQ(TextsEqual(equal.Draw().wheel, "X").size(), 1u);
    EXPECT_TRUE(TextsEqual(equal.Draw().wheel, "Z").empty());
}

TEST(Wheel, SignSectorsInColourOrBlackAndWhite) {
    const auto sectorFills = [](const tChartPicture& p) {
        int n = 0;
        for (const auto& item : p.wheel.items)
            if (const auto* s = std::get_if<tShapeItem>(&item))
                n += s->fill && (*s->fill == colour::Fire || *s->fill == colour::Water);
        return n;
    };
    tDrawFixture colourPlain(ChartWithHouses({{code::Sun, 10}}, 95));
    colourPlain.options.aspects = {};  // plain look: no family checked, nothing selected
    const tChartPicture c = colourPlain.Draw();
    EXPECT_EQ(sectorFills(c), 6);
    EXPECT_EQ(TextsEqual(c.wheel, "a")[0]->font.c, colour::White);

    tDrawFixture bw = colourPlain;
    bw.texts.lang = &bw.lang;
    bw.in.chart = &bw.chart;
    bw.options.colourScheme = false;
    const tChartPicture b = bw.Draw();
    EXPECT_EQ(sectorFills(b), 0);
    EXPECT_EQ(TextsEqual(b.wheel, "a")[0]->font.c, colour::Black);

    // The aspect look keeps the sectors white.
    tDrawFixture aspectLook(ChartWithHouses({{code::Sun, 10}}, 95));
    EXPECT_EQ(sectorFills(aspectLook.Draw()), 0);
}

TEST(Wheel, RetrogradeGlyphsAreUnderlinedAndInvalidBodiesMissing) {
    tChartList chart = ChartWithHouses({{code::Saturn, 200}, {code::Sun, 10}}, 95);
    test::Entry(chart, code::Saturn).Retrograde = true;
    tDrawFixture f(chart);
    const tChartPicture p = f.Draw();
    ASSERT_EQ(TextsEqual(p.wheel, "U").size(), 1u);
    EXPECT_TRUE(TextsEqual(p.wheel, "U")[0]->font.underline);
    EXPECT_FALSE(TextsEqual(p.wheel, "Q")[0]->font.underline);
    EXPECT_TRUE(TextsEqual(p.wheel, "P").empty());  // Pluto is not valid here
    // Labels: one per valid body, none for invalid ones.
    for (const tHintLabel& label : p.labels)
        EXPECT_NE(label.bodyIndex, BodyIndexOf(code::Pluto));
}

TEST(Wheel, TrueNodeBringsTheSouthNode) {
    tDrawFixture f(ChartWithHouses({{code::TrueNode, 40}}, 0));
    const tChartPicture p = f.Draw();
    EXPECT_EQ(TextsEqual(p.wheel, QString(QChar(0x2039))).size(), 1u);
    EXPECT_EQ(TextsEqual(p.wheel, QString(QChar(0x0152))).size(), 1u);
    int southLabels = 0;
    for (const tHintLabel& l : p.labels)
        southLabels += l.bodyIndex == 19;
    EXPECT_EQ(southLabels, 1);
}

// A stack grows upwards in 16-pixel rows while it fits below the key text of
// the scale above; further glyphs move beside it, never into that scale.
TEST(HarmonicScales, StacksStayBelowTheScaleAbove) {
    tDisplayList list;
    const tWheelLayout layout = tWheelLayout::Screen();
    tDrawTexts texts;
    tHarmonicScales scales(list, layout, texts);
    std::vector<QPointF> at;
    for (int i = 0; i < 8; ++i) {
        scales.PlaceGlyph("Q", true, 10.0, false, colour::Black);
        at.push_back(list.Texts().back()->topLeft);  // the last scale placed is 12
    }
    const double e = 166;               // base row of the 12th harmonic
    const double ceiling = 86 + 12 + 6;  // below the key text of the 2,4,8 scale
    EXPECT_DOUBLE_EQ(at[0].y(), e - 28 + 3);
    EXPECT_DOUBLE_EQ(at[1].y(), e - 44 + 3);
    EXPECT_DOUBLE_EQ(at[2].y(), e - 60 + 3);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_GE(at[i].y(), ceiling + 3) << i;
    EXPECT_NE(at[3].x(), at[0].x());  // beside the full stack
    // Each glyph of the harmonic 12 keeps a place of its own.
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
            EXPECT_FALSE(at[i] == at[j]) << i << " " << j;
}

// A retrograde glyph's underline lies below its own ink and clear of the ink
// of the glyph stacked under it, on screen and in print, on every scale.
TEST(HarmonicScales, UnderlinesKeepClearOfTheGlyphBelow) {
    const QString letters = QStringLiteral("QWERTYUOPCM`") + QChar(0x201A) + QChar(0x00AC) + QChar(0x00BA) +
                            QChar(0x2039) + QChar(0x0152) + QChar(kQuaoarLetter);
    for (const tWheelLayout& layout : {tWheelLayout::Screen(), tWheelLayout::Print()}) {
        for (const QChar lower : letters) {
            for (const QChar upper : letters) {
                tDisplayList list;
                tDrawTexts texts;
                tHarmonicScales scales(list, layout, texts);
                scales.PlaceGlyph(QString(lower), true, 10.0, false, colour::Black);
                scales.PlaceGlyph(QString(upper), true, 10.0, true, colour::Purple);
                const std::vector<const tTextItem*> glyphs = list.Texts();
                std::vector<const tLineItem*> underlines;
                for (const tDisplayItem& item : list.items)
                    if (const auto* line = std::get_if<tLineItem>(&item); line && line->from.y() == line->to.y())
                        underlines.push_back(line);
                const size_t n = tHarmonicScales::kHarmonics.size();
                ASSERT_EQ(glyphs.size(), 2 * n);
                ASSERT_EQ(underlines.size(), n) << "one underline per scale";
                for (size_t i = 0; i < n; ++i) {
                    const tTextItem& below = *glyphs[i];
                    const tTextItem& above = *glyphs[n + i];
                    const QRectF inkBelow = MeasureInk(below.text, below.font, below.font.s).translated(below.topLeft);
                    const QRectF inkAbove = MeasureInk(above.text, above.font, above.font.s).translated(above.topLeft);
                    const tLineItem& line = *underlines[i];
                    const std::string what = QString(lower).toStdString() + " under " + QString(upper).toStdString() +
                                             (layout.printing ? " print " : " screen ") +
                                             std::to_string(tHarmonicScales::kHarmonics[i]);
                    EXPECT_EQ(line.colour, colour::Purple) << what;
                    EXPECT_GT(line.from.y() - line.width / 2, inkAbove.bottom()) << what;
                    EXPECT_LT(line.from.y() + line.width / 2, inkBelow.top()) << what;
                    EXPECT_NEAR(line.from.x(), inkAbove.left(), 1e-9) << what;
                    EXPECT_NEAR(line.to.x(), inkAbove.right(), 1e-9) << what;
                }
            }
        }
    }
}

TEST(MoonPhase, FiguresByPhase) {
    const double size = 100;
    const double area = [](const QPainterPath& p) {
        double a = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                a += p.contains(QPointF(x + 0.5, y + 0.5));
        return a;
    }(MoonFigure(4, size).lit);
    EXPECT_GT(area, 7500);  // full: the whole disc (pi/4 of the box)
    EXPECT_TRUE(MoonFigure(0, size).lit.isEmpty());
    EXPECT_TRUE(MoonFigure(9, size).dark.isEmpty());
    // First quarter: the right half lit; last quarter: the left half.
    EXPECT_TRUE(MoonFigure(2, size).lit.contains(QPointF(75, 50)));
    EXPECT_FALSE(MoonFigure(2, size).lit.contains(QPointF(25, 50)));
    EXPECT_TRUE(MoonFigure(6, size).lit.contains(QPointF(25, 50)));
    // Crescent: a thin lit sliver on the right.
    EXPECT_TRUE(MoonFigure(1, size).lit.contains(QPointF(95, 50)));
    EXPECT_FALSE(MoonFigure(1, size).lit.contains(QPointF(60, 50)));
    EXPECT_TRUE(MoonFigure(3, size).lit.contains(QPointF(40, 50)));  // gibbous
}

TEST(Painting, KnownGlyphLandsInItsBox) {
    tDrawFixture f(ChartWithHouses({{code::Sun, 10}}, 95));
    const tChartPicture p = f.Draw();
    const QImage image = RenderDisplayList(p.wheel);
    ASSERT_EQ(image.size(), QSize(524, 508));
    const tTextItem* sun = TextsEqual(p.wheel, "Q")[0];
    int inked = 0;
    const QRect box = QRectF(sun->topLeft, sun->size).toAlignedRect() & image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(inked, 20);
    // Every symbol the wheel uses comes from an installed font or the drawn Quaoar path.
    for (const QString& letters : {QStringLiteral("asdfghjklvxc"), QStringLiteral("qwertoyu"),
                                   QStringLiteral("QWERTYUOPCM`") + QChar(0x201A) + QChar(0x00AC) + QChar(0x00BA) +
                                       QChar(0x2039) + QChar(0x0152)})
        for (QChar letter : letters) {
            const QString symbol = SymbolText(QString(letter));
            ASSERT_FALSE(symbol.isEmpty());
            EXPECT_NE(symbol, QString(letter)) << int(letter.unicode());
        }
}

// An aspect line ends at its body's tick, but it stops at the glyph's halo:
// the glyph's neighbourhood is background, so a body under several lines
// stays visible.
TEST(Painting, AspectLinesStopAtGlyphHalos) {
    tDrawFixture f(ChartWithHouses({{code::Sun, 10}, {code::Moon, 100}, {code::Mars, 190}, {code::Venus, 280}}, 95));
    const tChartPicture p = f.Draw();
    const tTextItem* sun = TextsEqual(p.wheel, "Q")[0];
    ASSERT_TRUE(sun->halo);
    EXPECT_FALSE(TextsEqual(p.wheel, "a")[0]->halo);  // sign glyphs have none
    // Paint only the lines and the Sun's halo: the halo's centre is background.
    tDisplayList lines;
    lines.size = p.wheel.size;
    for (const tDisplayItem& item : p.wheel.items)
        if (std::holds_alternative<tLineItem>(item))
            lines.items.push_back(item);
    lines.Line(sun->topLeft + QPointF(0, sun->size.height() / 2),
               sun->topLeft + QPointF(sun->size.width(), sun->size.height() / 2), 3, colour::Fire);
    tTextItem halo = *sun;
    halo.text = QStringLiteral(" ");
    lines.items.push_back(halo);
    const QImage image = RenderDisplayList(lines);
    const QPointF centre = HaloOf(*sun).center();
    EXPECT_EQ(image.pixel(centre.toPoint()), QColor(Qt::white).rgb());
}

// Glyphs of partner, progressed and directed bodies are darker than their
// lines: readable on white (contrast of at least 4.5 to 1).
TEST(Painting, ColouredGlyphsAreReadableOnWhite) {
    const auto luminance = [](tArgb c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
    };
    for (tArgb c : {colour::Partner, colour::Progressed, colour::Directed}) {
        const double contrast = 1.05 / (luminance(colour::GlyphShade(c)) + 0.05);
        EXPECT_GE(contrast, 4.5) << std::hex << c;
    }
    EXPECT_EQ(colour::GlyphShade(colour::Black), colour::Black);
}

} // namespace
} // namespace ortolan
