/*
 * Writes imported charts as new files in one folder without replacing any. taken_ holds the
 * case-folded names listed at construction and those met since. A name also counts as taken when
 * the group already holds that path.
 */
#include "ImportWriter.h"

#include "GroupFile.h"
#include "TextLines.h"

#include <QDir>

namespace ortolan {

namespace {

// Far more than any real collection repeats one name.
constexpr int kMaxSameName = 100000;

} // namespace

tImportWriter::tImportWriter(QString targetDir, tGroup& group) : targetDir_(std::move(targetDir)), group_(group) {
    // Hidden and system entries count as well.
    for (const QString& name :
         QDir(targetDir_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        taken_.insert(name.toCaseFolded());
}

bool tImportWriter::Taken(const QString& fileName) const {
    return taken_.contains(fileName.toCaseFolded()) || group_.Contains(targetDir_ + fileName);
}

QString tImportWriter::Write(const QString& name, const QStringList& lines) {
    QString base = CleanCollectionFileName(name).trimmed();
    // A chart without a name would become a hidden ".aaf".
    if (base.isEmpty())
        base = QStringLiteral("Unnamed");
    const QString wanted = base + QStringLiteral(".aaf");
    // Tries "Doe.aaf", then "Doe (2).aaf", "Doe (3).aaf" and so on.
    for (int n = 1; n <= kMaxSameName; ++n) {
        const QString fileName = n == 1 ? wanted : QStringLiteral("%1 (%2).aaf").arg(base).arg(n);
        if (Taken(fileName))
            continue;
        const QString path = targetDir_ + fileName;
        bool exists = false;
        // A file that appeared since the listing marks its name taken, and the next name is tried.
        // Any other failure returns the path and the reason.
        if (QString error = WriteNewEightBitLines(path, lines, &exists); !error.isEmpty()) {
            if (!exists)
                return path + ": " + error;
            taken_.insert(fileName.toCaseFolded());  // made by someone else just now
            continue;
        }
        taken_.insert(fileName.toCaseFolded());
        group_.Add(path);
        ++charts_;
        if (n > 1)
            renamed_ << wanted + QStringLiteral(" -> ") + fileName;
        return {};
    }
    return targetDir_ + wanted + QStringLiteral(": no free name");
}

} // namespace ortolan
