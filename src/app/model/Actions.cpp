/*
 * Converts between the stored action values of the preferences file and tActionRecord. Stored list
 * numbers are mapped to list positions and back by the four mapping functions. ParseAction checks
 * and reads one value, and ActionValue writes one. LoadActions and SaveActions walk keys Action0
 * to Action7 of section Actions.
 */
#include "Actions.h"

#include "core/Codepage.h"
#include "core/Lang.h"
#include "core/SelectionLists.h"

namespace ortolan {

int NatalPositionOfStored(int s) {
    // Stored 41 becomes position 12, and stored numbers of 12 or more move up by one, e.g. stored
    // 12 gives 13 and stored 40 gives 41.
    if (s == 41) return 12;
    return s >= 12 ? s + 1 : s;
}

int StoredOfNatalPosition(int p) {
    if (p == 12) return 41;
    return p > 12 ? p - 1 : p;
}

int TransitPositionOfStored(int s) {
    // Four bands move: 41 to 12, 42..51 to 24..33, 23..40 to 34..51 and 12..22 to 13..23; e.g.
    // stored 45 gives 27.
    if (s == 41) return 12;
    if (s >= 42 && s <= 51) return s - 18;
    if (s >= 23 && s <= 40) return s + 11;
    if (s >= 12 && s <= 22) return s + 1;
    return s;
}

int StoredOfTransitPosition(int p) {
    // This undoes TransitPositionOfStored band by band, e.g. position 27 gives 45 and position 40
    // gives 29.
    if (p == 12) return 41;
    if (p >= 24 && p <= 33) return p + 18;
    if (p >= 34 && p <= 51) return p - 11;
    if (p >= 13 && p <= 23) return p - 1;
    return p;
}

QString DefaultActionValue(int k) {
    static const char* const defaults[] = {")]1, -, 0, 1, 0, 2, 0", ")]2, -, 18, 19, 0, 1, 0", ")]3, -, 0, 2, 0, 2, 0",
                                           ")]4, -, 18, 20, 0, 1, 0", ")]5, -, 0, 3, 0, 2, 0", ")]6, -, 40, 10, 0, 0, 0",
                                           ")]7, -, 0, 0, 0, 1, 1",   ")]8, -, 1, 1, 0, 1, 1"};
    // An index outside 0..7 gives an empty value, which ParseAction reads as a free action.
    return k >= 0 && k < 8 ? QString::fromLatin1(defaults[k]) : QString();
}

bool ParseAction(const QString& value, const tLangData& lang, tActionRecord& action) {
    // The record is reset first, so a failed parse never leaves fields from an earlier value.
    action = {};
    if (value.trimmed().isEmpty())
        return true;
    QStringList fields = value.split(QLatin1Char(','));
    // The six or seven fields from "-" on end the value; the caption before
    // them may hold commas of its own.
    const qsizetype count = fields.size();
    // For ")]1, -, 0, 1, 0, 2, 0" the count is 7 and field 1 is "-", so tail is 6 and the caption
    // is ")]1". A value with six fields has tail 5, and sb stays 0.
    qsizetype tail = count >= 7 && fields[count - 6].trimmed() == QLatin1String("-") ? 6 : 5;
    if (count < tail + 1)
        return false;
    const QString caption = QStringList(fields.mid(0, count - tail)).join(QLatin1Char(',')).trimmed();
    fields = QStringList{caption} + fields.mid(count - tail);
    QString text = caption;
    QString key;
    if (text.contains(QLatin1String(")]"))) {
        key = text;
        text = LangText(lang, text);
    }
    const auto number = [&](int i, bool& ok) { return fields[i].trimmed().toInt(&ok); };
    // ok5 starts true because the sb field may be absent; number sets the other flags.
    bool ok1, ok2, ok3, ok4, ok5 = true;
    const int b = number(2, ok1), t = number(3, ok2), m = number(4, ok3), a = number(5, ok4);
    const int sb = fields.size() > 6 ? number(6, ok5) : 0;
    if (!(ok1 && ok2 && ok3 && ok4 && ok5))
        return false;
    // Numbers beyond the lists would select nothing (or overflow on the way).
    const auto stored = [](int v) { return v >= 0 && v < kTransitListSize; };
    if (!stored(b) || !stored(t) || !stored(m) || a < 0 || a > 2 || sb < 0 || sb > 1 ||
        NatalPositionOfStored(b) >= kBirthListSize || TransitPositionOfStored(t) >= kTransitListSize ||
        NatalPositionOfStored(m) >= kMidpointListSize)
        return false;
    // The record holds list positions: b and m go through the natal mapping and t through the
    // transit one.
    action = {text, key, NatalPositionOfStored(b), TransitPositionOfStored(t), NatalPositionOfStored(m), a, sb != 0};
    return true;
}

QString ActionValue(const tActionRecord& a) {
    if (a.a == -1)
        return QString();
    return (a.key.isEmpty() ? a.text : a.key) + ",-," + QString::number(StoredOfNatalPosition(a.b)) + "," +
           QString::number(StoredOfTransitPosition(a.t)) + "," + QString::number(StoredOfNatalPosition(a.m)) + "," +
           QString::number(a.a) + "," + (a.sb ? "1" : "0");
}

tActions LoadActions(const tIniFile& ini, const tLangData& lang) {
    tActions actions;
    for (int i = 0; i < 8; ++i) {
        const QString key = QStringLiteral("Action%1").arg(i);
        // RepairUTF8 is applied before parsing, to a stored value and to the default alike.
        const QString value = RepairUTF8(ini.ReadString(QStringLiteral("Actions"), key, DefaultActionValue(i)));
        if (!ParseAction(value, lang, actions[size_t(i)])) {
            // A damaged entry gets its default; the others keep theirs.
            ParseAction(DefaultActionValue(i), lang, actions[size_t(i)]);
        }
    }
    return actions;
}

void SaveActions(tIniFile& ini, const tActions& actions) {
    for (int i = 0; i < 8; ++i)
        ini.WriteString(QStringLiteral("Actions"), QStringLiteral("Action%1").arg(i), ActionValue(actions[size_t(i)]));
}

} // namespace ortolan
