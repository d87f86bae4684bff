/*
 * Runs the search, analyze and group commands over a collection of chart files. search and analyze
 * read the chart settings before opening the session, because the session's angle names depend on
 * the house system; they then list the chart files of one folder or group file, scan them and
 * close the ephemeris before any output. Skipped charts are listed on standard error and make the
 * exit status 1, while the result is still written as CSV, JSON or plain text, CSV taking
 * precedence over JSON. group either imports a CSV or chart collection into a group or exports the
 * charts a group file names.
 */
#include "CollectionCommands.h"
#include "ExportOutput.h"

#include "collections/Analysis.h"
#include "collections/ChartScan.h"
#include "collections/ScanSummary.h"
#include "collections/SearchFor.h"
#include "ChartOptions.h"
#include "core/Ephemeris.h"
#include "core/CommaText.h"
#include "core/IniFile.h"
#include "analysis/Weights.h"
#include "export/CollectionTables.h"
#include "AtlasCommand.h"
#include "batch/BirthImport.h"
#include "files/GroupExchange.h"
#include "files/GroupFile.h"
#include "core/SafeFile.h"
#include "core/ShownPath.h"

#include <QBuffer>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan::cli {

namespace {

// Every command here accepts --data and --ephe.
const std::set<QString> kCommonOptions{QStringLiteral("data"), QStringLiteral("ephe")};

// The set is taken by value, so the shared constant stays unchanged.
std::set<QString> With(std::set<QString> options, std::initializer_list<const char*> more) {
    for (const char* o : more)
        options.insert(QString::fromLatin1(o));
    return options;
}

// The data folder: --data, else the one dirs.ini names.
QString DataDir(const tCliArgs& args, const tCliSession& session) {
    // A relative --data is resolved against the working folder, and the result always ends in '/'
    // so file names can be appended.
    QString dir = args.Value(QStringLiteral("data"), session.dirs.DataDir);
    dir = QDir::fromNativeSeparators(QFileInfo(dir).absoluteFilePath());
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + "/";
}

// The one positional argument: a folder, or a group file (".olg").
tCollectionSource Source(const tCliArgs& args) {
    // Exactly one positional argument is accepted; none or two are usage errors.
    if (args.Positional().size() != 1)
        throw tUsageError(QStringLiteral("name one folder or group file (.olg)"));
    const QString where = args.Positional().first();
    tCollectionSource source;
    // The ".olg" test ignores case; a group source carries its member list and no root.
    if (where.endsWith(QLatin1String(".olg"), Qt::CaseInsensitive)) {
        QString reason;
        const auto members = ReadGroupFile(where, &reason);
        if (!members)
            throw tUsageError(QStringLiteral("cannot read the group file %1: %2").arg(Quoted(where), reason));
        source.isGroup = true;
        source.members = *members;
        return source;
    }
    // Anything else must be an existing folder; its absolute path with a trailing '/' becomes the
    // root.
    if (!QFileInfo(where).isDir())
        throw tUsageError(QStringLiteral("%1 is no folder").arg(Quoted(where)));
    source.root = QDir::fromNativeSeparators(QFileInfo(where).absoluteFilePath()) + "/";
    return source;
}

// Every chart the scan could neither read nor compute, on standard error;
// the exit status of the command (1 when there were any).
int ReportSkipped(const tScanReport& report, const tLangData& lang) {
    for (const tSkippedChart& s : report.skippedCharts) {
        // A missing file gets the "File not found" text; every other reason is reported as skipped
        // with its own reason text.
        if (s.reason == tSkipReason::Missing)
            WriteText(stderr, LangText(lang, QStringLiteral("File not found")) + ": " + ShownPath(s.path) + "\n");
        else
            WriteText(stderr, "skipped " + ShownPath(s.path) + ": " + LangText(lang, SkipReasonKey(s.reason)) + "\n");
    }
    // The status only marks skips; the callers still write their result.
    return report.skippedCharts.empty() ? 0 : 1;
}

// The options that say how charts without stored positions are computed.
std::set<QString> WithChartSettings(std::set<QString> options) {
    // Only --house and --lilith are added here; each command passes --sidereal itself as a flag.
    options.insert(QStringLiteral("house"));
    options.insert(QStringLiteral("lilith"));
    return options;
}

// Scans with charts without stored positions computed as "chart" would.
tScanControl ComputingScan(const tChartSettings& settings) {
    tScanControl control;
    // The control keeps the address of settings, so settings must outlive the scan; both callers
    // pass a local that lives to the end of the command.
    control.compute = &settings;
    return control;
}

// The skipped charts as rows below an exported table.
void AppendSkipped(tTable& table, const tScanReport& report, const tLangData& lang) {
    // Each skipped chart becomes one three-cell row: the skipped label, its path and its reason.
    for (const tSkippedChart& s : report.skippedCharts)
        table.rows.push_back({LangText(lang, QStringLiteral("ScanSkipped")), SpreadsheetSafe(s.path),
                              LangText(lang, SkipReasonKey(s.reason))});
}

QJsonArray SkippedJson(const tScanReport& report, const tLangData& lang) {
    QJsonArray skipped;
    // Unlike the CSV rows, the JSON keeps the path as it is.
    for (const tSkippedChart& s : report.skippedCharts)
        skipped.append(QJsonObject{{"file", s.path}, {"reason", LangText(lang, SkipReasonKey(s.reason))}});
    return skipped;
}

// The weights of the preferences file, or the defaults of a new one.
tBodyWeights Weights(const tCliSession& session) {
    // Texts are passed by position, so key i, kDefaultWeightTexts[i] and the i-th text ReadWeights
    // reads must all mean the same body.
    static const QStringList keys{"Sun",    "Moon",    "Mercury", "Venus",  "Mars",   "Ceres",
                                  "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto", "Quaoar",
                                  "Chiron", "Pholus",  "Nessus",  "Asbolus", "AC",    "MC"};
    // A key missing from the "Planet Weights" section takes its default text.
    const tIniFile ini = tIniFile::Load(session.dirs.SettingsDir + "ortolan.ini");
    QStringList texts;
    for (int i = 0; i < keys.size(); ++i)
        texts << ini.ReadString(QStringLiteral("Planet Weights"), keys[i], kDefaultWeightTexts[i]);
    return ReadWeights(texts).weights;
}

struct tKindName {
    const char* name;
    tAnalysisKind kind;
    const char* titleKey;
};
// name is what --kind accepts; titleKey is the title text handed to the bar-chart writer.
const tKindName kKinds[] = {{"elements", tAnalysisKind::ElementsAndQualities, "Elements"},
                            {"signs", tAnalysisKind::Signs, "Signs"},
                            {"decanates", tAnalysisKind::Decanates, "Decanates"},
                            {"degrees", tAnalysisKind::Degrees, "Degrees (H12 - 30\u00B0)"},
                            {"houses", tAnalysisKind::Houses, "Houses"}};

// Column heads of the plain-text table, one per category of the kind.
QStringList CategoryHeads(tAnalysisKind kind) {
    static const QStringList signs{"ar", "ta", "ge", "cn", "le", "vi", "li", "sc", "sg", "cp", "aq", "pi"};
    QStringList heads;
    switch (kind) {
    case tAnalysisKind::ElementsAndQualities:
        return {"fire", "earth", "air", "water", "card", "fixed", "mut"};
    case tAnalysisKind::Signs: return signs;
    case tAnalysisKind::Decanates:
        // For d = 5 the head is signs[1] + "3", "ta3"; the 36 heads run from "ar1" to "pi3".
        for (int d = 0; d < 36; ++d)
            heads << signs[d / 3] + QString::number(d % 3 + 1);
        return heads;
    case tAnalysisKind::Degrees:
        for (int d = 0; d < 30; ++d)
            heads << QString::number(d);
        return heads;
    case tAnalysisKind::Houses:
        for (int h = 1; h <= 12; ++h)
            heads << "h" + QString::number(h);
        return heads;
    }
    // Reached only for a kind the switch does not list, which gives no heads.
    return heads;
}

QJsonArray JsonNumbers(const std::vector<std::int64_t>& values) {
    QJsonArray a;
    // Each count goes into the JSON as a 64-bit integer.
    for (std::int64_t v : values)
        a.append(qint64(v));
    return a;
}

// The analysis table as the window exports it: body and category names of
// the session's language.
tTable AnalysisCsvTable(const tCliSession& session, const tAnalysisResult& result, tAnalysisKind kind,
                        const std::vector<int>& bodies) {
    const tExportTexts texts = SessionExportTexts(session);
    QStringList elements;
    // The element and quality names come from the language in the order fire, earth, air, water,
    // cardinal, fixed, mutable.
    for (const char* key : {"Fire", "Earth", "Air", "Water", "Cardinal", "Fix", "Mutable"})
        elements << LangText(session.lang, QString::fromLatin1(key));
    tAnalysisTableInput in;
    in.result = &result;
    in.kind = kind;
    in.bodies = bodies;
    // Body names are one comma text of the language, split into a list.
    in.bodyNames = ParseCommaText(LangText(session.lang, QStringLiteral("list_analyze_planets.Items")));
    in.categoryNames = AnalysisCategoryNames(kind, texts, elements);
    in.totalLabel = LangText(session.lang, QStringLiteral("ExportAll"));
    return AnalysisTable(in, texts);
}

// "group --import FILE.csv": one chart file of birth data per record.
int ImportCsv(const tCliEnvironment& env, const tCliArgs& args, const tCliSession& session, const QString& file,
              const QString& output, tGroup& group, FILE* out) {
    // The atlas folder comes from the environment and command line; output names where the chart
    // files go.
    const tBirthImportResult result = ImportBirthRecords(file, group, CliAtlasDir(env, args), output);
    // A header error ends the import as a usage error naming the file.
    if (!result.headerErrorKey.isEmpty())
        throw tUsageError(Quoted(file) + ": " + LangText(session.lang, result.headerErrorKey));
    // Rejected records are listed by number before any failure is thrown, so they show even when
    // the import then fails.
    for (const tRejectedRecord& r : result.rejected)
        WriteText(stderr, QStringLiteral("ortolan-cli: record %1: %2\n").arg(r.number).arg(LangText(session.lang, r.reasonKey)));
    // A write failure is checked before a read error, so it exits with 1 instead of 2.
    if (result.writeFailed)
        throw tOutputError(QStringLiteral("cannot write %1").arg(result.error));
    if (!result.error.isEmpty())
        throw tUsageError(QStringLiteral("cannot read %1").arg(result.error));
    for (const QString& entry : group.Entries())
        WriteText(out, entry + "\n");
    WriteText(out, Counted(result.charts, "chart", "charts") + " written to " + result.targetDir + ", " +
                       Counted(qint64(result.rejected.size()), "record", "records") + " rejected\n");
    // Rejected records give status 1 although the charts that were read are written.
    return result.rejected.empty() ? 0 : 1;
}

} // namespace

