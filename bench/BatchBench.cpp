// Charts in bulk: birth records from CSV to JSON lines in one process, set
// against the bare ephemeris calls the same charts make and against one
// "ortolan-cli chart" process per chart; a folder of chart files holding
// birth data only, analysed; the peak memory of a batch as its input grows.
//   build/bin/batch_bench [--benchmark_filter=...]
// ORTOLAN_BENCH_RECORDS (default 100000) and ORTOLAN_BENCH_FOLDER (default
// 10000) set the sizes.
#include "batch/BirthChart.h"
#include "cli/BatchCommand.h"
#include "cli/ChartJson.h"
#include "cli/DerivedOptions.h"
#include "cli/DrawSetup.h"
#include "collections/Analysis.h"
#include "core/Bodies.h"
#include "core/Ephemeris.h"
#include "files/AafFile.h"
#include "files/AafWriter.h"

#include <QBuffer>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <swephexp.h>

#include <chrono>
#include <cstdlib>

// Passed to posix_spawn so that each child starts with this process's environment.
extern char** environ;

namespace {

using namespace ortolan;

// An unset variable gives the fallback; a set one goes through atoi, so ORTOLAN_BENCH_RECORDS=5000
// gives 5000, and text that is not a number gives 0.
int Size(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    return text ? std::atoi(text) : fallback;
}

// Record i: dates over 1900-2099, zones -11 to +11, places around the globe.
struct tSample {
    int day, month, year, hour, minute, zone;
    int lonDeg, lonMin, latDeg, latMin;
    bool east, north;
};
// Every field is derived from i by modular arithmetic, so runs repeat exactly; the day stays
// within 1..28, which is valid in every month. For i=3: day 6, month 4, year 2011, 21:39, zone -8,
// longitude 159°51' west (3 is odd), latitude 21°33' south (3 is divisible by 3).
tSample Sample(int i) {
    return {1 + (i * 11) % 28, 1 + (i * 5) % 12, 1900 + (i * 37) % 200, (i * 7) % 24, (i * 13) % 60, (i % 23) - 11,
            (i * 53) % 180, (i * 17) % 60, (i * 29) % 66, (i * 31) % 60, i % 2 == 0, i % 3 != 0};
}

QByteArray CsvLine(int i) {
    const tSample s = Sample(i);
    // Minutes are padded to two digits and a zone of zero or more gets a "+", so i=3 gives "Person
    // 3,6.4.2011,21:39,-8,159w51,21s33".
    return QStringLiteral("Person %1,%2.%3.%4,%5:%6,%7,%8%9%10,%11%12%13\n")
        .arg(i).arg(s.day).arg(s.month).arg(s.year).arg(s.hour).arg(s.minute, 2, 10, QLatin1Char('0'))
        .arg(s.zone >= 0 ? "+" + QString::number(s.zone) : QString::number(s.zone))
        .arg(s.lonDeg).arg(s.east ? "e" : "w").arg(s.lonMin, 2, 10, QLatin1Char('0'))
        .arg(s.latDeg).arg(s.north ? "n" : "s").arg(s.latMin, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

QByteArray Csv(int records) {
    // The header comes first and is followed by records 0 to records-1, each ended by "\n".
    QByteArray csv = "name,date,time,zone,lon,lat\n";
    for (int i = 0; i < records; ++i)
        csv += CsvLine(i);
    return csv;
}

QString BinDir() { return QStringLiteral(ORTOLAN_BIN_DIR); }

// The ephemeris calls of one natal chart, made directly: obliquity, sidereal
// time, houses, each of the 19 bodies ecliptic and equatorial, the Sun's
// house position for the day/night flag.
double BareChart(double jd, double lon, double lat) {
    // Output buffers as the ephemeris library expects them: six values per body, house cusps
    // indexed 1..12, and the ascmc array.
    double xx[6], cusps[13], ascmc[10];
    char serr[AS_MAXCH];
    // SE_ECL_NUT puts the true obliquity in xx[0], which swe_house_pos needs later.
    swe_calc_ut(jd, SE_ECL_NUT, 0, xx, serr);
    const double eps = xx[0];
    // Sidereal time in hours plus east longitude in hours (lon/15), times 15 to give degrees; for
    // lon 13.4 that adds 0.893 h, which is 13.4°.
    const double armc = (swe_sidtime(jd) + lon / 15.0) * 15.0;
    swe_houses_ex(jd, SEFLG_SPEED, lat, lon, 'P', cusps, ascmc);
    double sum = cusps[1];
    for (int pos = 0; pos < kBodyCount; ++pos) {
        const int body = BodyCodeAt(pos, tLilith::Mean);
        swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
        sum += xx[0];
        // Runs only for position 0 and comes before the equatorial call, because it reads the
        // ecliptic coordinates still held in xx.
        if (pos == 0)
            sum += swe_house_pos(armc, lat, eps, 'P', xx, serr);
        swe_calc_ut(jd, body, SEFLG_SPEED | SEFLG_EQUATORIAL, xx, serr);
        sum += xx[1];
    }
    return sum;
}

void BM_BareEphemerisCalls(benchmark::State& state) {
    const int n = int(state.range(0));
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    std::vector<std::array<double, 3>> charts;
    for (int i = 0; i < n; ++i) {
        const tSample s = Sample(i);
        // Local clock time minus zone/24 gives UT; for zone -8 that adds 8/24 day. West longitudes
        // and south latitudes become negative.
        charts.push_back({JulianDay(s.year, s.month, s.day, s.hour + s.minute / 60.0, true) - s.zone / 24.0,
                          (s.lonDeg + s.lonMin / 60.0) * (s.east ? 1 : -1), (s.latDeg + s.latMin / 60.0) * (s.north ? 1 : -1)});
    }
    // Moments and places are prepared before this loop, so only the ephemeris calls are timed.
    for (auto _ : state)
        for (const auto& c : charts)
            benchmark::DoNotOptimize(BareChart(c[0], c[1], c[2]));
    // The rate counter multiplies by iterations and divides by seconds, and kInvert flips the
    // result, so the value is microseconds per chart: 100,000 charts in 2 s gives 0.05 inverted,
    // which is 20.
    state.counters["us_per_chart"] = benchmark::Counter(double(n) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
    CloseEphemeris();
}

// What "ortolan-cli batch FILE.csv" does per record, in this process: read
// the record, its moment and place, compute the chart, make its JSON line.
void BM_BatchCsvToJsonLines(benchmark::State& state) {
    const int n = int(state.range(0));
    QByteArray csv = Csv(n);
    // The session and the aspect switches are built once with empty arguments, outside the
    // per-chart cost.
    const cli::tCliSession session = cli::OpenSession({BinDir()}, cli::tCliArgs({}, {}, {}), 0);
    const tAspectSwitches switches = cli::ReadAspectSwitches(cli::tCliArgs({}, {}, {}));
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new QBuffer each iteration starts reading at the beginning of the same CSV bytes; csv
        // is not const because QBuffer takes a pointer to it.
        QBuffer input(&csv);
        input.open(QIODevice::ReadOnly);
        tBirthRecordReader reader(input, tBirthFormat::Csv);
        reader.ReadHeader();
        tBirthRecord record;
        while (reader.Next(record)) {
            const tBirthChart birth = ResolveBirthRecord(record, QString());
            const cli::tChartOptions o = cli::ChartOptionsOfBirth(birth);
            const cli::tCliComputed chart = cli::ComputeRequestedChart(o, {});
            // The +1 counts the newline that ends each JSON line; bytes adds up over all
            // iterations, so the bytes_per_chart counter divides by the iteration count as well as
            // by n.
            bytes += QJsonDocument(cli::ChartJsonOf(session, o, chart, switches)).toJson(QJsonDocument::Compact).size() + 1;
        }
    }
    state.counters["us_per_chart"] = benchmark::Counter(double(n) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
    state.counters["bytes_per_chart"] = double(bytes) / double(n) / double(state.iterations());
    CloseEphemeris();
}

// Runs a program to its end; its wall time in seconds and peak memory in kB.
struct tChild {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};
tChild Spawn(const QStringList& args, const QString& output) {
    // bytes keeps the encoded arguments alive while argv points into them, and every push into
    // bytes happens before any pointer is taken; argv ends with nullptr as exec-style calls
    // require.
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output (fd 1) goes to output, created or truncated; its other
    // descriptors are inherited.
    posix_spawn_file_actions_addopen(&actions, 1, output.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    tChild child;
    // posix_spawn does not search PATH, so argv[0] must be a full path. If the spawn fails, status
    // stays -1 and maxRssKb 0, but seconds is still measured.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        rusage usage{};
        // Blocks until the child ends and fills in that child's resource usage, from which
        // ru_maxrss gives the peak memory.
        wait4(pid, &child.status, 0, &usage);
        child.maxRssKb = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    child.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return child;
}

QString Cli() { return BinDir() + "/ortolan-cli"; }

// 1,000 records: one batch process, then one chart process per record.
void BM_BatchProcessVsChartProcesses(benchmark::State& state) {
    constexpr int kRecords = 1000;
    QTemporaryDir dir;
    const QString csv = dir.filePath("records.csv");
    QFile f(csv);
    f.open(QIODevice::WriteOnly);
    f.write(Csv(kRecords));
    f.close();
    for (auto _ : state) {
        const tChild batch = Spawn({Cli(), "batch", csv}, "/dev/null");
        double single = 0;
        for (int i = 0; i < kRecords; ++i) {
            // The fields are split from the same CsvLine the batch file holds, so both runs
            // compute the same charts: 1 date, 2 time, 3 zone, 4 lon, 5 lat; trimmed drops the
            // trailing newline.
            const QStringList fields = QString::fromLatin1(CsvLine(i)).trimmed().split(',');
            single += Spawn({Cli(), "chart", "--json", "--date", fields[1], "--time", fields[2], "--tz", fields[3], "--lon",
                             fields[4], "--lat", fields[5]},
                            "/dev/null")
                          .seconds;
        }
        // The manual iteration time is the sum of both runs. speed_up is the ratio, so 40 s of
        // chart processes against a 2 s batch gives 20. batch_exit is -1 unless the batch exited
        // normally.
        state.SetIterationTime(batch.seconds + single);
        state.counters["batch_s"] = batch.seconds;
        state.counters["chart_processes_s"] = single;
        state.counters["speed_up"] = single / batch.seconds;
        state.counters["batch_exit"] = WIFEXITED(batch.status) ? WEXITSTATUS(batch.status) : -1;
    }
}

// The peak memory of "ortolan-cli batch" does not grow with the input.
void BM_BatchPeakMemory(benchmark::State& state) {
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString csv = dir.filePath("records.csv");
    QFile f(csv);
    f.open(QIODevice::WriteOnly);
    f.write(Csv(n));
    f.close();
    for (auto _ : state) {
        // Output goes to a file in the temporary folder through -o, and stdout is discarded.
        const tChild batch = Spawn({Cli(), "batch", csv, "-o", dir.filePath("out.jsonl")}, "/dev/null");
        state.SetIterationTime(batch.seconds);
        state.counters["max_rss_kB"] = double(batch.maxRssKb);
        // For example, 10,000 records in 5 s gives 500 µs per chart.
        state.counters["us_per_chart"] = batch.seconds * 1e6 / n;
    }
}

// A folder of chart files with birth data only, analysed (each chart
// computed), set against computing the same charts alone.
void BM_AnalyzeBirthDataOnlyFolder(benchmark::State& state) {
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    // File i goes into sub(i % 20), so the charts are spread over 20 folders.
    for (int d = 0; d < 20; ++d)
        QDir().mkpath(root + QStringLiteral("sub%1").arg(d));
    std::vector<std::array<double, 3>> charts;
    for (int i = 0; i < n; ++i) {
        const QStringList fields = QString::fromLatin1(CsvLine(i)).trimmed().split(',');
        tBirthRecord record;
        record.name = fields[0], record.date = fields[1], record.time = fields[2], record.zone = fields[3];
        record.lon = fields[4], record.lat = fields[5];
        const tBirthChart birth = ResolveBirthRecord(record, QString());
        // The same UT and place as the written file, kept for the compute-only pass.
        charts.push_back({birth.instant.jdUt, birth.place.lon, birth.place.lat});
        QStringList lines{AafHeaderLine()};
        // Only the birth input is passed, with no planet list, so the analysis has to compute each
        // chart itself.
        WriteAAF(lines, false, {&birth.input, nullptr, nullptr, 0}, ctx, tLangData());
        // Names are "Person i", so every file name is unique.
        WriteAafLines(root + QStringLiteral("sub%1/").arg(i % 20) + record.name + ".aaf", lines);
    }
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    const tChartSettings settings;
    const tBodyWeights weights{};
    double computeOnly = 0;
    for (auto _ : state) {
        tScanControl control;
        control.compute = &settings;
        tAnalysisResult result;
        const auto start = std::chrono::steady_clock::now();
        // Only this analysis sets the iteration time; the compute-only loop after it is timed
        // separately, and an analysis of 3 s against a compute-only pass of 2 s gives a ratio of
        // 1.5.
        const tScanReport report = Analyze(ListChartFiles({false, root, {}}, root), weights, result, control);
        const double analysed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto computeStart = std::chrono::steady_clock::now();
        for (const auto& c : charts)
            benchmark::DoNotOptimize(ComputeChart(c[0], {c[1], c[2]}, settings, false));
        computeOnly = std::chrono::duration<double>(std::chrono::steady_clock::now() - computeStart).count();
        state.SetIterationTime(analysed);
        state.counters["computed"] = report.computed;
        state.counters["us_per_chart"] = analysed * 1e6 / n;
        state.counters["compute_only_us_per_chart"] = computeOnly * 1e6 / n;
        state.counters["ratio"] = analysed / computeOnly;
    }
    CloseEphemeris();
}

} // namespace

// The Size arguments are read from the environment when the benchmarks are registered, before main
// runs; Iterations(1) runs each one once.
BENCHMARK(BM_BareEphemerisCalls)->Arg(Size("ORTOLAN_BENCH_RECORDS", 100000))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchCsvToJsonLines)->Arg(Size("ORTOLAN_BENCH_RECORDS", 100000))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchProcessVsChartProcesses)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchPeakMemory)->Arg(10000)->Arg(Size("ORTOLAN_BENCH_RECORDS", 100000))->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzeBirthDataOnlyFolder)->Arg(Size("ORTOLAN_BENCH_FOLDER", 10000))->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
