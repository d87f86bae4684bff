#pragma once

#include "CliSession.h"

#include <cstdio>

namespace ortolan::cli {

// "ortolan-cli search DIR|GROUP.olg --body Ma --in le|h05 [--json]"
int SearchCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);
// "ortolan-cli analyze DIR|GROUP.olg --bodies So,Mo --kind signs [--weighted] [--json] [-o FILE.png]"
int AnalyzeCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);
// "ortolan-cli group --import FILE -o DIR" and "--export GROUP.olg -o OUT.aaf|OUT.qck"
int GroupCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

} // namespace ortolan::cli
