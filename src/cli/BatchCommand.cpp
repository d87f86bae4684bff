/*
 * Runs the batch command: one chart per record, in input order, within one process. The input kind
 * comes from the path. Standard input is sniffed for a leading object, the file extension picks
 * JSON lines or CSV, and anything else is treated as chart files (a folder, a group or one file).
 * Records pass through tBirthRecordReader, ResolveBirthRecord and ChartOptionsOfBirth. Chart files
 * pass through SplitAafCollection, ReadCliChartLines and ChartOptionsOfFile. Both paths end in
 * tBatchRun::Chart, which applies the command's settings, computes the chart and writes it through
 * tBatchOutput. Failures are reported on standard error once per record and counted, and any
 * failure makes the exit status 1.
 */
#include "BatchCommand.h"

#include "AafCommand.h"
#include "AtlasCommand.h"
#include "BatchOutput.h"
#include "ChartJson.h"
#include "ChartOptions.h"
#include "DerivedOptions.h"
#include "DrawSetup.h"

#include "batch/BirthChart.h"
#include "collections/ChartScan.h"
#include "core/Ephemeris.h"
#include "core/EphemerisRange.h"
#include "files/AafCollection.h"
#include "files/AafFile.h"
#include "files/GroupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace ortolan::cli {

namespace {

// Where the records come from.
enum class tInputKind { Csv, JsonLines, ChartFiles };

tInputKind KindOf(const QString& input, QFile& stdinFile) {
    const QString lower = input.toLower();
    if (input == QLatin1String("-")) {
        // Standard input: JSON lines start with an object, anything else is CSV.
        QByteArray head = stdinFile.peek(4);
        if (head.startsWith("\xEF\xBB\xBF"))
            head.remove(0, 3);
        return head.startsWith('{') ? tInputKind::JsonLines : tInputKind::Csv;
    }
    // The extension is compared in lower case, so ".JSONL" counts too. ".json" is read as JSON
    // lines and ".txt" as CSV.
    if (lower.endsWith(QLatin1String(".jsonl")) || lower.endsWith(QLatin1String(".ndjson")) ||
        lower.endsWith(QLatin1String(".json")))
        return tInputKind::JsonLines;
    if (lower.endsWith(QLatin1String(".csv")) || lower.endsWith(QLatin1String(".txt")))
        return tInputKind::Csv;
    return tInputKind::ChartFiles;
}

// The chart files of a folder, a group or one file, in scan order.
std::vector<tChartFileRef> ChartFilesOf(const tCliArgs& args, const tCliSession& session, const QString& input) {
    const QFileInfo info(input);
    // The data folder comes from --data, else the session's DataDir. It is made absolute, given
    // forward slashes and ends in "/", as ListChartFiles receives it.
    QString dataDir = QDir::fromNativeSeparators(QFileInfo(args.Value(QStringLiteral("data"), session.dirs.DataDir))
                                                     .absoluteFilePath());
    if (!dataDir.endsWith(QLatin1Char('/')))
        dataDir += QLatin1Char('/');
    // A folder is scanned from its own absolute path, with a trailing slash.
    if (info.isDir()) {
        tCollectionSource source;
        source.root = QDir::fromNativeSeparators(info.absoluteFilePath()) + "/";
        return ListChartFiles(source, dataDir);
    }
    // A group file (any case of ".olg") lists its member charts. A group that cannot be read stops
    // the whole run.
    if (input.endsWith(QLatin1String(".olg"), Qt::CaseInsensitive)) {
        QString reason;
        const auto members = ReadGroupFile(input, &reason);
        if (!members)
            throw tUsageError(QStringLiteral("cannot read the group file %1: %2").arg(Quoted(input), reason));
        return ListChartFiles({true, {}, *members}, dataDir);
    }
    if (!info.exists())
        throw tUsageError(QStringLiteral("%1 does not exist").arg(Quoted(input)));
    // A single chart file only has to exist here; it is read later, and a read failure then counts
    // against that record.
    return {{input, info.fileName(), QString()}};
}

// One chart of birth data, computed and written, or the reason it failed.
class tBatchRun {
public:
    // Progress lines and the escape that erases them are used only when standard error is a
    // terminal.
    tBatchRun(const tCliSession& session, const tChartSettings& settings, const tAspectSwitches& switches,
              tBatchOutput& output)
        : session_(session), settings_(settings), switches_(switches), output_(output),
          progress_(::isatty(STDERR_FILENO) == 1) {}

