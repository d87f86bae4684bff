/*
 * Parses and renders the atlas's place records. A record's fullname is split from the right into
 * name, region field and coordinates. The region field then yields the text shown in the list of
 * found places, the text written back on selection and the zone code, with the United States read
 * by state code throughout.
 */
#include "PlaceRecord.h"

namespace ortolan {

// With 1-based positions a and b, the 0-based index a is the first character after position a. For
// "abcde", a=1 and b=4 give "bc". An empty string results when nothing lies between or a is
// outside s.
QString TextBetween(const QString& s, qsizetype a, qsizetype b)
{
    if (b - a - 1 <= 0 || a < 0 || a >= s.size())
        return {};
    return s.mid(a, b - a - 1);
}

tPlaceRecord ParsePlaceRecord(const QString& fullname)
{
    tPlaceRecord r;
    // The name may itself hold commas: the last three fields are fixed.
    const qsizetype latComma = fullname.lastIndexOf(QLatin1Char(','));
    // Each search starts just before the comma found last, and a comma at index 0 ends the search.
    // With fewer than three commas the whole text becomes the name and valid stays false.
    const qsizetype lonComma = latComma > 0 ? fullname.lastIndexOf(QLatin1Char(','), latComma - 1) : -1;
    const qsizetype regionComma = lonComma > 0 ? fullname.lastIndexOf(QLatin1Char(','), lonComma - 1) : -1;
    if (regionComma < 0) {
        r.name = fullname;
        return r;
    }
    r.name = fullname.left(regionComma);
    // "Paris,3*fr,2.35,48.86" gives name "Paris", region field "3*fr", lon 2.35 and lat 48.86.
    r.regionField = fullname.mid(regionComma + 1, lonComma - regionComma - 1);
    bool okLon = false;
    bool okLat = false;
    r.lon = fullname.mid(lonComma + 1, latComma - lonComma - 1).toDouble(&okLon);
    r.lat = fullname.mid(latComma + 1).toDouble(&okLat);
    r.valid = okLon && okLat;
    return r;
}

QString RegionPart(const QString& regionField)
{
    // "12*abc" gives "12"; a field without "*" is returned whole.
    const qsizetype star = regionField.indexOf(QLatin1Char('*'));
    return star < 0 ? regionField : regionField.left(star);
}

QString PlaceListEntry(const tPlaceRecord& record, const QString& countryCode,
                       const QStringList& regions, bool noRegions)
{
    const QString region = RegionPart(record.regionField);
    // For the United States the first two characters of the region part are the state code, shown
    // by its full name.
    if (countryCode.compare(QLatin1String("US"), Qt::CaseInsensitive) == 0)
        return record.name + QLatin1String(" (") + UsStateName(region.left(2)) + QLatin1Char(')');
    bool ok = false;
    const int number = region.toInt(&ok);
    // The region part must be a number from 1 to the count of regions, which names a line of the
    // regions file. Anything else, or noRegions, leaves the bare name.
    if (!noRegions && ok && number != 0 && number >= 1 && number <= regions.size())
        return record.name + QLatin1String(" (") + regions.at(number - 1) + QLatin1Char(')');
    return record.name;
}

QString UsStateName(const QString& code)
{
    static const char* const kStates[][2] = {
        {"AL", "Alabama"}, {"AK", "Alaska"}, {"AZ", "Arizona"}, {"AR", "Arkansas"}, {"CA", "California"},
        {"CO", "Colorado"}, {"CT", "Connecticut"}, {"DE", "Delaware"}, {"DC", "District of Columbia"},
        {"FL", "Florida"}, {"GA", "Georgia"}, {"HI", "Hawaii"}, {"ID", "Idaho"}, {"IL", "Illinois"},
        {"IN", "Indiana"}, {"IA", "Iowa"}, {"KS", "Kansas"}, {"KY", "Kentucky"}, {"LA", "Louisiana"},
        {"ME", "Maine"}, {"MD", "Maryland"}, {"MA", "Massachusetts"}, {"MI", "Michigan"}, {"MN", "Minnesota"},
        {"MS", "Mississippi"}, {"MO", "Missouri"}, {"MT", "Montana"}, {"NE", "Nebraska"}, {"NV", "Nevada"},
        {"NH", "New Hampshire"}, {"NJ", "New Jersey"}, {"NM", "New Mexico"}, {"NY", "New York"},
        {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"}, {"OK", "Oklahoma"}, {"OR", "Oregon"},
        {"PA", "Pennsylvania"}, {"RI", "Rhode Island"}, {"SC", "South Carolina"}, {"SD", "South Dakota"},
        {"TN", "Tennessee"}, {"TX", "Texas"}, {"UT", "Utah"}, {"VT", "Vermont"}, {"VA", "Virginia"},
        {"WA", "Washington"}, {"WV", "West Virginia"}, {"WI", "Wisconsin"}, {"WY", "Wyoming"},
        {"PR", "Puerto Rico"}, {"GU", "Guam"}, {"VI", "U.S. Virgin Islands"}, {"AS", "American Samoa"},
        {"MP", "Northern Mariana Islands"},
    };
    // Linear, case-insensitive search; an unknown code such as "ZZ" comes back unchanged.
    for (const auto& s : kStates)
        if (code.compare(QLatin1String(s[0]), Qt::CaseInsensitive) == 0)
            return QLatin1String(s[1]);
    return code;
}

QString SelectedPlaceText(const tPlaceRecord& record, const QString& countryCode)
{
    // The abbreviation is kept here, so this is the form ZoneCodeOfPlace compares with the typed
    // place text.
    if (countryCode.compare(QLatin1String("US"), Qt::CaseInsensitive) == 0)
        return record.name + QLatin1String(" (") + RegionPart(record.regionField).left(2)
               + QLatin1Char(')');
    return record.name;
}

QString ZoneCodeOf(const tPlaceRecord& record, const QString& countryCode)
{
    // The whole region field, any "*" part included, follows "us_": "NY" gives "us_NY".
    if (countryCode.compare(QLatin1String("US"), Qt::CaseInsensitive) == 0)
        return QLatin1String("us_") + record.regionField;
    const qsizetype star = record.regionField.indexOf(QLatin1Char('*'));
    // A field "3*abc" gives the code "abc".
    if (star >= 0)
        return record.regionField.mid(star + 1);
    // Without a "*" part the country itself names the file: "DE" gives "de".
    return countryCode.toLower();
}

} // namespace ortolan
