// Builds the places atlas and the zone rule files from GeoNames' cities file,
// the admin1 region names and the IANA zone data of the system.
#include "AtlasBuilder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace ortolan;

namespace {

// The text after the 10-character prefix on the first line of the zone data file, or the word
// tzdata when the file cannot be read or starts otherwise.
QString TzdataVersion(const QString& tzdataFile)
{
    QFile f(tzdataFile);
    if (f.open(QIODevice::ReadOnly)) {
        const QString first = QString::fromUtf8(f.readLine()).trimmed();
        if (first.startsWith(QLatin1String("# version ")))
            return first.mid(10);
    }
    return QStringLiteral("tzdata");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds Ortolan's places atlas and zone rule files."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("cities"), QStringLiteral("GeoNames cities file (cities500.txt)."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("admin1"), QStringLiteral("admin1.json with the region names."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("tzdata"), QStringLiteral("tzdata.zi of the zone data (for its version)."),
                      QStringLiteral("file"), QStringLiteral("/usr/share/zoneinfo/tzdata.zi")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Atlas folder to fill."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("archives"), QStringLiteral("Folder for the per-country archives and index."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("countries"), QStringLiteral("Only these countries (comma-separated codes)."), QStringLiteral("codes")});
    parser.addOption({QStringLiteral("report"), QStringLiteral("Write the zones whose saving became zone periods to this file."), QStringLiteral("file")});
    parser.process(app);
    // Both options are required; exit code 2 tells missing options apart from the 1 of a failed
    // build or an empty cities file.
    if (!parser.isSet(QStringLiteral("cities")) || !parser.isSet(QStringLiteral("out"))) {
        std::fprintf(stderr, "--cities and --out are needed\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    std::vector<tGeoNamesPlace> places = ReadGeoNamesCities(parser.value(QStringLiteral("cities")));
    // An unreadable cities file and one without any usable line both end here.
    if (places.empty()) {
        std::fprintf(stderr, "no places read from %s\n", qPrintable(parser.value(QStringLiteral("cities"))));
        return 1;
    }
    if (parser.isSet(QStringLiteral("countries"))) {
        // Codes are upper-cased to match the places' countries but not trimmed, so they must be
        // given without spaces.
        const QStringList wanted = parser.value(QStringLiteral("countries")).toUpper().split(QLatin1Char(','));
        std::erase_if(places, [&](const tGeoNamesPlace& p) { return !wanted.contains(p.country); });
    }
    tBuildOptions options;
    options.atlasDir = parser.value(QStringLiteral("out"));
    options.archiveDir = parser.value(QStringLiteral("archives"));
    options.tzdataVersion = TzdataVersion(parser.value(QStringLiteral("tzdata")));
    // Without --admin1 the file name is empty, no file opens, and the region table is empty.
    const tBuildReport r = BuildAtlas(places, ReadAdmin1Names(parser.value(QStringLiteral("admin1"))), options);
    // The time covers reading the places and the whole build.
    std::printf("%d countries, %d places, %d search names, %d zone files in %.1f s\n", r.countries,
                r.places, r.searchRows, r.zoneFiles, timer.elapsed() / 1000.0);
    // Unknown zones are only reported; they do not change the exit code.
    for (const QString& z : r.unknownZones)
        std::fprintf(stderr, "unknown zone %s\n", qPrintable(z));
    if (parser.isSet(QStringLiteral("report"))) {
        QFile f(parser.value(QStringLiteral("report")));
        // The report is one line per note with a closing newline, written even when there are no
        // notes; a file that cannot be opened is passed over silently.
        if (f.open(QIODevice::WriteOnly))
            f.write((r.savingAsZonePeriod.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    for (const QString& e : r.errors)
        std::fprintf(stderr, "%s\n", qPrintable(e));
    // Any build error makes the exit code 1.
    return r.errors.isEmpty() ? 0 : 1;
}
