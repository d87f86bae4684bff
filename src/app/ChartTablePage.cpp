/*
 * Shows one slot's chart as a header line above a read-only table with one row per chart entry.
 * The constructor only builds and styles the label and table. Refresh reads the model's slot state
 * afresh each time, then rebuilds the header text, the column headings, the row count and every
 * cell. It must therefore be called again whenever the model's chart list or input changes.
 */
#include "ChartTablePage.h"

#include "model/ProgramModel.h"

#include "core/Bodies.h"
#include "core/ZodiacText.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ortolan {

TChartTablePage::TChartTablePage(tProgramModel& model, tOneTwoCo slot, QWidget* parent)
    : QWidget(parent), model_(model), slot_(slot), header_(new QLabel(this)),
      table_(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    header_->setObjectName(QStringLiteral("chartHeader"));
    header_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_->setObjectName(QStringLiteral("chartTable"));
    // Cells are for display only, and a click selects the whole row so that each entry reads as
    // one line.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(header_);
    layout->addWidget(table_, 1);
}

void TChartTablePage::Refresh() {
    const tSlotState& s = model_.Slot(slot_);
    const tChartInput& in = s.input;
    // The label renders rich text because of the <b> tag, so person and place are HTML-escaped;
    // date, time, zone and coordinates are inserted as they stand.
    header_->setText(QStringLiteral("<b>%1</b> &nbsp; %2 %3 (%4) &nbsp; %5 %6 %7")
                         .arg(in.person.toHtmlEscaped(), in.date, in.time, in.tz,
                              in.place.toHtmlEscaped(), in.lon, in.lat));

    const QStringList columns{model_.Text(QStringLiteral("colBody")), model_.Text(QStringLiteral("colPosition")),
                              model_.Text(QStringLiteral("colLatitude")), model_.Text(QStringLiteral("colDeclination")),
                              model_.Text(QStringLiteral("colSpeed")), model_.Text(QStringLiteral("colNotes"))};
    table_->setColumnCount(int(columns.size()));
    table_->setHorizontalHeaderLabels(columns);
    // Setting the row count from the list size drops rows left over from a longer previous list,
    // and setItem below replaces the items in the rows that remain.
    table_->setRowCount(int(s.planets.size()));
    // Four fixed decimals, so 1.5 shows as "1.5000" and -0.25 as "-0.2500".
    const auto number = [](double v) { return QString::number(v, 'f', 4); };
    for (int row = 0; row < int(s.planets.size()); ++row) {
        const tPlanet& p = s.planets[size_t(row)];
        // Entries numbered above 100 are treated as cusps: they get a name and a position, but no
        // latitude, declination or speed.
        const bool cusp = p.PlanetNo > 100;
        QStringList notes;
        if (!p.Valid)
            notes << model_.Text(QStringLiteral("NotValid"));
        if (p.Retrograde)
            notes << model_.Text(QStringLiteral("Retrograde"));
        if (p.OutOfBounds)
            notes << model_.Text(QStringLiteral("OutOfBounds"));
        // An invalid entry keeps only its name and the NotValid note; its value cells are left as
        // empty strings.
        const QStringList cells{
            BodyName(model_.Lang(), model_.AngleNames(), p.PlanetNo),
            p.Valid ? ZodiacText(p.PlanetPos, p.OutOfBounds, true, true, false) : QString(),
            p.Valid && !cusp ? number(p.PlanetLat) : QString(),
            p.Valid && !cusp ? number(p.PlanetDecl) : QString(),
            p.Valid && !cusp ? number(p.Speed) : QString(),
            notes.join(QStringLiteral(", "))};
        // New items are made on every refresh; the table owns each one and deletes any item it
        // replaces.
        for (int col = 0; col < int(cells.size()); ++col)
            table_->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
}

} // namespace ortolan
