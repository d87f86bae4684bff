/*
 * Reads a chart record and the records after it into a chart's input texts and collections.
 * ReadAAF first takes the stored-event blocks out, then joins the remaining lines into one
 * tAafScanner text and runs one tChartRecordReader over it. The reader calls Field in the file's
 * field order: tag, person, kind, date, time, place, "B93", Julian day, latitude, longitude, zone
 * and DST, then tagged records up to the scanner's end. A bad number throws tConversionError,
 * which ReadAAF catches, so the reading stops there and keeps the values already set.
 */
#include "AafReader.h"

#include "AafEvents.h"
#include "AafFieldRules.h"
#include "AafScanner.h"

#include "core/Codepage.h"
#include "core/ConversionError.h"
#include "core/CoordText.h"
#include "core/DateText.h"
#include "core/Lang.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"

#include <QTime>

#include <exception>

namespace ortolan {

namespace {

using Sep = tAafSeparators;

// The index that AafKindIndex gives for "ko".
constexpr int kCompositeKind = 4;
const QString kMemoLineBreak = QStringLiteral("\r\n");

// CR LF goes only between memo lines, never before the first one.
void AddMemoLine(QString& memo, const QString& line) {
    if (!memo.isEmpty())
        memo += kMemoLineBreak;
    memo += line;
}

// One call of ReadAAF: the chart record, then the records after it.
class tChartRecordReader {
public:
    // Holds references only, so it must not outlive the scanner, input, collections or result it
    // is given.
    tChartRecordReader(tAafScanner& scan, tChartInput& input, tChartCollections& collections,
                       const tTextContext& ctx, const tLangData& lang, tAafReadResult& result)
        : scan_(scan), in_(input), collections_(collections), ctx_(ctx), lang_(lang),
          result_(result) {}

    int Read();

private:
    // Every call moves the scanner on, so the order of Field calls must follow the order of the
    // fields in the file.
    QString Field(Sep separators) { return scan_.ScanAAFField(separators); }
    QString Coordinate(bool isLongitude) {
        return ReadAAFCoordinate(scan_, isLongitude, ctx_, lang_, result_.messages);
    }

    void ReadPerson();
    void ReadDate();
    void ReadTime();
    void ReadPlace();
    void SkipJulianDay();
    void ReadZone();
    void PublishZone();
    bool ReadRecords();
    void ReadComment();
    void ReadSource(const QString& field);
    bool ReadRelocPlace();

