#pragma once

#include "CliSession.h"

#include "core/Planet.h"
#include "core/SafeFile.h"

#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace ortolan::cli {

// Where a batch writes its charts, one at a time: JSON lines (the object of
// "chart --json" on one line) or CSV (one row per chart: record number, name,
// Julian day UT, then the longitude of every body and cusp in decimal
// degrees, empty for a body the ephemeris could not compute). "-" is standard
// output; a file is replaced safely when the batch ends. Throws tOutputError
// when the output cannot be written.
class tBatchOutput {
public:
    tBatchOutput(const QString& target, bool csv, const tCliSession& session, FILE* out);

    void Write(qint64 record, const QString& name, const QJsonObject& chartJson, const tChartList& planets);
    void Finish();

private:
    void Put(const QByteArray& bytes);

    QString target_;
    bool csv_;
    const tCliSession& session_;
    FILE* out_;
    std::unique_ptr<tSafeFileStream> file_;
    bool header_ = false;
};

} // namespace ortolan::cli
