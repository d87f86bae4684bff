/*
 * Checks DrawAnalysisBars: from a tAnalysisBarsInput (kind, values, titles) it builds a display
 * list whose bar geometry, fill colours, labels and rendered PNG are compared with hand-computed
 * numbers. Bars collects the shape items and TextsOf the texts, both in emission order. The tests
 * rely on one shape per value in value order and on the title being the first text.
 */
#include "PrintTo.h"

#include "drawing/AnalysisBars.h"
#include "drawing/Painter.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace ortolan {
namespace {

// Keeps only the shape items, in list order, so index i is the bar of value i.
std::vector<const tShapeItem*> Bars(const tDisplayList& list) {
    std::vector<const tShapeItem*> bars;
    for (const tDisplayItem& item : list.items)
        if (const auto* shape = std::get_if<tShapeItem>(&item))
            bars.push_back(shape);
    return bars;
}

QStringList TextsOf(const tDisplayList& list) {
    QStringList texts;
    for (const tTextItem* t : list.Texts())
        texts << t->text;
    return texts;
}

// The largest value, 40, gets the full height of 332 above a baseline at 366. The others scale
// from it: 10 → 83 and 20 → 166. The zero of sign 0 still gets a height of 1. Bars are 40 wide and
// start every 50 from x = 50, and fills cycle fire, earth, air, water.
TEST(AnalysisBarsTest, SignBarsScaleToTheLargestValueInElementColours) {
    tAnalysisBarsInput in;
    in.kind = 1;
    in.values = {0, 10, 20, 40, 5, 5, 5, 5, 5, 5, 5, 5};
    in.title = QStringLiteral("Signs");
    in.showChartCount = true;
    const tDisplayList list = DrawAnalysisBars(in);
    EXPECT_EQ(list.size, QSizeF(680, 410));
    const auto bars = Bars(list);
    ASSERT_EQ(bars.size(), 12u);
    const struct {
        size_t sign;
        double left, height;
        tArgb fill;
    } cases[] = {{0, 50, 1, colour::Fire}, {1, 100, 83, colour::Earth}, {2, 150, 166, colour::Air},
                 {3, 200, 332, colour::Water}, {4, 250, 42, colour::Fire}};  // 5 × 332 / 40 = 41.5 rounds to 42
    for (const auto& c : cases) {
        const QRectF r = bars[c.sign]->path.boundingRect();
        EXPECT_DOUBLE_EQ(r.left(), c.left) << c.sign;
        EXPECT_DOUBLE_EQ(r.width(), 40) << c.sign;
        EXPECT_DOUBLE_EQ(r.height(), c.height) << c.sign;
        EXPECT_DOUBLE_EQ(r.bottom(), 366) << c.sign;
        EXPECT_EQ(bars[c.sign]->fill, c.fill) << c.sign;
        EXPECT_EQ(bars[c.sign]->stroke, colour::LightGrey);
    }
    const QStringList texts = TextsOf(list);
    EXPECT_EQ(texts.first(), QStringLiteral("Signs"));
    // The chart count is the sum of the values: 0 + 10 + 20 + 40 + 8 × 5 = 110.
    EXPECT_TRUE(texts.contains(QStringLiteral(" (n=110)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("(40)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("a")) && texts.contains(QStringLiteral("c")));  // Aries ... Pisces glyphs
    const tTextItem* note = list.Texts()[1];
    EXPECT_DOUBLE_EQ(note->topLeft.y(), 6);
    // The count note sits right after the title, on the same top line.
    EXPECT_DOUBLE_EQ(note->topLeft.x(), 50 + list.Texts()[0]->size.width());
}

// Weighted percentages are taken within each block. Elements sum to 3 + 1 + 0 + 4 = 8, so 3/8 =
// 37.5 shows as 38% and 1/8 = 12.5 as 13%. Qualities sum to 2 + 2 + 4 = 8, giving 25%, 25% and
// 50%.
TEST(AnalysisBarsTest, WeightedSumsShowPercentagesOfTheirBlock) {
    tAnalysisBarsInput in;
    in.kind = 0;
    in.weighted = true;
    in.values = {3, 1, 0, 4, 2, 2, 4};
    in.title = QStringLiteral("Elements");
    in.qualitiesTitle = QStringLiteral("Qualities");
    in.categoryNames = QStringList{"Fire", "Earth", "Air", "Water", "Cardinal", "Fix", "Mutable"};
    const QStringList texts = TextsOf(DrawAnalysisBars(in));
    for (const char* t : {"Fire (38%)", "Earth (13%)", "Air (0%)", "Water (50%)", "Cardinal (25%)", "Fix (25%)",
                          "Mutable (50%)", "Qualities"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(texts.join(' ').contains(QLatin1String("n=")));  // no chart count for weighted sums

    in.kind = 4;
    in.values = {7, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const tDisplayList houses = DrawAnalysisBars(in);
    // For houses (kind 4), 7 of a total of 10 gives 70%, and the labels run up to "12".
    EXPECT_TRUE(TextsOf(houses).contains(QStringLiteral("(70%)")));
    EXPECT_TRUE(TextsOf(houses).contains(QStringLiteral("12")));
    // No value at all: every bar has the minimal height.
    in.values.assign(12, 0);
    const tDisplayList empty = DrawAnalysisBars(in);
    for (const tShapeItem* bar : Bars(empty))
        EXPECT_DOUBLE_EQ(bar->path.boundingRect().height(), 1);
}

TEST(AnalysisBarsTest, PictureShowsTheBarsInTheirColours) {
    tAnalysisBarsInput in;
    in.kind = 2;
    in.values.assign(36, 10);
    in.values[0] = 20;
    in.title = QStringLiteral("Decanates");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bars.png"));
    ASSERT_TRUE(RenderDisplayList(DrawAnalysisBars(in)).save(file));
    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(680, 410));
    // Decanate 0 (Aries, full height) at x 36..50; decanate 3 (Taurus, half) at 87..101.
    EXPECT_EQ(image.pixel(43, 100), colour::Fire);
    EXPECT_EQ(image.pixel(94, 300), colour::Earth);
    EXPECT_EQ(image.pixel(94, 150), colour::White);
    // Past the last bar, near the right edge, the picture stays white.
    EXPECT_EQ(image.pixel(660, 200), colour::White);
}

} // namespace
} // namespace ortolan
