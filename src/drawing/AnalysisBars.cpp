/*
 * Lays out the bar chart of a collection analysis as a fixed-size tDisplayList. Kind 0 draws two
 * blocks, four elements and three qualities, and every other kind draws one row of 12, 36 or 30
 * bars. Each block is wrapped in a tBlock, whose total gives ValuePart its percentages and whose
 * maximum scales Bar's heights, so every block is scaled on its own. Slice pads missing values
 * with zeros.
 */
#include "AnalysisBars.h"

#include "Glyphs.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ortolan {

namespace {

constexpr tArgb kValueGrey = 0xFF606060;
constexpr tArgb kElementColours[4] = {colour::Fire, colour::Earth, colour::Air, colour::Water};
constexpr tArgb kQualityColours[3] = {colour::Fire, colour::Earth, colour::Purple};

using tValues = std::vector<std::int64_t>;

// The categories of one block with their total and maximum.
struct tBlock {
    tValues values;
    std::int64_t total = 1;
    // Starting at 1 keeps Bar's divisor positive even when every value is zero.
    std::int64_t maximum = 1;
    explicit tBlock(tValues v) : values(std::move(v)) {
        const std::int64_t sum = std::accumulate(values.begin(), values.end(), std::int64_t(0));
        // A zero total becomes 1 so ValuePart never divides by zero; all percentages then read 0%.
        total = sum == 0 ? 1 : sum;
        for (std::int64_t x : values)
            maximum = std::max(maximum, x);
    }
};

tFontChoice Font(double size, tArgb c, tFontKind kind = tFontKind::Text) {
    tFontChoice f;
    f.s = size;
    f.c = c;
    f.f = kind;
    // Sizes above 13 are bold, which is why Title turns bold off again for its 14-point title.
    f.bold = size > 13;
    return f;
}

// "12)" for counts, "25%)" for weighted sums.
QString ValuePart(const tBlock& block, size_t i, bool weighted) {
    if (!weighted)
        return QString::number(block.values[i]) + ")";
    // Rounded to a whole percent: a value of 3 in a total of 8 is 37.5, shown as "38%)".
    return QString::number(std::llround(double(block.values[i]) / double(block.total) * 100)) + "%)";
}

void Bar(tDisplayList& list, const tBlock& block, size_t i, double x, double y0, double w, double h, tArgb fill) {
    // Scaled so the block's maximum fills the full height: value 5 with maximum 20 at h 150 gives
    // 37.5, rounded to 38 pixels. A zero value still gets a one-pixel bar.
    double v = double(std::llround(double(block.values[i]) * h / double(block.maximum)));
    if (v <= 0)
        v = 1;
    QPainterPath path;
    // Bars grow upward from the common base line y0 + h.
    path.addRect(QRectF(QPointF(x, y0 + h - v), QPointF(x + w, y0 + h)));
    list.Shape(path, fill, colour::LightGrey, 1);
}

void Title(tDisplayList& list, QPointF at, const QString& text, const tBlock* countNote) {
    tFontChoice f = Font(14, colour::Black);
    f.bold = false;
    const tTextItem& title = list.Text(at, text, f);
    if (countNote) {
        tFontChoice n = Font(12, colour::Black);
        // Placed right after the title's measured width and 2 pixels lower for the smaller size;
        // the number is the block's total.
        list.Text(QPointF(at.x() + title.size.width(), at.y() + 2), " (n=" + QString::number(countNote->total) + ")", n);
    }
}

tValues Slice(const tValues& v, size_t from, size_t n) {
    tValues out(n, 0);
    // Pads with zeros when the input holds fewer values than the kind needs.
    for (size_t i = 0; i < n && from + i < v.size(); ++i)
        out[i] = v[from + i];
    return out;
}

} // namespace

tDisplayList DrawAnalysisBars(const tAnalysisBarsInput& in) {
    tDisplayList list;
    list.size = QSizeF(kAnalysisWidth, kAnalysisHeight);
    list.background = colour::White;
    const tFontChoice valueFont = Font(12, kValueGrey);
    const tFontChoice glyphFont = Font(18, colour::Black, tFontKind::Symbol);

    if (in.kind == 0) {
        const tBlock elements(Slice(in.values, 0, 4));
        const tBlock qualities(Slice(in.values, 4, 3));
        Title(list, {50, 4}, in.title, in.showChartCount ? &elements : nullptr);
        for (size_t i = 0; i < 4; ++i) {
            const double x = 50 + 155.0 * double(i);
            Bar(list, elements, i, x, 24, 115, 150, kElementColours[i]);
            // QStringList::value yields an empty name for a missing index.
            list.Text({x, 178}, in.categoryNames.value(qsizetype(i)) + " (" + ValuePart(elements, i, in.weighted),
                      valueFont);
        }
        Title(list, {50, 214}, in.qualitiesTitle, nullptr);
        for (size_t j = 0; j < 3; ++j) {
            const double x = 50 + 210.0 * double(j);
            Bar(list, qualities, j, x, 234, 160, 150, kQualityColours[j]);
            list.Text({x, 388}, in.categoryNames.value(qsizetype(4 + j)) + " (" + ValuePart(qualities, j, in.weighted),
                      valueFont);
        }
        return list;
    }

    // Kinds 1 and 4, and any other unlisted kind, draw 12 bars.
    const size_t n = in.kind == 2 ? 36 : in.kind == 3 ? 30 : 12;
    const tBlock block(Slice(in.values, 0, n));
    Title(list, {50, 4}, in.title, in.showChartCount ? &block : nullptr);
    for (size_t i = 0; i < n; ++i) {
        const int c = int(i);
        switch (in.kind) {
        case 1: {
            const double x = 50 + 50.0 * c;
            list.Text({x, 370}, kSignLetters.mid(c, 1), glyphFont);
            list.Text({x, 392}, "(" + ValuePart(block, i, in.weighted), valueFont);
            // c % 4 cycles fire, earth, air, water from the first sign onward.
            Bar(list, block, i, x, 34, 40, 332, kElementColours[c % 4]);
            break;
        }
        case 2: {
            const double x = 36 + 17.0 * c;
            // Only the first of each sign's three bars gets the sign glyph; the colours of all
            // three follow that sign, c / 3.
            if (c % 3 == 0)
                list.Text({x, 370}, kSignLetters.mid(c / 3, 1), glyphFont);
            Bar(list, block, i, x, 34, 14, 332, kElementColours[(c / 3) % 4]);
            break;
        }
        case 3: {
            const double x = 50 + 20.0 * c;
            // Degree bars are labelled 0 to 29 and carry no value text.
            list.Text({x, 370}, QString::number(c), Font(12, colour::Black));
            Bar(list, block, i, x, 34, 15, 332, colour::LightGrey);
            break;
        }
        default: {
            const double x = 50 + 50.0 * c;
            // Houses are numbered from 1.
            list.Text({x, 370}, QString::number(c + 1), Font(14, colour::Black));
            list.Text({x, 392}, "(" + ValuePart(block, i, in.weighted), valueFont);
            Bar(list, block, i, x, 34, 40, 332, colour::LightGrey);
            break;
        }
        }
    }
    return list;
}

} // namespace ortolan
