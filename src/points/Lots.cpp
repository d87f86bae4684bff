/*
 * Parses, merges and computes lots of the form A + B - C, whose terms are chart angles, bodies or
 * other lots. Lines of five ';'-separated fields become definitions through ParseLotLine, both for
 * the built-in table and for a user file. MergedLotTable lays user lots over the defaults by
 * English name and drops lots whose lot terms are unknown or circular. ComputeLots evaluates a
 * table against a full chart list, resolving lot terms recursively with memoisation and swapping B
 * and C by night for lots so marked.
 */
#include "Lots.h"

#include "core/Bodies.h"
#include "core/BoundedRead.h"
#include "core/ChartCalculator.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace ortolan {

namespace {

// Term code for the Descendant, which TermOf gives for "dc", TermText shows as "DC" and termLon
// derives as the Ascendant plus 180.
constexpr int kDescendant = 107;

// The table as shipped. Formulas by day; "night" marks a lot whose second
// and third points swap in a night chart.
constexpr const char* kDefaultTable[] = {
    "Fortune; Glück; AC + Mo - So; night; Paulus Alexandrinus, Introduction 23 (Hermetic lot of the Moon)",
    "Spirit; Geist; AC + So - Mo; night; Paulus Alexandrinus, Introduction 23 (Hermetic lot of the Sun)",
    "Eros; Eros; AC + Ve - Spirit; night; Paulus Alexandrinus, Introduction 23 (Hermetic lot of Venus)",
    "Necessity; Notwendigkeit; AC + Fortune - Me; night; Paulus Alexandrinus, Introduction 23 (Hermetic lot of Mercury)",
    "Courage; Mut; AC + Fortune - Ma; night; Paulus Alexandrinus, Introduction 23 (Hermetic lot of Mars)",
    "Victory; Sieg; AC + Ju - Spirit; night; Paulus Alexandrinus, Introduction 23 (Hermetic lot of Jupiter)",
    "Nemesis; Nemesis; AC + Fortune - Sa; night; Paulus Alexandrinus, Introduction 23 (Hermetic lot of Saturn)",
    "Marriage; Ehe; AC + Ve - Sa; day; Vettius Valens, Anthology II (lot of marriage of a man)",
    "Father; Vater; AC + Sa - So; night; Firmicus Maternus, Mathesis VI (lot of the father)",
    "Mother; Mutter; AC + Mo - Ve; night; Firmicus Maternus, Mathesis VI (lot of the mother)",
};

// Angles are matched first by lower-case name, then short codes found by ShortCodeIndex within the
// chart's body range, with Lilith taken as mean; any other text is kept, in its original case, as
// the name of another lot with bodyCode -1.
tLotTerm TermOf(const QString& text) {
    const QString lower = text.toLower();
    static const std::map<QString, int> angles{{"ac", code::Ascendant}, {"mc", code::Midheaven},
                                               {"dc", kDescendant}, {"ic", code::IC}};
    if (const auto it = angles.find(lower); it != angles.end())
        return {it->second, {}};
    const int pos = ShortCodeIndex(lower);
    if (pos >= 0 && pos < kBodyCount)
        return {BodyCodeAt(pos, tLilith::Mean), {}};
    return {-1, text};
}

// Turns a term back into text for display: a lot name as written, DC and IC directly, every other
// code through BodyShortCode.
QString TermText(const tLotTerm& t) {
    if (!t.lot.isEmpty())
        return t.lot;
    if (t.bodyCode == kDescendant)
        return QStringLiteral("DC");
    if (t.bodyCode == code::IC)
        return QStringLiteral("IC");
    return BodyShortCode(t.bodyCode);
}

double Normalized(double lon) {
    const double r = std::fmod(lon, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// Every built-in line must satisfy ParseLotLine, as its result is taken without a check.
std::vector<tLotDefinition> ParseDefaults() {
    std::vector<tLotDefinition> table;
    for (const char* line : kDefaultTable)
        table.push_back(*ParseLotLine(QString::fromUtf8(line), nullptr));
    return table;
}

} // namespace

const std::vector<tLotDefinition>& DefaultLots() {
    // Parsed once on first use and shared by every caller, including each MergedLotTable call.
    static const std::vector<tLotDefinition> table = ParseDefaults();
    return table;
}

std::optional<tLotDefinition> ParseLotLine(const QString& line, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Exactly five fields are needed, so a ';' inside the source text counts as a sixth field and
    // the line is refused.
    const QStringList f = line.split(QLatin1Char(';'));
    if (f.size() != 5)
        return fail(QStringLiteral("expected 5 fields separated by ';', found %1").arg(f.size()));
    tLotDefinition d;
    d.nameEn = f[0].trimmed();
    d.nameDe = f[1].trimmed();
    if (d.nameEn.isEmpty() || d.nameDe.isEmpty())
        return fail(QStringLiteral("a lot needs a name in both languages"));
    // Each term is text without '+', '-' or U+2212, trimmed by the lazy groups; C follows either
    // the hyphen or the minus sign, so "AC+Mo-So" and "AC + Mo − So" both give AC, Mo and So.
    static const QRegularExpression formula(QStringLiteral(u"^\\s*([^+\\-\u2212]+?)\\s*\\+\\s*([^+\\-\u2212]+?)\\s*[-\u2212]\\s*([^+\\-\u2212]+?)\\s*$"));
    const QRegularExpressionMatch m = formula.match(f[2]);
    if (!m.hasMatch())
        return fail(QStringLiteral("formula '%1' is not of the form A + B - C").arg(f[2].trimmed()));
    d.a = TermOf(m.captured(1));
    d.b = TermOf(m.captured(2));
    d.c = TermOf(m.captured(3));
    // Case is ignored, so "Night" is accepted; any other word refuses the whole line.
    const QString sect = f[3].trimmed().toLower();
    if (sect != QLatin1String("night") && sect != QLatin1String("day"))
        return fail(QStringLiteral("the fourth field is 'night' (reverses by night) or 'day', not '%1'").arg(f[3].trimmed()));
    d.reversesByNight = sect == QLatin1String("night");
    d.source = f[4].trimmed();
    if (d.source.isEmpty())
        return fail(QStringLiteral("a lot needs its source"));
    return d;
}

tLotFile ReadLotFile(const QString& path) {
    tLotFile result;
    QString reason;
    // On a failed read the reader's reason is the only error and no lots are returned.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxTextFileBytes, &reason);
    if (!bytes) {
        result.errors << reason;
        return result;
    }
    QString text = QString::fromUtf8(*bytes);
    // A leading byte-order mark would otherwise stay in front of the first field of the first
    // line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Errors carry 1-based line numbers counted over all lines, blank and comment lines included;
    // a failing line is skipped and the rest still parse.
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the '\r' of CRLF line ends.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QString error;
        if (const std::optional<tLotDefinition> d = ParseLotLine(line, &error))
            result.lots.push_back(*d);
        else
            result.errors << QStringLiteral("line %1: %2").arg(i + 1).arg(error);
    }
    return result;
}

std::vector<tLotDefinition> MergedLotTable(const std::vector<tLotDefinition>& userLots, QStringList* errors) {
    // A user lot whose English name matches one already in the table, ignoring case, replaces it
    // in its place; new names are appended in file order, and a later duplicate in userLots
    // replaces an earlier one.
    std::vector<tLotDefinition> table = DefaultLots();
    for (const tLotDefinition& u : userLots) {
        const auto same = std::find_if(table.begin(), table.end(), [&](const tLotDefinition& d) {
            return d.nameEn.compare(u.nameEn, Qt::CaseInsensitive) == 0;
        });
        if (same != table.end())
            *same = u;
        else
            table.push_back(u);
    }
    // Drop lots naming unknown lots or depending on themselves, until none is left.
    for (bool changed = true; changed;) {
        // Each pass rebuilds the name index, removes the first unsound lot and starts over,
        // because removing a lot can make the lots that name it unsound; the loop ends after a
        // pass that removes nothing.
        changed = false;
        std::map<QString, size_t> index;
        for (size_t i = 0; i < table.size(); ++i)
            index[table[i].nameEn.toLower()] = i;
        // Depth-first walk over lot terms: path holds the lots of the current chain, so meeting
        // one again is a cycle. With A = AC + B - Mo and B = AC + A - So, A fails at its second
        // visit and is dropped first, then B is dropped in the next pass for naming an unknown
        // lot.
        std::function<bool(size_t, std::set<size_t>&)> sound = [&](size_t i, std::set<size_t>& path) {
            if (!path.insert(i).second)
                return false;
            for (const tLotTerm* t : {&table[i].a, &table[i].b, &table[i].c}) {
                if (t->lot.isEmpty())
                    continue;
                const auto it = index.find(t->lot.toLower());
                if (it == index.end() || !sound(it->second, path))
                    return false;
            }
            // Removed on the way back so that a lot reached along two branches, such as one named
            // in both B and C, is not taken for a cycle.
            path.erase(i);
            return true;
        };
        for (size_t i = 0; i < table.size(); ++i) {
            std::set<size_t> path;
            if (!sound(i, path)) {
                if (errors)
                    *errors << QStringLiteral("lot '%1': it names an unknown lot or depends on itself").arg(table[i].nameEn);
                table.erase(table.begin() + std::ptrdiff_t(i));
                changed = true;
                break;
            }
        }
    }
    return table;
}

std::vector<tLotDefinition> LotTableOf(const QString& userFile, QStringList* errors) {
    // Without a file name or an existing file the defaults come back alone, with no errors;
    // otherwise file errors are prefixed with the path.
    if (userFile.isEmpty() || !QFileInfo::exists(userFile))
        return DefaultLots();
    const tLotFile file = ReadLotFile(userFile);
    if (errors)
        for (const QString& e : file.errors)
            *errors << QStringLiteral("%1: %2").arg(userFile, e);
    return MergedLotTable(file.lots, errors);
}

QString LotFormulaText(const tLotDefinition& lot, bool reversed) {
    // By night the second and third terms change places, and the text shows the formula actually
    // used.
    const tLotTerm& b = reversed ? lot.c : lot.b;
    const tLotTerm& c = reversed ? lot.b : lot.c;
    return QStringLiteral("%1 + %2 - %3").arg(TermText(lot.a), TermText(b), TermText(c));
}

std::vector<tLot> ComputeLots(const std::vector<tLotDefinition>& table, const tChartList& chart, bool day) {
    std::vector<tLot> lots;
    // A short list yields no lots, since the angles read below need the full list.
    if (chart.size() < size_t(kChartListSize))
        return lots;
    // Memoises each lot by lower-case English name, failures included as nullopt, so every lot is
    // evaluated at most once per call.
    std::map<QString, std::optional<double>> done;
    std::set<QString> busy;
    std::function<std::optional<double>(const tLotDefinition&)> lotLon;
    // A lot term resolves to the first lot of the table with that name, ignoring case; the four
    // angles come straight from the chart list, DC and IC as the opposite points; every other code
    // needs a valid entry found by FindEntry.
    const auto termLon = [&](const tLotTerm& t) -> std::optional<double> {
        if (!t.lot.isEmpty()) {
            for (const tLotDefinition& d : table)
                if (d.nameEn.compare(t.lot, Qt::CaseInsensitive) == 0)
                    return lotLon(d);
            return std::nullopt;
        }
        switch (t.bodyCode) {
        case code::Ascendant: return chart[kAscendantPos].PlanetPos;
        case kDescendant: return Normalized(chart[kAscendantPos].PlanetPos + 180.0);
        case code::Midheaven: return chart[kMidheavenPos].MCPos;
        case code::IC: return Normalized(chart[kMidheavenPos].MCPos + 180.0);
        default: break;
        }
        const tPlanet* p = FindEntry(chart, t.bodyCode);
        if (!p || !p->Valid)
            return std::nullopt;
        return p->PlanetPos;
    };
    lotLon = [&](const tLotDefinition& d) -> std::optional<double> {
        const QString key = d.nameEn.toLower();
        if (const auto it = done.find(key); it != done.end())
            return it->second;
        if (!busy.insert(key).second)
            return std::nullopt;  // a cycle the merged table would have dropped
        // Reversal swaps which of B and C is added: by night Fortune becomes AC + So - Mo.
        const bool reversed = !day && d.reversesByNight;
        const std::optional<double> a = termLon(d.a), b = termLon(reversed ? d.c : d.b),
                                    c = termLon(reversed ? d.b : d.c);
        busy.erase(key);
        std::optional<double> lon;
        // A missing term leaves the lot without a position, and that is remembered, so lots naming
        // it fail too. With AC 100, Mo 50 and So 200: 100 + 50 - 200 = -50, normalized to 310.
        if (a && b && c)
            lon = Normalized(*a + *b - *c);
        done[key] = lon;
        return lon;
    };
    for (const tLotDefinition& d : table) {
        const std::optional<double> lon = lotLon(d);
        // Lots without a position are left out; the others keep the table's order.
        if (!lon)
            continue;
        const bool reversed = !day && d.reversesByNight;
        lots.push_back({d.nameEn, d.nameDe, *lon, reversed, LotFormulaText(d, reversed), d.source});
    }
    return lots;
}

} // namespace ortolan
