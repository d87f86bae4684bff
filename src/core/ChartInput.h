#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ortolan {

// The texts of one chart's input panel and of its relocation fields, as the
// user sees and edits them (display forms).
struct tChartInput {
    QString person;
    int kind = 0;        // 0 m, 1 w, 2 o, 3 e (event), 4 k
    QString date;        // display date, optional "j"/"g" marks and era mark
    QString time;        // display time; empty: time unknown
    int dstState = 0;    // 0-3
    QString place;
    QString country;
    QString lon;         // "13°24 E"
    QString lat;         // "52°31 N"
    QString tz;          // zone text: "+1", "-3:30", "L"
    QString tzname;
    QString via;
    QString comment;
    int source = 0;      // 0-10

    bool relocationOn = false;  // houses and night flag from the relocation place
    QString relocPlace;         // the relocation place being entered or loaded
    QString relocCountry;
    QString lonReloc;
    QString latReloc;

    static constexpr int kEventKind = 3;
    bool IsEvent() const { return kind == kEventKind; }
};

// The relocation place as headers name it: its name, or its coordinates when
// it has none (a place picked on the map).
QString RelocationPlaceName(const tChartInput& input);

// A named relocation place kept with a chart (display-form coordinates).
struct tRelocPlace {
    QString place;
    QString country;
    QString lon;
    QString lat;
};

// Another chart kept inside a chart file: its name and its lines in the
// stored-event form of the chart file.
struct tStoredEvent {
    QString name;
    QStringList lines;
};

// The places and events of a chart slot, in list order, with the selected
// entry of each list (-1 for none).
struct tChartCollections {
    std::vector<tRelocPlace> places;
    int selectedPlace = -1;
    std::vector<tStoredEvent> events;
    int selectedEvent = -1;
};

} // namespace ortolan
