/*
 * Turns the category totals of an "analyze" result into a bar chart. It renders the chart to PNG
 * in memory and writes the file in one step, throwing tOutputError when either drawing or writing
 * fails.
 */
#include "AnalysisPicture.h"

#include "drawing/AnalysisBars.h"
#include "drawing/Painter.h"

#include "core/SafeFile.h"

#include <QBuffer>
#include <QImage>

#include <set>

namespace ortolan::cli {

void WriteAnalysisBars(const tAnalysisBarsRequest& r) {
    const tLangData& lang = r.session->lang;
    tAnalysisBarsInput in;
    in.kind = int(r.kind);
    // The bodies pass through a set, so a body named twice in the request counts once.
    in.values = CategoryTotals(*r.result, r.kind, std::set<int>(r.bodies.begin(), r.bodies.end()), r.weighted);
    in.weighted = r.weighted;
    // The chart count is shown only for unweighted totals of exactly one body.
    in.showChartCount = !r.weighted && r.bodies.size() == 1;
    in.title = LangText(lang, r.titleKey);
    in.qualitiesTitle = LangText(lang, QStringLiteral("Qualities"));
    // Seven names in this fixed order, the four elements and then the three qualities, each looked
    // up in the session's language.
    for (const char* key : {"Fire", "Earth", "Air", "Water", "Cardinal", "Fix", "Mutable"})
        in.categoryNames << LangText(lang, QString::fromLatin1(key));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!RenderDisplayList(DrawAnalysisBars(in)).save(&buffer, "PNG"))
        throw tOutputError(QStringLiteral("cannot draw the bar chart"));
    // WriteFileSafely returns an empty string on success and the reason otherwise.
    if (const QString failure = WriteFileSafely(r.file, png); !failure.isEmpty())
        throw tOutputError(QStringLiteral("cannot write %1: %2").arg(Quoted(r.file), failure));
}

} // namespace ortolan::cli
