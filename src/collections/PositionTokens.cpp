/*
 * Reads the position texts of quick charts into numbers. Comma items are split and unquoted, body
 * tokens such as "Ma05le12:30" are parsed into body number and sign position, and house items are
 * turned into twelve cusp longitudes. HouseOfLongitude then places a longitude among those cusps.
 * Parsing is case-insensitive throughout.
 */
#include "PositionTokens.h"

#include <cmath>

namespace ortolan {

namespace {

// Index in this table is the collection body number, so the order must match kCollectionBodies,
// kAscendantBody and kMidheavenBody.
constexpr const char16_t* kBodyCodes[kCollectionBodies] = {u"so", u"mo", u"me", u"ve", u"ma", u"ce", u"ju",
                                                           u"sa", u"ur", u"ne", u"pl", u"qu", u"sd", u"ch",
                                                           u"ph", u"ns", u"as", u"tn", u"ll", u"ac", u"mc"};
constexpr const char16_t* kSignCodes[12] = {u"ar", u"ta", u"ge", u"cn", u"le", u"vi",
                                            u"li", u"sc", u"sg", u"cp", u"aq", u"pi"};

// Returns -1 when fewer than two characters remain at `at` or either is not an ASCII digit, so
// callers reject the value through their range checks.
int TwoDigitsAt(QStringView t, qsizetype at) {
    if (at + 2 > t.size())
        return -1;
    const char16_t a = t[at].unicode(), b = t[at + 1].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a - u'0') * 10 + (b - u'0');
}

// Items of a comma list with double quotes removed; returns views into
// `buffer` when an item held quotes.
template <typename F>
void ForEachItem(QStringView text, F&& f) {
    QString unquoted;
    qsizetype from = 0;
    // Using <= yields one item after the last comma. A trailing comma therefore gives an empty
    // item, and empty text gives one empty item.
    while (from <= text.size()) {
        qsizetype comma = text.indexOf(u',', from);
        if (comma < 0)
            comma = text.size();
        QStringView item = text.mid(from, comma - from);
        if (item.contains(u'"')) {
            // The unquoted copy is reused for every item, so the view passed to f is valid only
            // during that call.
            unquoted = item.toString();
            unquoted.remove(QLatin1Char('"'));
            f(QStringView(unquoted).trimmed());
        } else {
            f(item.trimmed());
        }
        from = comma + 1;
    }
}

} // namespace

