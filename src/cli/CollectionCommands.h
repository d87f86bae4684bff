#pragma once

#include "CliSession.h"

#include "collections/Analysis.h"

#include <cstdio>

namespace ortolan::cli {

// "ortolan-cli search DIR|GROUP.olg --body Ma --in le|h05 [--json]"
int SearchCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

// The bar chart "analyze -o FILE.png" asks for. Drawing it needs Qt Gui, which
// only the drawing module links: it passes the writer.
struct tAnalysisBarsRequest {
    const tCliSession* session = nullptr;
    const tAnalysisResult* result = nullptr;
    tAnalysisKind kind = tAnalysisKind::Signs;
    QString titleKey;
    std::vector<int> bodies;
    bool weighted = false;
    QString file;
};
using tAnalysisBarsWriter = void (*)(const tAnalysisBarsRequest& request);

// "ortolan-cli analyze DIR|GROUP.olg --bodies So,Mo --kind signs [--weighted] [--json] [-o FILE.png]"
int AnalyzeCommand(const tCliEnvironment& env, const QStringList& args, FILE* out,
                   tAnalysisBarsWriter writeBars = nullptr);
// "ortolan-cli group --import FILE -o DIR" and "--export GROUP.olg -o OUT.aaf|OUT.qck"
int GroupCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

} // namespace ortolan::cli
