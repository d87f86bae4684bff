/*
 * Sends export bytes either straight to the given stream when the target is "-", or to a file
 * through WriteFileSafely, whose non-empty error text becomes an output error naming the target.
 */
#include "ExportOutput.h"

#include "core/SafeFile.h"

namespace ortolan::cli {

void WriteExport(const QString& target, const QByteArray& bytes, FILE* out) {
    if (target == QLatin1String("-")) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
        return;
    }
    if (const QString error = WriteFileSafely(target, bytes); !error.isEmpty())
        throw tOutputError(QStringLiteral("cannot write %1: %2").arg(target, error));
}

tExportTexts SessionExportTexts(const tCliSession& session) { return ExportTextsFor(session.lang, session.angles); }

} // namespace ortolan::cli
