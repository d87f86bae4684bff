/*
 * Brings a chart's texts into a form the chart-file reader gives back unchanged, then checks the
 * written lines against the typed chart. AafStorable cleans each text with the field cleaner that
 * matches the separators ending that field. It records every text whose cleaned form differs from
 * the typed one by more than trimming. AafFieldsReadDifferently runs ReadAAF over the lines and
 * compares the result with the typed texts, so every text AafStorable altered is listed there as
 * well.
 */
#include "AafStorable.h"

#include "AafReader.h"

#include "core/Lang.h"

#include <QRegularExpression>

namespace ortolan {

namespace {

const QChar kNumberSign(0x2116);  // "№" stands for "#"

// Texts the scanner reads up to the next ",": a place, a first name.
QString CommaField(QString text) {
    // Trimming comes first, so blanks at the ends are never reported as a change. A "," would end
    // the field and a "#" would start a record or comment.
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    text.replace(QLatin1Char('#'), kNumberSign);
    return text;
}

// Texts that end at ",", ".", ":" or "{": the country and the zone name.
QString PunctField(QString text) {
    // The country and the zone name also end at "." and ":", so both are dropped. "St. Gallen, SG"
    // becomes "St Gallen; SG". The text is trimmed again because a removed character can leave a
    // blank at an end.
    text = CommaField(text);
    text.remove(QLatin1Char('.'));
    text.remove(QLatin1Char(':'));
    text.replace(QLatin1Char('{'), QLatin1Char('('));
    return text.trimmed();
}

// The source note runs to the end of its line, but a "," at its end is
// dropped by the reader.
QString NoteField(QString text) {
    // Only "#" is replaced; a "," inside the note stays. Every trailing comma goes, so "a,,"
    // becomes "a".
    text = text.trimmed();
    text.replace(QLatin1Char('#'), kNumberSign);
    while (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text.trimmed();
}

QStringList CommentLines(const QString& comment) {
    // The CR LF alternative is tried first, so it counts as one line end. Trailing blank lines are
    // dropped, so an empty comment gives no lines.
    QStringList lines = comment.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// In the reader's form: lines joined by CR LF.
QString CommentField(const QString& comment) {
    QStringList lines = CommentLines(comment);
    for (QString& line : lines)
        line.replace(QLatin1Char('#'), kNumberSign);
    return lines.join(QStringLiteral("\r\n"));
}

// The person as written: the name, and the first name after the first ","
// (later commas would start the next fields).
QString PersonField(const QString& person) {
    // Only the first comma splits the name from the first name, and the first name goes through
    // CommaField. "Doe, Jo, Jr" becomes "Doe, Jo; Jr", and an empty first name adds no ", ".
    const QString text = person.trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    QString name = (comma < 0 ? text : text.left(comma)).trimmed();
    name.replace(QLatin1Char('#'), kNumberSign);
    const QString first = comma < 0 ? QString() : CommaField(text.mid(comma + 1));
    return first.isEmpty() ? name : name + QStringLiteral(", ") + first;
}

void Note(std::vector<tAafStoredText>& changes, const char* key, const QString& canonical, const QString& written) {
    if (canonical != written)
        changes.push_back({QString::fromLatin1(key), canonical, written});
}

// Both sides of the comment comparison use this form, so differing line ends or trailing blank
// lines are not reported.
QString NormalComment(const QString& comment) { return CommentLines(comment).join(QLatin1Char('\n')); }

// A relocation place without a country is written as "*", which its reader keeps.
QString PlaceCountry(const QString& country) { return country == QLatin1String("*") ? QString() : country; }

} // namespace

// Works like PersonField but replaces nothing. "Doe ,Jo" gives "Doe, Jo" and "Doe," gives "Doe".
QString AafCanonicalPerson(const QString& person) {
    const QString text = person.trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    const QString name = text.left(comma).trimmed();
    const QString first = text.mid(comma + 1).trimmed();
    return first.isEmpty() ? name : name + QStringLiteral(", ") + first;
}

tAafStorable AafStorable(const tChartInput& input, const tChartCollections* collections) {
    tAafStorable s;
    s.input = input;
    tChartInput& in = s.input;
    in.person = PersonField(input.person);
    Note(s.changes, "LabelPerson", AafCanonicalPerson(input.person), in.person);
    in.place = CommaField(input.place);
    Note(s.changes, "LabelPlace", input.place.trimmed(), in.place);
    in.country = PunctField(input.country);
    Note(s.changes, "LabelCountry", input.country.trimmed(), in.country);
    in.tzname = PunctField(input.tzname);
    Note(s.changes, "LabelTZName", input.tzname.trimmed(), in.tzname);
    in.via = NoteField(input.via);
    Note(s.changes, "LabelVia", input.via.trimmed(), in.via);
    in.comment = CommentField(input.comment);
    // CommentField joins lines with CR LF, so both sides are normalized before comparing.
    Note(s.changes, "LabelComment", NormalComment(input.comment), NormalComment(in.comment));
    if (!collections)
        return s;
    s.collections = *collections;
    for (tRelocPlace& place : s.collections.places) {
        // Place and country are compared as one "place / country" text, so a place gets one entry
        // whichever part changed.
        const QString typed = place.place.trimmed() + " / " + place.country.trimmed();
        place.place = CommaField(place.place);
        place.country = PunctField(place.country);
        Note(s.changes, "LabelRelocList", typed, place.place + " / " + place.country);
    }
    return s;
}

QStringList AafFieldsReadDifferently(const QStringList& lines, const tChartInput& input,
                                     const tChartCollections* collections, const tTextContext& ctx,
                                     const tLangData& lang) {
    // The reader works on a copy, so the caller's lines stay as given.
    QStringList copy = lines;
    tChartInput back;
    tChartCollections backCollections;
    const tAafReadResult result = ReadAAF(copy, back, backCollections, ctx, lang);
    QStringList fields;
    const auto check = [&](const char* key, bool same) {
        if (!same)
            fields << QString::fromLatin1(key);
    };
    // A failed read is filed under the person's key; removeDuplicates keeps that key once.
    if (result.code != 0 || !result.conversionError.isEmpty())
        fields << QStringLiteral("LabelPerson");  // the chart record itself does not read back
    check("LabelPerson", back.person == AafCanonicalPerson(input.person));
    check("LabelPlace", back.place == input.place.trimmed());
    check("LabelCountry", back.country == input.country.trimmed());
    check("LabelTZName", back.tzname == input.tzname.trimmed());
    check("LabelVia", back.via == input.via.trimmed());
    // Expected values are the typed texts, not the cleaned ones, so a field AafStorable altered
    // comes back listed.
    QString comment = back.comment;
    comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    check("LabelComment", comment == NormalComment(input.comment));
    if (collections) {
        const auto& places = collections->places;
        // Lists must have equal length and match pair by pair. PlaceCountry lets a "*" country
        // equal an empty one.
        bool same = backCollections.places.size() == places.size();
        for (size_t i = 0; same && i < places.size(); ++i)
            same = backCollections.places[i].place == places[i].place.trimmed() &&
                   PlaceCountry(backCollections.places[i].country) == PlaceCountry(places[i].country.trimmed());
        check("LabelRelocList", same);
        const auto& events = collections->events;
        same = backCollections.events.size() == events.size();
        for (size_t i = 0; same && i < events.size(); ++i)
            same = backCollections.events[i].lines == events[i].lines;
        check("LabelEventList", same);
    }
    fields.removeDuplicates();
    return fields;
}

QString AafStoredTextsMessage(const std::vector<tAafStoredText>& changes, const tLangData& lang) {
    QStringList lines;
    for (const tAafStoredText& c : changes)
        lines << LangText(lang, c.fieldKey) + ": " + c.typed + QStringLiteral(" \u2192 ") + c.written;
    return lines.join(QLatin1Char('\n'));
}

} // namespace ortolan