    void Chart(const QString& where, const QString& name, tChartOptions options) {
        // The count goes up before computing, so a failure inside this call carries this record's
        // number. The command's settings replace whatever the record or file supplied, so every
        // chart uses the same settings.
        ++records_;
        options.settings = settings_;
        const tCliComputed chart = ComputeRequestedChart(options, {});
        if (!chart.chart.planets[0].Valid) {
            Failed(where, SunNotComputableText(session_.lang, session_.ephePath));
            return;
        }
        output_.Write(records_, name, ChartJsonOf(session_, options, chart, switches_), chart.chart.planets);
        Progress();
    }

    void Failed(const QString& where, const QString& reason) {
        // failedAt_ is the last record number reported (-1 at the start). A second failure for the
        // same record is not printed and not counted again.
        if (records_ == failedAt_)
            return;  // one line per record
        failedAt_ = records_;
        ++failed_;
        // A carriage return plus the ANSI erase-line escape clears the progress line, so the
        // message starts on a clean line.
        const QString clear = progress_ ? QStringLiteral("\r\x1b[K") : QString();
        WriteText(stderr, clear + QStringLiteral("ortolan-cli: record %1%2: %3\n")
                                      .arg(records_)
                                      .arg(where.isEmpty() ? QString() : " (" + Quoted(where) + ")", reason));
        Progress();
    }
    // A record that failed before it was counted.
    void FailedRecord(const QString& where, const QString& reason) {
        // Failures found before Chart was reached still take the next record number. For CSV,
        // record n then stays line n + 1.
        ++records_;
        Failed(where, reason);
    }

    void Finish() {
        // The summary is printed only when at least one progress line (every 500 records) was
        // shown, and it ends with a newline.
        if (progress_ && records_ >= kProgressStep)
            WriteText(stderr, QStringLiteral("\r\x1b[K%1 records, %2 failed\n").arg(records_).arg(failed_));
    }
    qint64 Failures() const { return failed_; }

private:
    static constexpr qint64 kProgressStep = 500;

    void Progress() {
        // The progress line is rewritten in place after a carriage return, with no newline, every
        // 500th record.
        if (progress_ && records_ % kProgressStep == 0)
            WriteText(stderr, QStringLiteral("\r%1 records, %2 failed").arg(records_).arg(failed_));
    }

    const tCliSession& session_;
    tChartSettings settings_;
    tAspectSwitches switches_;
    tBatchOutput& output_;
    bool progress_;
    qint64 records_ = 0, failed_ = 0, failedAt_ = -1;
};

void RunRecords(QIODevice& input, bool jsonLines, const QString& atlasDir, const tCliSession& session, tBatchRun& run) {
    tBirthRecordReader reader(input, jsonLines ? tBirthFormat::JsonLines : tBirthFormat::Csv);
    // A header without a date, or without zone and coordinates or place and country, stops the
    // whole run before any record.
    if (const auto headerError = reader.ReadHeader())
        throw tUsageError(LangText(session.lang, *headerError));
    tBirthRecord record;
    while (reader.Next(record)) {
        // A record that cannot be resolved, for example an unread field or a failed atlas lookup,
        // counts as a failed record; the run goes on.
        const tBirthChart birth = ResolveBirthRecord(record, atlasDir);
        if (!birth.errorKey.isEmpty()) {
            run.FailedRecord({}, LangText(session.lang, birth.errorKey));
            continue;
        }
        run.Chart({}, record.name, ChartOptionsOfBirth(birth));
    }
}

// Every chart of every file, as "chart FILE.aaf" reads it.
void RunChartFiles(const std::vector<tChartFileRef>& files, const tCliArgs& args, const tCliSession& session,
                   tBatchRun& run) {
    for (const tChartFileRef& file : files) {
        QString reason;
        const auto lines = ReadAafLines(file.path, &reason);
        if (!lines) {
            run.FailedRecord(file.path, QFileInfo::exists(file.path)
                                            ? reason
                                            : LangText(session.lang, QStringLiteral("File not found")));
            continue;
        }
        // A file with no chart counts as one failed record. Each chart of a multi-chart file gets
        // its own record number.
        const std::vector<tSplitChart> charts = SplitAafCollection(*lines);
        if (charts.empty())
            run.FailedRecord(file.path, LangText(session.lang, QStringLiteral("SkipNotOneChart")));
        for (const tSplitChart& chart : charts) {
            try {
                const tCliChartFile read = ReadCliChartLines(chart.lines, session.lang);
                run.Chart(file.path, read.input.person, ChartOptionsOfFile(args, read, file.path));
            } catch (const tUsageError& e) {
                run.FailedRecord(file.path, QString::fromUtf8(e.what()));
            }
        }
    }
}

} // namespace

int RunBatchCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    const tCliArgs args(rawArgs,
                        {"o", "format", "house", "lilith", "aspects", "atlas", "ephe", "data"},
                        {"sidereal"});
    if (args.Positional().size() != 1)
        throw tUsageError(QStringLiteral("batch needs one input: a CSV or JSON-lines file, a chart file, a folder, "
                                         "a group file (.olg) or - for standard input"));
    const QString input = args.Positional().first();
    const QString format = args.Value(QStringLiteral("format"), QStringLiteral("jsonl"));
    // The output format defaults to jsonl; anything but jsonl or csv is refused before the session
    // opens.
    if (format != QLatin1String("jsonl") && format != QLatin1String("csv"))
        throw tUsageError(QStringLiteral("--format is jsonl or csv"));
    const tChartSettings settings = ReadChartSettings(args);
    const tAspectSwitches switches = ReadAspectSwitches(args);
    const tCliSession session = OpenSession(env, args, settings.houseSystem);

    // Standard input is opened before KindOf, because sniffing the format peeks into it.
    QFile stdinFile;
    if (input == QLatin1String("-") && !stdinFile.open(stdin, QIODevice::ReadOnly))
        throw tUsageError(QStringLiteral("cannot read standard input"));
    const tInputKind kind = KindOf(input, stdinFile);
    QFile file(input);
    // Chart-file inputs are not opened here, since a folder cannot be opened as a file; record
    // files must open for reading.
    if (input != QLatin1String("-") && kind != tInputKind::ChartFiles && !file.open(QIODevice::ReadOnly))
        throw tUsageError(QStringLiteral("cannot read %1: %2").arg(Quoted(input), file.errorString()));
    // The chart files are listed before any record runs, so an unreadable group or a missing file
    // stops the run with a usage error.
    const std::vector<tChartFileRef> files =
        kind == tInputKind::ChartFiles ? ChartFilesOf(args, session, input) : std::vector<tChartFileRef>{};

    tBatchOutput output(args.Value(QStringLiteral("o"), QStringLiteral("-")), format == QLatin1String("csv"),
                        session, out);
    tBatchRun run(session, settings, switches, output);
    if (kind == tInputKind::ChartFiles)
        RunChartFiles(files, args, session, run);
    else
        RunRecords(input == QLatin1String("-") ? static_cast<QIODevice&>(stdinFile) : file,
                   kind == tInputKind::JsonLines, CliAtlasDir(env, args), session, run);
    // The ephemeris is closed first, then the output is finished, then the summary is printed on
    // standard error.
    CloseEphemeris();
    output.Finish();
    run.Finish();
    return run.Failures() > 0 ? 1 : 0;
}

// Only the instant, place, zone facts, summer-time state and zone name are copied. The settings
// are left alone, because tBatchRun::Chart replaces them.
tChartOptions ChartOptionsOfBirth(const tBirthChart& birth) {
    tChartOptions o;
    o.instant = birth.instant;
    o.place = birth.place;
    o.placeName = birth.input.place;
    o.country = birth.input.country;
    o.zoneSource = birth.zoneSource;
    o.zoneCode = birth.zoneCode;
    o.zoneNote = birth.zoneNote;
    o.dstState = birth.input.dstState;
    o.zoneName = birth.input.tzname;
    return o;
}

QString BatchHelpText() {
    return QStringLiteral(
        "  batch INPUT [-o OUTPUT] [--format jsonl|csv] [--house X] [--sidereal]\n"
        "        [--lilith MODE] [--aspects LIST] [--atlas DIR]\n"
        "                   one chart per record, in order, in one process: INPUT is\n"
        "                   a CSV file with a header (name,date,time,zone,lon,lat in\n"
        "                   the chart-file forms, or place,country looked up in the\n"
        "                   atlas; an empty time is unknown), a JSON-lines file (.jsonl)\n"
        "                   with the same keys, a chart file (one or many charts), a\n"
        "                   folder of chart files, a group (.olg), or - for standard\n"
        "                   input; jsonl writes one line per chart, the object of\n"
        "                   chart --json, csv one row per chart with a column per body\n"
        "                   and cusp (decimal degrees); -o - or no -o: standard output.\n"
        "                   A record that fails is named on standard error with its\n"
        "                   number (CSV record n is line n + 1); exit status 1 then\n");
}

} // namespace ortolan::cli