    tAafScanner& scan_;
    tChartInput& in_;
    tChartCollections& collections_;
    const tTextContext& ctx_;
    const tLangData& lang_;
    tAafReadResult& result_;
    // The zone after the DST field, as hours*100+minutes. PublishZone writes it after the records,
    // unless a "LMT" zone name replaces it.
    int zone_ = 0;
};

int tChartRecordReader::Read() {
    const QString tag = Field(Sep::Punct);
    // Returns before the input texts are touched, so a wrong first record leaves them as they
    // were.
    if (!tag.contains(QLatin1String("A93")) && !tag.contains(QLatin1String("SUB1_EV")))
        return 1;
    // Values from a previous chart must not survive when the new file lacks the records that set
    // them.
    in_.via.clear();
    in_.comment.clear();
    ClearRelocFields(in_, collections_);

    ReadPerson();
    // The old kind is checked here, before the kind field overwrites it.
    if (in_.kind == kCompositeKind)
        result_.releaseCompositeLock = true;
    in_.kind = AafKindIndex(Field(Sep::Punct));
    ReadDate();
    ReadTime();
    ReadPlace();

    // Returning here leaves person, kind, date, time and place already replaced.
    if (!Field(Sep::Punct).contains(QLatin1String("B93")))
        return 2;
    SkipJulianDay();
    in_.lat = Coordinate(false);
    in_.lon = Coordinate(true);
    ReadZone();
    in_.tzname.clear();
    in_.source = 0;

    const bool complete = ReadRecords();
    // Runs after the records because a "ZNAM" of "LMT" can replace the zone read before them. It
    // runs even when a relocation place ends the reading.
    PublishZone();
    return complete ? 0 : 1;
}

void tChartRecordReader::ReadPerson() {
    // "*" stands for an empty name (the scanner skips empty fields).
    const QString name = Field(Sep::Comma);
    // The first name is joined with ", ": "Doe" and "John" give "Doe, John", while a "*" name with
    // a first name gives ", John".
    in_.person = name == QLatin1String("*") ? QString() : RepairUTF8(name);
    const QString firstName = Field(Sep::Comma);
    if (firstName != QLatin1String("*"))
        in_.person += QStringLiteral(", ") + RepairUTF8(firstName);
}

void tChartRecordReader::ReadDate() {
    tDateParts parts;
    parts.day = AafWholeNumber(Field(Sep::Punct));
    parts.month = AafWholeNumber(Field(Sep::Punct));
    QString year = Field(Sep::Punct);
    // A trailing "g" or "j" of either case marks the calendar and is cut off before the year is
    // parsed.
    if (year.endsWith(QLatin1Char('g'), Qt::CaseInsensitive)) {
        parts.gregorianMark = true;
        year.chop(1);
    } else if (year.endsWith(QLatin1Char('j'), Qt::CaseInsensitive)) {
        parts.julianMark = true;
        year.chop(1);
    }
    parts.year = AafWholeNumber(year);
    in_.date = FormatDateText(ctx_, parts, false, false);
    // With no mark, a date that IsBeforeGregorian reports for this context gets a "j" appended.
    if (!parts.gregorianMark && !parts.julianMark && IsBeforeGregorian(ctx_, in_.date))
        in_.date += QLatin1Char('j');
}

void tChartRecordReader::ReadTime() {
    // PunctOrH also ends the hour at an "h", so "14h30" gives 14 and 30.
    const QString hour = Field(Sep::PunctOrH);
    if (hour == QLatin1String("*")) {
        in_.time.clear();
        return;
    }
    tTimeParts parts;
    parts.hour = AafWholeNumber(hour);
    parts.minute = AafWholeNumber(Field(Sep::Punct));
    // A seconds field follows only when the minutes ended at ":" or "."; FieldEnd is true after
    // "," or "{" and at the text's end.
    parts.second = scan_.FieldEnd() ? 0 : AafWholeNumber(Field(Sep::Punct));
    // A time that cannot exist would be written as an empty text, which
    // means "time unknown": report it as a bad number instead.
    if (!QTime::isValid(parts.hour, parts.minute, parts.second))
        throw tConversionError(
            QStringLiteral("%1:%2:%3").arg(parts.hour).arg(parts.minute).arg(parts.second));
    in_.time = FormatTimeText(ctx_, parts);
}

void tChartRecordReader::ReadPlace() {
    const QString place = Field(Sep::Comma);
    in_.place = place == QLatin1String("*") ? QString() : RepairUTF8(place);
    const QString country = Field(Sep::Punct);
    in_.country = country == QLatin1String("*") ? QString() : RepairUTF8(country);
}

// The Julian day is not used; "2433353.0625" is read as two fields.
void tChartRecordReader::SkipJulianDay() {
    // The whole part stops at "."; a second part follows only when it ended at ":" or ".".
    Field(Sep::Punct);
    if (!scan_.FieldEnd())
        Field(Sep::Punct);
}

void tChartRecordReader::ReadZone() {
    const QString zone = Field(Sep::Punct);
    // Taken before the next Field call, which would change it. It tells whether a zone-seconds
    // field follows.
    const bool zoneEnd = scan_.FieldEnd();
    // A "*" zone stands for local mean time.
    const int standard = zone == QLatin1String("*") ? kLocalMeanTime : AafZoneValue(zone);
    if (!zoneEnd)
        Field(Sep::Punct);  // zone seconds
    const tAafDst dst = AafApplyDst(standard, Field(Sep::Punct));
    zone_ = dst.zone;
    in_.dstState = dst.code;
    // Published now as well, so that the zone always matches the DST state
    // just set, even when a later record stops the reading.
    in_.tz = FormatZoneText(zone_);
}

void tChartRecordReader::PublishZone() {
    if (in_.tzname == QLatin1String("LMT"))
        zone_ = kLocalMeanTime;
    in_.tz = FormatZoneText(zone_);
}

// The records after the location; false when a relocation place lacks its
// "B93" record.
bool tChartRecordReader::ReadRecords() {
    // A tag can match several checks, since each one is a contains test. After the scanner's end,
    // Field returns empty texts, which match none of them.
    do {
        const QString tag = Field(Sep::Punct);
        if (tag.contains(QLatin1String("ZNAM")))
            in_.tzname = RepairUTF8(Field(Sep::Punct));
        if (tag.contains(QLatin1String("CWORD")))
            AddMemoLine(in_.comment,
                        LangText(lang_, QStringLiteral("Category")) + QStringLiteral(": ") +
                            RepairUTF8(Field(Sep::Brace)));
        if (tag.contains(QLatin1String("COM")))
            ReadComment();
        if (tag.contains(QLatin1String("VIA")))
            in_.via = RepairUTF8(Field(Sep::Brace));
        if (tag.contains(QLatin1String("SRC")))
            ReadSource(Field(Sep::Brace));
        if (tag.contains(QLatin1String("SUB1_OH")) && !ReadRelocPlace())
            return false;
    } while (!scan_.AtEnd());
    return true;
}

// The comment replaces the memo, also the lines a category or an unknown
// source code put there before.
void tChartRecordReader::ReadComment() {
    QString text;
    // ReadAAFComment reports ended at the scanner's end, so the loop always stops. The line break
    // after the last line is cut below.
    for (;;) {
        const tAafCommentLine line = scan_.ReadAAFComment();
        text += line.text;
        text += kMemoLineBreak;
        if (line.ended)
            break;
    }
    text.chop(kMemoLineBreak.size());
    in_.comment = RepairUTF8(text);
}

void tChartRecordReader::ReadSource(const QString& field) {
    const qsizetype comma = field.indexOf(QLatin1Char(','));
    // The code is the text before the first ",". An empty code sets state 0 without a memo line;
    // an unknown code adds the whole field, which a later "COM" record overwrites.
    const QString code = comma < 0 ? field : field.left(comma);
    in_.source = AafSourceState(code);
    if (in_.source == 0 && !code.isEmpty())
        AddMemoLine(in_.comment,
                    LangText(lang_, QStringLiteral("Source")) + QStringLiteral(": ") + field);
}

bool tChartRecordReader::ReadRelocPlace() {
    for (int i = 0; i < 5; ++i)
        Field(Sep::Comma);  // name, first name, kind, date, time: "^"
    tRelocPlace place;
    place.place = RepairUTF8(Field(Sep::Comma));
    place.country = RepairUTF8(Field(Sep::Punct));
    // Without "B93" this place is dropped and Read returns 1; places pushed earlier stay in the
    // list.
    if (!Field(Sep::Punct).contains(QLatin1String("B93")))
        return false;
    SkipJulianDay();
    place.lat = Coordinate(false);
    place.lon = Coordinate(true);
    collections_.places.push_back(std::move(place));
    // The zone and DST code of a relocation place are read only to move past them.
    Field(Sep::Comma);  // zone
    Field(Sep::Punct);  // DST code
    return true;
}

} // namespace

void ClearRelocFields(tChartInput& input, tChartCollections& collections) {
    input.lonReloc.clear();
    input.latReloc.clear();
    input.relocPlace.clear();
    input.relocCountry.clear();
    collections.places.clear();
    collections.selectedPlace = -1;
    input.relocationOn = false;
}

QString ReadAAFCoordinate(tAafScanner& scanner, bool isLongitude, const tTextContext& ctx,
                          const tLangData& lang, QStringList& messages) {
    QString field = scanner.ScanAAFField(Sep::Punct);
    if (field == QLatin1String("*")) {
        field = isLongitude ? QStringLiteral("0e00") : QStringLiteral("0n00");
        messages << LangText(lang, QStringLiteral("Err04")) + QLatin1Char(' ') +
                        LangText(lang, QStringLiteral("Err04a"));
    }
    // Kept for the error excerpt, because field is edited below.
    const QString original = field;
    const qsizetype h = field.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    // The first "h" of either case is removed before the direction letter is looked for.
    if (h >= 0)
        field.remove(h, 1);

    tCoordParts parts;
    parts.kind = isLongitude ? ckEast : ckNorth;
    // East or north is tried first; only without that letter is the coordinate west or south.
    qsizetype letter = field.indexOf(QLatin1Char(isLongitude ? 'e' : 'n'), 0, Qt::CaseInsensitive);
    if (letter < 0) {
        parts.kind = isLongitude ? ckWest : ckSouth;
        letter = field.indexOf(QLatin1Char(isLongitude ? 'w' : 's'), 0, Qt::CaseInsensitive);
    }
    if (letter < 0)
        throw tConversionError(AafFieldExcerpt(original));
    // Only plain digits around the letter, and only coordinates that exist:
    // "-52n31", "52n99" or "200e24" would be charted somewhere else entirely.
    const auto unsignedNumber = [&original](const QString& digits) {
        if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
            throw tConversionError(AafFieldExcerpt(original));
        return AafWholeNumber(digits);
    };
    parts.degrees = unsignedNumber(field.left(letter));
    parts.minutes = unsignedNumber(field.mid(letter + 1));
    // Seconds follow only when the minutes ended at ":" or ".", as in "52n31:05".
    const bool hasSeconds = !scanner.FieldEnd();
    const QString secondsField = hasSeconds ? scanner.ScanAAFField(Sep::Punct) : QString();
    parts.seconds = hasSeconds ? unsignedNumber(secondsField) : 0;
    const double value = parts.degrees + parts.minutes / 60.0 + parts.seconds / 3600.0;
    // "90n00" and "180e00" pass, but "90n00:01" exceeds 90 and throws; the excerpt then carries
    // the seconds as well.
    if (parts.minutes >= 60 || parts.seconds >= 60 || value > (isLongitude ? 180.0 : 90.0))
        throw tConversionError(AafFieldExcerpt(hasSeconds ? original + ":" + secondsField : original));
    return FormatCoordText(ctx, parts, kDegreeSign);
}

tAafReadResult ReadAAF(QStringList& lines, tChartInput& input, tChartCollections& collections,
                       const tTextContext& ctx, const tLangData& lang) {
    tAafReadResult result;
    try {
        // The event blocks leave the lines before they are joined, so the scanner sees only the
        // chart's own records.
        collections.events = TakeStoredEvents(lines);
        collections.selectedEvent = -1;
        tAafScanner scanner(JoinAafLines(lines));
        // When Read throws, code keeps its default 0, so conversionError has to be checked as well
        // as code.
        result.code = tChartRecordReader(scanner, input, collections, ctx, lang, result).Read();
    } catch (const tConversionError& error) {
        result.conversionError = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        // Nothing else is expected to throw; a failure still ends the reading
        // with a message instead of taking the program down.
        result.conversionError = QString::fromUtf8(error.what());
    }
    return result;
}

} // namespace ortolan