int CollectionBodyOfCode(QStringView code) {
    if (code.size() != 2)
        return -1;
    for (int i = 0; i < kCollectionBodies; ++i)
        if (code.compare(QStringView(kBodyCodes[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Written forms differ in case from the lookup table ("TN", "AC", "MC"), which is why reading
// compares without regard to case.
QString CollectionBodyCode(int body) {
    static const char* const kWritten[kCollectionBodies] = {"So", "Mo", "Me", "Ve", "Ma", "Ce", "Ju",
                                                            "Sa", "Ur", "Ne", "Pl", "Qu", "Sd", "Ch",
                                                            "Ph", "Ns", "As", "TN", "Ll", "AC", "MC"};
    return body >= 0 && body < kCollectionBodies ? QString::fromLatin1(kWritten[body]) : QString();
}

std::optional<tStoredPosition> ParseStoredPosition(QStringView t) {
    // Layout is DDssMM or DDssMM:SS. "05le12:30" gives degrees 5, sign 4, minutes 12, seconds 30,
    // a longitude of 125.2083.
    if (t.size() != 6 && t.size() != 9)
        return std::nullopt;
    tStoredPosition p;
    p.degrees = TwoDigitsAt(t, 0);
    p.minutes = TwoDigitsAt(t, 4);
    const QStringView sign = t.mid(2, 2);
    p.sign = -1;
    for (int s = 0; s < 12; ++s)
        if (sign.compare(QStringView(kSignCodes[s]), Qt::CaseInsensitive) == 0)
            p.sign = s;
    // "sa" is accepted for Sagittarius besides "sg" in the table.
    if (sign.compare(u"sa", Qt::CaseInsensitive) == 0)
        p.sign = 8;
    if (t.size() == 9) {
        if (t[6] != u':')
            return std::nullopt;
        p.seconds = TwoDigitsAt(t, 7);
    }
    // Non-digits have already become -1 through TwoDigitsAt, so this one range check rejects them
    // too.
    if (p.degrees < 0 || p.degrees > 29 || p.minutes < 0 || p.minutes > 59 || p.seconds < 0 || p.seconds > 59 ||
        p.sign < 0)
        return std::nullopt;
    return p;
}

std::vector<tBodyToken> ParseBodyTokens(QStringView bodies) {
    std::vector<tBodyToken> tokens;
    tokens.reserve(24);
    ForEachItem(bodies, [&](QStringView item) {
        // Eight characters are the two-letter code plus the shortest position (six characters);
        // shorter items such as "*" are dropped.
        if (item.size() < 8)
            return;
        const int body = CollectionBodyOfCode(item.left(2));
        if (body < 0)
            return;
        if (const auto position = ParseStoredPosition(item.mid(2)))
            tokens.push_back({body, *position});
    });
    return tokens;
}

std::optional<tBodyToken> FindBodyToken(const std::vector<tBodyToken>& tokens, int body) {
    for (const tBodyToken& t : tokens)
        if (t.body == body)
            return t;
    return std::nullopt;
}

std::optional<tCusps> ReadCusps(QStringView houses, const std::vector<tBodyToken>& tokens) {
    std::vector<double> positions;
    bool unreadable = false;
    ForEachItem(houses, [&](QStringView item) {
        // Items of five characters or fewer are skipped, but any longer item that fails to parse
        // rejects the whole cusp set.
        if (item.size() <= 5)
            return;
        if (const auto p = ParseStoredPosition(item))
            positions.push_back(p->Longitude());
        else
            unreadable = true;
    });
    if (unreadable)
        return std::nullopt;
    tCusps c{};
    if (positions.size() == 6) {
        c[1] = positions[0], c[2] = positions[1], c[3] = positions[2];
        c[10] = positions[3], c[11] = positions[4], c[12] = positions[5];
    } else if (positions.size() == 4) {
        const auto ac = FindBodyToken(tokens, kAscendantBody);
        const auto mc = FindBodyToken(tokens, kMidheavenBody);
        if (!ac || !mc)
            return std::nullopt;
        c[1] = ac->position.Longitude(), c[2] = positions[0], c[3] = positions[1];
        c[10] = mc->position.Longitude(), c[11] = positions[2], c[12] = positions[3];
    } else {
        return std::nullopt;
    }
    // Cusps 4-6 are opposite 10-12 and cusps 7-9 opposite 1-3. Cusp 1 at 100 gives cusp 7 at 280,
    // and cusp 10 at 350 gives cusp 4 at 170.
    const auto opposite = [](double x) { return x > 180 ? x - 180 : x + 180; };
    for (int h = 4; h <= 9; ++h)
        c[size_t(h)] = opposite(c[size_t(h < 7 ? h + 6 : h - 6)]);
    return c;
}

int HouseOfLongitude(double longitude, const std::optional<tCusps>& cusps) {
    if (!cusps)
        return 0;
    const tCusps& c = *cusps;
    // Shifting by 2 degrees moves a body just before a cusp into the following house. With cusp 2
    // at 130, a longitude of 128 becomes 130 and falls in house 2.
    double x = longitude + 2;
    if (x > 360)
        x -= 360;
    const auto next = [](int k) { return k == 12 ? 1 : k + 1; };
    const auto previous = [](int k) { return k == 1 ? 12 : k - 1; };
    // Below cusp 1, the loop walks back from house 12 until x passes a cusp or the wrap at 0
    // degrees is crossed. With cusps 11 at 40 and 12 at 70, x 52 gives house 11.
    if (x < c[1]) {
        for (int k = 1, steps = 0; steps < 12; ++steps) {
            const int h = previous(k);
            if (x > c[size_t(h)] || c[size_t(h)] > c[size_t(k)])
                return h;
            k = h;
        }
        return 0;
    }
    for (int k = 1, steps = 0; steps < 12; ++steps) {
        const int n = next(k);
        // A cusp higher than the next one marks the wrap through 0 degrees. With cusps 9 at 340
        // and 10 at 10, x 350 gives house 9.
        if (x < c[size_t(n)] || c[size_t(k)] > c[size_t(n)])
            return k;
        k = n;
    }
    return 0;
}

} // namespace ortolan
