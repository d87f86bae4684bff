// The graphic ephemeris as geometry: folded curves, their breaks at the
// edges, spread labels and the marks of the exact events.
#include "drawing/EphemerisDrawing.h"
#include "drawing/Painter.h"

#include "core/Bodies.h"
#include "core/Ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ortolan::test {
namespace {

class EphemerisDrawing : public ::testing::Test {
protected:
    void SetUp() override { SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe")); }
    void TearDown() override { CloseEphemeris(); }
};

constexpr double kFrom = 2460310.5;  // 1 January 2024
constexpr double kTenYears = 3652.5;

// The height of a curve's runs at x, from the run that covers it.
std::optional<double> RunHeightAt(const std::vector<QPolygonF>& runs, double x) {
    for (const QPolygonF& run : runs)
        for (int k = 1; k < run.size(); ++k)
            if (run[k - 1].x() <= x && x <= run[k].x() && run[k].x() > run[k - 1].x()) {
                const double t = (x - run[k - 1].x()) / (run[k].x() - run[k - 1].x());
                return run[k - 1].y() + t * (run[k].y() - run[k - 1].y());
            }
    return std::nullopt;
}

TEST_F(EphemerisDrawing, CurvesPassThroughTheEphemerisPositionsAtSampledDates) {
    for (int dial : {360, 90, 45}) {
        const tEphemerisGeometry g = EphemerisGeometryOf({1280, 720}, dial, kFrom, kFrom + 365);
        const int columns = int(g.plot.width()) + 1;
        for (int body : {code::Sun, code::Mercury, code::Mars, code::Saturn}) {
            const tEphemerisCurve curve = SampleEphemeris({body}, kFrom, kFrom + 365, columns, kSpeedFlag)[0];
            ASSERT_EQ(curve.lon.size(), size_t(columns));
            const std::vector<QPolygonF> runs = EphemerisCurveRuns(g, curve);
            // Dates between the columns, the hour of day varying.
            for (double jd = kFrom + 0.37; jd < kFrom + 365; jd += 7.13) {
                const double lon = *BodyLongitude(jd, body, 0);
                const auto y = RunHeightAt(runs, g.X(jd));
                ASSERT_TRUE(y.has_value()) << dial << " body " << body << " jd " << jd;
                // Next to an edge the run may stand at the other edge.
                const double d = std::min(std::abs(*y - g.Y(lon)), g.plot.height() - std::abs(*y - g.Y(lon)));
                EXPECT_LT(d, 0.6) << dial << " body " << body << " jd " << jd;
            }
        }
    }
}

TEST_F(EphemerisDrawing, CurvesBreakAtTheEdgesWithoutAStrokeAcross) {
    for (int dial : {360, 90, 45}) {
        const tEphemerisGeometry g = EphemerisGeometryOf({1280, 720}, dial, kFrom, kFrom + kTenYears);
        const int columns = int(g.plot.width()) + 1;
        for (const tEphemerisCurve& c :
             SampleEphemeris(DefaultEphemerisBodies(), kFrom, kFrom + kTenYears, columns, kSpeedFlag)) {
            const std::vector<QPolygonF> runs = EphemerisCurveRuns(g, c);
            if (c.body == code::Moon) {
                EXPECT_TRUE(runs.empty());
                continue;
            }
            ASSERT_FALSE(runs.empty());
            // The Sun goes round ten times: 10, 40 or 80 breaks.
            if (c.body == code::Sun) {
                EXPECT_NEAR(double(runs.size()), 10.0 * 360 / dial + 1, 1.0) << dial;
            }
            for (size_t r = 0; r < runs.size(); ++r) {
                const QPolygonF& run = runs[r];
                for (int k = 1; k < run.size(); ++k) {
                    EXPECT_LT(std::abs(run[k].y() - run[k - 1].y()), g.plot.height() / 4)
                        << dial << " body " << c.body << " run " << r;
                    EXPECT_GE(run[k].x(), run[k - 1].x() - 1e-9);
                }
                for (const QPointF& p : run)
                    EXPECT_TRUE(p.y() >= g.plot.top() - 1e-6 && p.y() <= g.plot.bottom() + 1e-6);
                // A run that ends inside the picture ends at its right edge.
                if (r + 1 < runs.size()) {
                    const double y = run.last().y();
                    EXPECT_TRUE(std::abs(y - g.plot.top()) < 1e-6 || std::abs(y - g.plot.bottom()) < 1e-6);
                    // The next run starts at the same moment at the other edge.
                    EXPECT_NEAR(runs[r + 1].first().x(), run.last().x(), 1e-9);
                    EXPECT_NEAR(std::abs(runs[r + 1].first().y() - y), g.plot.height(), 1e-6);
                }
            }
        }
    }
}

TEST(EphemerisLabels, SpreadLabelsKeepOrderGapAndBounds) {
    struct tCase {
        std::vector<double> wished;
        double lo, hi;
    };
    const tCase cases[] = {
        {{100, 300, 500}, 0, 600},                 // apart: unchanged
        {{100, 102, 104, 300}, 0, 600},            // a cluster
        {{5, 6, 7, 8}, 0, 600},                    // pushed down from the top edge
        {{595, 596, 597, 599}, 0, 600},            // pushed up from the bottom edge
        {{300, 200, 301, 199, 250, 251}, 0, 600},  // unsorted
        {{50, 50, 50}, 40, 80},                    // three at one place
    };
    const double gap = 15;
    for (const tCase& c : cases) {
        const std::vector<double> at = SpreadLabels(c.wished, gap, c.lo, c.hi);
        ASSERT_EQ(at.size(), c.wished.size());
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_GE(at[i], c.lo - 1e-9);
            EXPECT_LE(at[i], c.hi + 1e-9);
            for (size_t j = 0; j < at.size(); ++j)
                if (i != j) {
                    EXPECT_GE(std::abs(at[i] - at[j]), gap - 1e-9);
                    if (c.wished[i] < c.wished[j]) {
                        EXPECT_LT(at[i], at[j]);
                    }
                }
        }
    }
    EXPECT_EQ(SpreadLabels({100, 300, 500}, gap, 0, 600), std::vector<double>({100, 300, 500}));
    const std::vector<double> pair = SpreadLabels({100, 102}, gap, 0, 600);
    EXPECT_NEAR(pair[0] + pair[1], 202, 1e-9);  // centred on their wishes
}

TEST_F(EphemerisDrawing, MarksGlyphsNowLineAndHover) {
    tEphemerisDrawInput in;
    in.dial = 90;
    in.fromJd = kFrom;
    in.toJd = kFrom + 365;
    const tEphemerisGeometry g = EphemerisGeometryOf(in.size, in.dial, in.fromJd, in.toJd);
    in.curves = SampleEphemeris({code::Sun, code::Saturn}, in.fromJd, in.toJd, int(g.plot.width()) + 1, kSpeedFlag);
    in.natal = {{code::Sun, 351.5}, {code::Ascendant, 120.0}, {code::Midheaven, 30.0}};
    in.meetings = {{code::Sun, code::Sun, 0, kFrom + 70, 351.5}, {code::Sun, code::Ascendant, 90, kFrom + 120, 210.0}};
    in.stations = {{code::Saturn, kFrom + 160, 19.4, -1}, {code::Saturn, kFrom + 300, 12.6, 1}};
    in.nowJd = kFrom + 200;
    in.nowText = QStringLiteral("now");
    in.title = QStringLiteral("Ephemeris 90\u00B0");
    const tEphemerisPicture pic = DrawEphemeris(in);

    // Meetings: a filled dot where the curve meets the line's height.
    std::vector<QPointF> dots;
    for (const tDisplayItem& item : pic.list.items)
        if (const auto* d = std::get_if<tDotsItem>(&item); d && d->fill == colour::GlyphShade(EphemerisColour(code::Sun)))
            dots.insert(dots.end(), d->centres.begin(), d->centres.end());
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_NEAR(dots[0].x(), g.X(kFrom + 70), 0.05);
    EXPECT_NEAR(dots[0].y(), g.Y(351.5), 0.05);
    EXPECT_NEAR(dots[1].y(), g.Y(120.0), 0.05);
    // Station letters, the now line's label, and the glyphs: the Sun's and
    // Saturn's at both edges, the natal Sun and the angles on the right.
    const auto count = [&](const QString& text) {
        int n = 0;
        for (const tTextItem* t : pic.list.Texts())
            n += t->text == text;
        return n;
    };
    EXPECT_EQ(count(QStringLiteral("R")), 1);
    EXPECT_EQ(count(QStringLiteral("D")), 1);
    EXPECT_EQ(count(QStringLiteral("now")), 1);
    EXPECT_EQ(count(BodyGlyph(code::Sun)), 3);
    EXPECT_EQ(count(BodyGlyph(code::Saturn)), 2);
    EXPECT_EQ(count(QStringLiteral("AC")), 1);
    EXPECT_EQ(count(QStringLiteral("MC")), 1);
    // Glyphs never overlap one another.
    std::vector<QRectF> glyphs;
    for (const tTextItem* t : pic.list.Texts())
        if (t->font.f == tFontKind::Symbol || t->text == QLatin1String("AC") || t->text == QLatin1String("MC"))
            glyphs.push_back(QRectF(t->topLeft, t->size).adjusted(1, 2, -1, -2));
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j)
            EXPECT_FALSE(glyphs[i].intersects(glyphs[j])) << i << " " << j;

    // Hover: on the Sun's curve in the middle of the year.
    const double jd = kFrom + 182.3;
    const double sun = *BodyLongitude(jd, code::Sun, 0);
    const auto at = EphemerisPointAt(pic.geometry, in.curves, {g.X(jd), g.Y(sun) + 2});
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->body, code::Sun);
    EXPECT_NEAR(at->jdUt, jd, 1e-6);
    EXPECT_NEAR(at->lon, sun, 0.3);
    const auto empty = EphemerisPointAt(pic.geometry, in.curves, {g.X(jd), g.Y(sun) + 40});
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->body, code::None);
    EXPECT_FALSE(EphemerisPointAt(pic.geometry, in.curves, {5, 5}).has_value());
}

} // namespace
} // namespace ortolan::test