int SearchCommand(const tCliEnvironment& env, const QStringList& argList, FILE* out) {
    // search takes --body, --in, --csv, --house, --lilith and the common options, and the flags
    // --json and --sidereal.
    const tCliArgs args(argList, WithChartSettings(With(kCommonOptions, {"body", "in", "csv"})),
                        {QStringLiteral("json"), QStringLiteral("sidereal")});
    // Settings come first because OpenSession needs the house system.
    const tChartSettings settings = ReadChartSettings(args);
    const tCliSession session = OpenSession(env, args, settings.houseSystem);
    const auto target = ParseSearchTarget(args.Required(QStringLiteral("body")), args.Required(QStringLiteral("in")));
    // Both --body and --in are required; a pair ParseSearchTarget cannot read ends here.
    if (!target)
        throw tUsageError(QStringLiteral("--body takes a body code (So, Mo, ... TN, Ll, AC, MC) and --in a sign code "
                                         "(ar ... pi) or a house (h01 ... h12)"));
    const tSearchForResult result =
        SearchFor(ListChartFiles(Source(args), DataDir(args, session)), *target, ComputingScan(settings));
    // The ephemeris is closed as soon as the scan ends; nothing after it computes a chart.
    CloseEphemeris();
    const int status = ReportSkipped(result.report, session.lang);
    if (args.Has(QStringLiteral("csv"))) {
        tTable table = SearchResultsTable(result.hits, SessionExportTexts(session));
        AppendSkipped(table, result.report, session.lang);
        WriteExport(args.Value(QStringLiteral("csv")), CsvBytes(table), out);
        // CSV output returns here, so --csv wins over --json.
        return status;
    }
    if (args.Has(QStringLiteral("json"))) {
        QJsonArray hits;
        for (const tSearchHit& h : result.hits)
            hits.append(QJsonObject{{"file", h.path}, {"dir", h.dir}, {"pos", h.pos}});
        WriteText(out, QString::fromUtf8(QJsonDocument(hits).toJson()));
        return status;
    }
    for (const tSearchHit& h : result.hits)
        WriteText(out, QStringLiteral("%1  %2  %3\n").arg(h.pos, h.name.leftJustified(30), h.dir));
    WriteText(out, ScanSummaryText(session.lang, result.report) + "\n");
    WriteText(out, Counted(result.hits.size(), "chart", "charts") + " found\n");
    return status;
}

