/*
 * Writes a batch's charts one record at a time, either to standard output or to a file. The
 * constructor opens a tSafeFileStream unless the target is "-". Write turns each chart into a
 * compact JSON line or a CSV row, and Put sends those bytes to the stream or to the FILE*. Finish
 * flushes standard output or commits the file, so it comes after the last Write. Every write
 * failure throws tOutputError.
 */
#include "BatchOutput.h"

#include "export/Table.h"

#include <QJsonDocument>

namespace ortolan::cli {

namespace {

// One CSV line in the export's quoting.
QByteArray CsvLine(const QStringList& fields) { return CsvBytes({fields, {}}); }

} // namespace

// With "-" the file stream stays null, so Put and Finish fall back to out_. Any other target is
// opened here, so a target that cannot be opened fails before any chart is written.
tBatchOutput::tBatchOutput(const QString& target, bool csv, const tCliSession& session, FILE* out)
    : target_(target), csv_(csv), session_(session), out_(out) {
    if (target_ == QLatin1String("-"))
        return;
    file_ = std::make_unique<tSafeFileStream>(target_);
    if (const QString error = file_->Open(); !error.isEmpty())
        throw tOutputError(QStringLiteral("cannot write %1: %2").arg(Quoted(target_), error));
}

void tBatchOutput::Put(const QByteArray& bytes) {
    // A fwrite count short of the buffer size counts as a failed write.
    if (!file_) {
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out_) != size_t(bytes.size()))
            throw tOutputError(QStringLiteral("cannot write the output"));
        return;
    }
    if (const QString error = file_->Write(bytes); !error.isEmpty())
        throw tOutputError(QStringLiteral("cannot write %1: %2").arg(Quoted(target_), error));
}

void tBatchOutput::Write(qint64 record, const QString& name, const QJsonObject& chartJson, const tChartList& planets) {
    if (!csv_) {
        Put(QJsonDocument(chartJson).toJson(QJsonDocument::Compact) + '\n');
        return;
    }
    // The CSV header is written once, before the first row, and its columns come from that first
    // chart's entries. Later rows put their values in the same order.
    if (!header_) {
        QStringList head{QStringLiteral("record"), QStringLiteral("name"), QStringLiteral("jd_ut")};
        for (const tPlanet& p : planets)
            head << BodyName(session_.lang, session_.angles, p.PlanetNo);
        Put(CsvLine(head));
        header_ = true;
    }
    // The name goes through SpreadsheetSafe. jd_ut is read back from the chart's own JSON object
    // and printed with six decimals.
    QStringList row{QString::number(record), SpreadsheetSafe(name),
                    QString::number(chartJson.value(QStringLiteral("jd_ut")).toDouble(), 'f', 6)};
    for (const tPlanet& p : planets)
        row << (p.Valid ? QString::number(p.PlanetPos, 'f', 6) : QString());
    Put(CsvLine(row));
}

void tBatchOutput::Finish() {
    if (!file_) {
        if (std::fflush(out_) != 0)
            throw tOutputError(QStringLiteral("cannot write the output"));
        return;
    }
    // For a file, nothing replaces the target until Commit succeeds here.
    if (const QString error = file_->Commit(); !error.isEmpty())
        throw tOutputError(QStringLiteral("cannot write %1: %2").arg(Quoted(target_), error));
}

} // namespace ortolan::cli
