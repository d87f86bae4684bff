#pragma once

#include "core/Lang.h"
#include "core/TextTestContext.h"
#include "files/AafReader.h"

#include <QStringList>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace ortolan::test {

inline const QString kErr04Message = QStringLiteral("Invalid coordinates. Set to 0\u00B000'.");

// The language texts the reader uses.
inline const tLangData& AafLang() {
    static const tLangData lang = [] {
        tLangData data;
        data.SetLines({QStringLiteral("Err04=Invalid coordinates."),
                       QStringLiteral("Err04a=Set to 0\u00B000'."),
                       QStringLiteral("Category=Category"), QStringLiteral("Source=Source")});
        return data;
    }();
    return lang;
}

// German display forms: dates "12.03.1950", times "14:30".
inline const tTextContext& AafContext() {
    static const tTextContext ctx = GermanContext();
    return ctx;
}

struct tAafRead {
    tAafReadResult result;
    tChartInput input;
    tChartCollections collections;
    QStringList lines;  // the lines after reading: event blocks taken out
};

inline tAafRead ReadAafLines(QStringList lines, tChartInput input = {},
                             tChartCollections collections = {}) {
    tAafRead read;
    read.result = ReadAAF(lines, input, collections, AafContext(), AafLang());
    read.input = std::move(input);
    read.collections = std::move(collections);
    read.lines = std::move(lines);
    return read;
}

// A chart file as this program writes it, with the given chart and location
// fields and further lines.
inline QStringList AafChart(const QString& chartFields, const QString& locationFields,
                            const QStringList& more = {}) {
    return QStringList{QStringLiteral("#: Created by Ortolan 4"), "#A93:" + chartFields,
                       "#B93:" + locationFields} +
           more;
}

inline const QString kDoeChart = QStringLiteral("Doe, John,m,12.3.1950,14:30,Berlin,D");
inline const QString kBerlinLocation = QStringLiteral("*,52n31,13e24,1he00,0");

// Input texts left from a chart read before.
inline tChartInput PreviousInput() {
    tChartInput in;
    in.person = QStringLiteral("Old");
    in.date = QStringLiteral("01.01.2000");
    in.time = QStringLiteral("12:00");
    in.lat = QStringLiteral("10\u00B000 S");
    in.lon = QStringLiteral("20\u00B000 W");
    in.tz = QStringLiteral("-3");
    in.tzname = QStringLiteral("OLD");
    in.dstState = 2;
    in.source = 5;
    in.via = QStringLiteral("old note");
    in.comment = QStringLiteral("old comment");
    in.relocationOn = true;
    in.relocPlace = QStringLiteral("Paris");
    in.relocCountry = QStringLiteral("F");
    in.lonReloc = QStringLiteral("2\u00B021 E");
    in.latReloc = QStringLiteral("48\u00B051 N");
    return in;
}

} // namespace ortolan::test