int AnalyzeCommand(const tCliEnvironment& env, const QStringList& argList, FILE* out, tAnalysisBarsWriter writeBars) {
    const tCliArgs args(argList, WithChartSettings(With(kCommonOptions, {"bodies", "kind", "o", "csv"})),
                        {QStringLiteral("json"), QStringLiteral("weighted"), QStringLiteral("sidereal")});
    const tChartSettings settings = ReadChartSettings(args);
    const tCliSession session = OpenSession(env, args, settings.houseSystem);
    // --kind defaults to "signs".
    const QString kindName = args.Value(QStringLiteral("kind"), QStringLiteral("signs"));
    const tKindName* kind = nullptr;
    // An unknown name leaves kind null.
    for (const tKindName& k : kKinds)
        if (kindName == QLatin1String(k.name))
            kind = &k;
    if (!kind)
        throw tUsageError(QStringLiteral("--kind is one of elements, signs, decanates, degrees, houses"));
    std::vector<int> bodies;
    // Empty items are skipped, so "a,,b" gives two codes; each is trimmed before lookup, the error
    // quotes it untrimmed, and a repeated code stays repeated.
    for (const QString& code : args.Required(QStringLiteral("bodies")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int body = CollectionBodyOfCode(code.trimmed());
        if (body < 0)
            throw tUsageError(QStringLiteral("unknown body code %1").arg(code));
        bodies.push_back(body);
    }
    const bool weighted = args.Has(QStringLiteral("weighted"));

    tAnalysisResult result;
    // Weights are read from the preferences file whether or not --weighted is given.
    const tScanReport report = Analyze(ListChartFiles(Source(args), DataDir(args, session)), Weights(session), result,
                                       ComputingScan(settings));
    CloseEphemeris();
    const int status = ReportSkipped(report, session.lang);
    // Counts over no chart are no result: a script must not take them for one.
    if (result.charts == 0)
        throw tUsageError(QStringLiteral("no chart could be read from %1").arg(Quoted(args.Positional().first())));

    if (args.Has(QStringLiteral("o"))) {
        // -o needs a bar writer; without one the command fails as an output error.
        if (!writeBars)
            throw tOutputError(QStringLiteral("cannot draw the bar chart: the drawing module is not loaded"));
        // The bars are written before the table, so -o may come with --csv, --json or plain
        // output.
        writeBars({&session, &result, kind->kind, QString::fromUtf8(kind->titleKey), bodies, weighted,
                   args.Value(QStringLiteral("o"))});
    }
    if (args.Has(QStringLiteral("csv"))) {
        tTable table = AnalysisCsvTable(session, result, kind->kind, bodies);
        AppendSkipped(table, report, session.lang);
        WriteExport(args.Value(QStringLiteral("csv")), CsvBytes(table), out);
        return status;
    }
    if (args.Has(QStringLiteral("json"))) {
        QJsonArray rows;
        for (int body : bodies)
            rows.append(QJsonObject{{"body", CollectionBodyCode(body)},
                                    {"counts", JsonNumbers(BodyValues(result, kind->kind, body, false))},
                                    {"weighted", JsonNumbers(BodyValues(result, kind->kind, body, true))}});
        const QJsonObject root{{"kind", kindName},
                               {"charts", result.charts},
                               {"stored", report.stored},
                               {"computed", report.computed},
                               {"skipped", SkippedJson(report, session.lang)},
                               {"rows", rows}};
        WriteText(out, QString::fromUtf8(QJsonDocument(root).toJson()));
        return status;
    }
    const QStringList heads = CategoryHeads(kind->kind);
    QString text = Counted(result.charts, "chart", "charts") + ", " + (weighted ? "weighted sums" : "counts") + "\n";
    text += ScanSummaryText(session.lang, report) + "\n";
    // A width of -4 left-aligns in 4 characters, an empty cell above the row labels; each head is
    // then right-aligned in 6.
    text += QStringLiteral("%1").arg(QString(), -4);
    for (const QString& h : heads)
        text += QStringLiteral("%1").arg(h, 6);
    text += "\n";
    const auto row = [&](const QString& label, const std::vector<std::int64_t>& values) {
        text += QStringLiteral("%1").arg(label, -4);
        for (std::int64_t v : values)
            text += QStringLiteral("%1").arg(v, 6);
        text += "\n";
    };
    for (int body : bodies)
        row(CollectionBodyCode(body), BodyValues(result, kind->kind, body, weighted));
    // The "all" row appears only with two or more bodies; duplicate bodies count once in its set.
    if (bodies.size() > 1)
        row(QStringLiteral("all"), CategoryTotals(result, kind->kind, std::set<int>(bodies.begin(), bodies.end()), weighted));
    WriteText(out, text);
    return status;
}

int GroupCommand(const tCliEnvironment& env, const QStringList& argList, FILE* out) {
    // group takes value options only and no flags.
    const tCliArgs args(argList, With(kCommonOptions, {"import", "export", "o", "atlas"}), {});
    // House system 0 is passed because group computes no chart and only the angle names depend on
    // it.
    const tCliSession session = OpenSession(env, args, 0);
    // -o is required before the check on --import and --export.
    const QString output = args.Required(QStringLiteral("o"));
    // Giving both or neither is an error.
    if (args.Has(QStringLiteral("import")) == args.Has(QStringLiteral("export")))
        throw tUsageError(QStringLiteral("group takes either --import FILE or --export GROUP.olg"));
    if (args.Has(QStringLiteral("import"))) {
        const QString file = args.Value(QStringLiteral("import"));
        // A missing file is refused before any group is created.
        if (!QFileInfo::exists(file))
            throw tUsageError(LangText(session.lang, QStringLiteral("File not found")) + ": " + Quoted(file));
        tGroup group(DataDir(args, session));
        // Only a ".csv" ending, in any case, goes to the birth-record import; every other file is
        // read as a chart collection.
        if (file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
            return ImportCsv(env, args, session, file, output, group, out);
        const tImportResult result = ImportChartCollection(file, group, output);
        // A write failure is checked first, so it exits with 1 instead of 2.
        if (result.writeFailed)
            throw tOutputError(QStringLiteral("cannot write %1").arg(result.error));
        if (!result.error.isEmpty())
            throw tUsageError(QStringLiteral("cannot read %1").arg(result.error));
        for (const QString& entry : group.Entries())
            WriteText(out, entry + "\n");
        WriteText(out, Counted(result.charts, "chart", "charts") + " written to " + result.targetDir + "\n");
        // Charts written under another name are listed after the count.
        for (const QString& renamed : result.renamed)
            WriteText(out, "name taken, written under a free name: " + renamed + "\n");
        return 0;
    }
    QString reason;
    // --export names the group file to read; -o is where its charts go.
    const auto entries = ReadGroupFile(args.Value(QStringLiteral("export")), &reason);
    if (!entries)
        throw tUsageError(QStringLiteral("cannot read the group file %1: %2")
                              .arg(Quoted(args.Value(QStringLiteral("export"))), reason));
    const tExportResult r = ExportGroup(*entries, DataDir(args, session), output);
    if (!r.error.isEmpty()) {
        // Within an error, writeFailed picks exit 1; otherwise error names the path that could not
        // be read.
        if (r.writeFailed)
            throw tOutputError(QStringLiteral("cannot write %1: %2").arg(Quoted(output), r.error));
        throw tUsageError(QStringLiteral("export failed: cannot read %1").arg(ShownPath(r.error)));
    }
    WriteText(out, Counted(r.charts, "chart", "charts") + " exported to " + output + "\n");
    return 0;
}

} // namespace ortolan::cli
