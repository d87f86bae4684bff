/*
 * Writes the points view of a chart into a display list as rows in two columns. tColumns holds the
 * cursor: it moves down a column, wraps into the second, shrinks rows too wide for a column, and
 * once full ends with an ellipsis row and drops every later row. WritePointsPanel adds sections in
 * a fixed order (sect, unavailable bodies, fixed stars, lots, parallels, antiscia), each a heading
 * followed by its rows.
 */
#include "PointsPanel.h"

#include "core/Bodies.h"
#include "core/ZodiacText.h"

namespace ortolan {

namespace {

// The view's size in list units, with its margin, row height and default font size.
constexpr double kWidth = 524, kHeight = 508;
constexpr double kMargin = 10, kRow = 12, kFontSize = 10;

// Rows flowing down a column and on into the next.
class tColumns {
public:
    tColumns(tDisplayList& list) : list_(list) {}
    // Returns false once the panel is full, so later rows are dropped.
    bool Row(const QString& text, tFontChoice font = {}) {
        if (full_)
            return false;
        // In the second column, when less than two rows of room remain, an ellipsis takes the
        // place of the row: e.g. at y 480, 480 + 24 = 504 > 498 ends the panel.
        if (y_ + 2 * kRow > kHeight - kMargin && column_ == 1) {
            list_.Text({x(), y_}, QStringLiteral("\u2026"), {});
            full_ = true;
            return false;
        }
        // Overflow in the first column moves on to the top of the second.
        if (y_ + kRow > kHeight - kMargin) {
            ++column_;
            y_ = kMargin;
        }
        // A font size of zero or less means none given; such rows get the default.
        if (font.s <= 0)
            font.s = kFontSize;
        tTextItem& item = list_.Text({x(), y_}, text, font);
        // A row wider than its column is set smaller until it fits.
        const double room = kWidth / 2 - kMargin * 1.5;
        // Room is 524 / 2 − 15 = 247; e.g. a row 300 wide at size 10 is replaced by one at 10 ×
        // 247 / 300 × 0.98 ≈ 8.07. Text appends the item, so pop_back removes the one just
        // measured.
        if (item.size.width() > room) {
            font.s = font.s * room / item.size.width() * 0.98;
            list_.items.pop_back();
            list_.Text({x(), y_}, text, font);
        }
        y_ += kRow;
        return true;
    }
    void Heading(const QString& text) {
        // A heading gets half a row of space above it, except at the top margin.
        if (y_ > kMargin)
            y_ += kRow / 2;
        tFontChoice bold;
        bold.bold = true;
        Row(text, bold);
    }

private:
    // The first column starts at x 10, the second at 10 + 262 = 272.
    double x() const { return kMargin + column_ * kWidth / 2; }
    tDisplayList& list_;
    int column_ = 0;
    double y_ = kMargin;
    bool full_ = false;
};

QString Position(double lon) { return ZodiacText(lon, false, false, false, false); }

} // namespace

QString UnavailableBodyText(const tDrawTexts& texts, const tUnavailableBody& body) {
    // No file data means the body cannot be computed; with a file, a found one means the years lie
    // outside its range, otherwise it is missing. Both texts take file, first and last year as %1
    // to %3.
    if (!body.file)
        return texts.Text(QStringLiteral("BodyNotComputable"));
    const QString key = body.file->found ? QStringLiteral("BodyOutOfRange") : QStringLiteral("BodyFileMissing");
    return texts.Text(key).arg(body.file->file).arg(body.file->fromYear).arg(body.file->toYear);
}

void WritePointsPanel(tDisplayList& list, const tDrawTexts& texts, const tSlotDrawInput& in) {
    list.size = QSizeF(kWidth, kHeight);
    const tChartPoints* p = in.points;
    tColumns rows(list);
    const auto name = [&](int c) { return BodyName(*texts.lang, texts.angles, c); };
    // Without points the view is a single row.
    if (!p) {
        rows.Row(texts.Text(QStringLiteral("PointsNone")));
        return;
    }
    // The day or night heading needs a known birth time.
    if (!in.timeUnknown)
        rows.Heading(texts.Text(p->day ? QStringLiteral("DayChart") : QStringLiteral("NightChart")));
    if (!p->unavailable.empty()) {
        rows.Heading(texts.Text(QStringLiteral("PointsUnavailable")));
        for (const tUnavailableBody& b : p->unavailable)
            rows.Row(name(b.code) + QStringLiteral(": ") + UnavailableBodyText(texts, b));
    }
    // The star section also shows when there are only errors.
    if (!p->stars.empty() || !p->starErrors.isEmpty()) {
        rows.Heading(texts.Text(QStringLiteral("FixedStars")));
        for (const tChartStar& s : p->stars) {
            QStringList with;
            for (const tStarContact& c : s.contacts)
                with << QStringLiteral("%1 %2\u00B0").arg(name(c.point)).arg(c.orb, 0, 'f', 1);
            rows.Row(QStringLiteral("%1  %2  %3%4")
                         .arg(s.star.name, Position(s.star.lon))
                         .arg(s.star.mag, 0, 'f', 1)
                         .arg(with.isEmpty() ? QString() : QStringLiteral("  \u260C ") + with.join(QStringLiteral(", "))));
        }
        for (const QString& e : p->starErrors)
            rows.Row(e);
    }
    if (p->lotsShown) {
        rows.Heading(texts.Text(QStringLiteral("LotsHeading")));
        // Lots carry names in two languages; the German name is chosen when the texts' export
        // language is "DE".
        const bool german = texts.Text(QStringLiteral("ExportLanguage")) == QLatin1String("DE");
        for (const tLot& l : p->lots) {
            rows.Row(QStringLiteral("%1  %2  %3%4").arg(german ? l.nameDe : l.nameEn, Position(l.lon), l.formula,
                                                          l.reversed ? QStringLiteral(" (") + texts.Text(QStringLiteral("LotReversed")) + QStringLiteral(")") : QString()));
            tFontChoice small;
            small.s = kFontSize - 2;
            small.c = colour::Grey;
            // Each lot's source follows in a smaller grey row, indented by four spaces.
            rows.Row(QStringLiteral("    ") + l.source, small);
        }
    }
    if (!p->parallels.empty()) {
        rows.Heading(texts.Text(QStringLiteral("ParallelsHeading")));
        for (const tParallel& q : p->parallels)
            rows.Row(QStringLiteral("%1 %2 %3  %4\u00B0")
                         .arg(name(q.a),
                              texts.Text(q.kind == tParallelKind::Parallel ? QStringLiteral("ParallelWord")
                                                                           : QStringLiteral("ContraparallelWord")),
                              name(q.b))
                         .arg(q.orb, 0, 'f', 2));
    }
    if (!p->antiscia.empty()) {
        rows.Heading(texts.Text(QStringLiteral("AntisciaHeading")));
        // The section appears when there are antiscia, but its rows list their contacts; with
        // none, a single row says so.
        for (const tAntisciaContact& c : p->antisciaContacts)
            rows.Row(QStringLiteral("%1 %2 %3  %4\u00B0")
                         .arg(name(c.a),
                              texts.Text(c.contra ? QStringLiteral("ContraAntiscionWord") : QStringLiteral("AntiscionWord")),
                              name(c.b))
                         .arg(c.orb, 0, 'f', 2));
        if (p->antisciaContacts.empty())
            rows.Row(texts.Text(QStringLiteral("AntisciaNone")));
    }
}

} // namespace ortolan
