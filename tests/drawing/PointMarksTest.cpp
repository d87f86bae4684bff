/*
 * Checks the marks that fixed stars, lots and antiscia leave on the wheel's rim, and the points
 * panel that lists them. PointsOn builds a worst case by putting a star, a lot half a degree on
 * and an antiscion on every valid body. IsMark recognises a mark as a shape filled or stroked in
 * one of the three mark colours, and MarkRect gives its bounding box. The tests hand a
 * tChartPoints to the fixture through f.in.points before Draw, then inspect p.wheel or p.points.
 */
#include "DrawingFixture.h"

#include "drawing/PointMarks.h"
#include "drawing/PointsPanel.h"

#include "core/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ortolan {
namespace {

using test::ChartWithHouses;
using test::tDrawFixture;
using test::TextsEqual;

// Stars, lots and antiscia standing right on the bodies: the worst case for
// the marks.
tChartPoints PointsOn(const tChartList& chart) {
    tChartPoints p;
    for (int pos = 0; pos < kBodyCount; ++pos) {
        const tPlanet& b = chart[size_t(pos)];
        // Invalid bodies get no points, so the expected mark count follows the valid bodies only.
        if (!b.Valid)
            continue;
        tChartStar s;
        s.star.name = QStringLiteral("Star%1").arg(pos);
        s.star.lon = b.PlanetPos;
        p.stars.push_back(s);
        tLot lot;
        lot.nameEn = lot.nameDe = QStringLiteral("Lot%1").arg(pos);
        // fmod keeps the lot inside 0 to 360 when a body stands past 359.5.
        lot.lon = std::fmod(b.PlanetPos + 0.5, 360.0);
        p.lots.push_back(lot);
        // Antiscia drawn at 180 - lon and 360 - lon: put those on bodies too.
        p.antiscia.push_back({b.PlanetNo, std::fmod(180.0 - b.PlanetPos + 360.0, 360.0)});
    }
    p.lotsShown = true;
    return p;
}

QRectF MarkRect(const tDisplayItem& item) {
    if (const auto* s = std::get_if<tShapeItem>(&item))
        return s->path.boundingRect();
    // Items that are not shapes yield an empty rectangle; the test only passes items IsMark
    // accepted.
    return {};
}

bool IsMark(const tDisplayItem& item) {
    const auto* s = std::get_if<tShapeItem>(&item);
    if (!s)
        return false;
    // A colour matches only when it is set and equal, so a shape with no fill or stroke never
    // counts.
    const auto is = [](const std::optional<tArgb>& c, tArgb v) { return c && *c == v; };
    // Antiscia count whether filled or only outlined in their colour; stars and lots are matched
    // by fill alone.
    return is(s->fill, kStarMarkColour) || is(s->fill, kLotMarkColour) || is(s->fill, kAntiscionMarkColour) ||
           is(s->stroke, kAntiscionMarkColour);
}

// Marks stand on the outer rim, one per point, and never touch a glyph of a
// body, a sign or a house number, on screen and in print.
TEST(PointMarks, StayOnTheRimClearOfEveryGlyph) {
    std::vector<std::pair<int, double>> bodies;
    // Bodies 19 degrees apart from 3 on spread the points around the whole wheel.
    for (int pos = 0; pos < kBodyCount; ++pos)
        bodies.push_back({BodyCodeAt(pos, tLilith::Mean), 3.0 + pos * 19.0});
    for (const bool printing : {false, true}) {
        tDrawFixture f(ChartWithHouses(bodies, 95));
        const tChartPoints points = PointsOn(f.chart);
        f.in.points = &points;
        const tChartPicture p = f.Draw(printing);
        const tWheelLayout layout = printing ? tWheelLayout::Print() : tWheelLayout::Screen();
        // The wheel centre is the outer radius offset by the layout's shift.
        const QPointF centre(layout.RadiusOuter + layout.shift.x(), layout.RadiusOuter + layout.shift.y());
        const tMarkBand band = PointMarkBand(layout);
        int marks = 0;
        for (const tDisplayItem& item : p.wheel.items) {
            if (!IsMark(item))
                continue;
            ++marks;
            const QRectF r = MarkRect(item);
            // The distance of the mark's box centre from the wheel centre must fall inside the
            // band PointMarkBand gives for this layout.
            const double d = std::hypot(r.center().x() - centre.x(), r.center().y() - centre.y());
            EXPECT_LE(d, band.outer) << printing;
            EXPECT_GE(d, band.inner) << printing;
            for (const tTextItem* t : p.wheel.Texts()) {
                if (t->text.isEmpty())
                    continue;
                const QRectF glyph(t->topLeft, t->size);
                // The sign glyphs' font boxes reach into the rim's corners;
                // their ink stays in the ring's middle. Compare with the
                // box shrunk to the ink.
                const QRectF ink = glyph.adjusted(glyph.width() * 0.15, glyph.height() * 0.2, -glyph.width() * 0.15,
                                                  -glyph.height() * 0.2);
                EXPECT_FALSE(ink.intersects(r)) << printing << " mark over '" << t->text.toStdString() << "'";
            }
        }
        // Each antiscion gives two marks, at 180 - lon and 360 - lon, so it counts twice.
        const size_t n = points.stars.size() + points.lots.size() + 2 * points.antiscia.size();
        EXPECT_EQ(size_t(marks), n) << printing;
    }
}

// With f.in.points unset, no shape in the wheel may carry a mark colour.
TEST(PointMarks, NoneWithoutPoints) {
    tDrawFixture f(ChartWithHouses({{code::Sun, 10}}, 95));
    const tChartPicture p = f.Draw();
    for (const tDisplayItem& item : p.wheel.items)
        EXPECT_FALSE(IsMark(item));
}

// The points view names the sect, the body without data with its file and
// years, the stars and the lots, in both languages.
TEST(PointsPanel, ShowsTheRecordsInBothLanguages) {
    struct {
        const char* file;
        const char* sect;
        const char* missing;
        const char* lot;
    } const cases[] = {{"res.lng", "day chart", "Asbolus: not available: the file se08405s.se1 for the years 1500 to 2102 is missing", "Fortune"},
                       {"res_de.lng", "Taghoroskop", "Asbolus: nicht verfügbar: die Datei se08405s.se1 für die Jahre 1500 bis 2102 fehlt", "Glück"}};
    for (const auto& c : cases) {
        tLangData lang;
        ASSERT_TRUE(lang.LoadLangFile(QStringLiteral(ORTOLAN_RESOURCES "/") + QLatin1String(c.file)));
        tDrawFixture f(ChartWithHouses({{code::Sun, 10}, {code::Moon, 100}}, 95));
        f.texts.lang = &lang;
        tChartPoints points;
        points.day = true;
        points.unavailable.push_back({code::Asbolus, tBodyDataFile{"se08405s.se1", 1500, 2102, false}});
        tChartStar regulus;
        regulus.star.name = QStringLiteral("Regulus");
        regulus.star.lon = 150.0;
        regulus.star.mag = 1.4;
        // The Moon contact's 0.3 and the magnitude 1.4 must both appear in the Regulus row.
        regulus.contacts.push_back({code::Moon, 0.3});
        points.stars.push_back(regulus);
        points.lotsShown = true;
        tLot fortune;
        fortune.nameEn = QStringLiteral("Fortune");
        fortune.nameDe = QStringLiteral("Glück");
        fortune.lon = 185.0;
        fortune.formula = QStringLiteral("AC + Mo - So");
        fortune.source = QStringLiteral("Paulus Alexandrinus");
        points.lots.push_back(fortune);
        f.in.points = &points;
        const tChartPicture p = f.Draw();
        EXPECT_EQ(TextsEqual(p.points, QString::fromUtf8(c.sect)).size(), 1u) << c.file;
        EXPECT_EQ(TextsEqual(p.points, QString::fromUtf8(c.missing)).size(), 1u) << c.file;
        bool star = false, lot = false;
        for (const tTextItem* t : p.points.Texts()) {
            // Star and lot rows are found by prefix and contents rather than by exact text; the
            // lot's prefix is its name in the loaded language.
            star = star || (t->text.startsWith("Regulus") && t->text.contains("1.4") && t->text.contains("0.3"));
            lot = lot || (t->text.startsWith(QString::fromUtf8(c.lot)) && t->text.contains("AC + Mo - So"));
            // Every text in the panel must end within the panel's width.
            EXPECT_LE(t->topLeft.x() + t->size.width(), p.points.size.width()) << t->text.toStdString();
        }
        EXPECT_TRUE(star) << c.file;
        EXPECT_TRUE(lot) << c.file;
    }
}

} // namespace
} // namespace ortolan
