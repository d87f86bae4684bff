#include "ListPanel.h"

#include "Captions.h"
#include "TableActions.h"
#include "model/ExportCommands.h"
#include "model/ListCommands.h"
#include "model/ProgramModel.h"

#include "drawing/Glyphs.h"
#include "timeseries/ListLine.h"

#include <QAbstractTableModel>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ortolan {

// The rows of a list, made once per search: the view asks only for the
// rows it shows, so the largest lists stay responsive.
class tListTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetLines(const std::vector<tListHit>& hits) {
        beginResetModel();
        rows_.clear();
        rows_.reserve(hits.size());
        for (const tListHit& hit : hits) {
            tListRow row = ListRowOf(hit);
            row.symbol = SymbolText(row.symbol);
            rows_.push_back(row);
        }
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const tListRow& row = rows_[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? row.symbol : row.text;
        case Qt::ToolTipRole:
            // A narrow bar cuts the end of a line (an eclipse class, "near"):
            // the whole line shows on hovering.
            return index.column() == 1 ? row.text : QVariant();
        case Qt::FontRole: {
            if (!row.bold || index.column() == 0)
                return {};
            QFont f(QStringLiteral("Code New Roman"));
            f.setStyleHint(QFont::Monospace);
            f.setFamilies({QStringLiteral("Code New Roman"),
                           QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
            f.setBold(true);
            return f;
        }
        case Qt::ForegroundRole:
            return row.bold ? QColor(Qt::black) : QColor(Qt::darkGray);
        default:
            return {};
        }
    }

private:
    std::vector<tListRow> rows_;
};

namespace {
QString Suffix(tOneTwoCo s) {
    return s == tOneTwoCo::one ? QStringLiteral("One") : s == tOneTwoCo::two ? QStringLiteral("Two") : QStringLiteral("Comp");
}
} // namespace

TListPanel::TListPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo slot, QWidget* parent)
    : QWidget(parent), model_(model), slot_(slot), heading_(new QLabel(this)), subHeading_(new QLabel(this)),
      grid_(new QTableView(this)), table_(new tListTableModel(this)), details_(new QWidget(this)),
      info_(new QLabel(details_)), sabian_(new QLabel(details_)) {
    const QString suffix = Suffix(slot);
    heading_->setObjectName("LabelListHead" + suffix);
    subHeading_->setObjectName("LabelListSub" + suffix);
    heading_->setWordWrap(true);
    QFont headingFont = heading_->font();
    headingFont.setBold(true);
    heading_->setFont(headingFont);
    // The notation of the lines, where a reader of the list looks for it.
    captions.Hint(heading_, QStringLiteral("ListLegend"));
    grid_->setObjectName("gText" + suffix);
    grid_->setModel(table_);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 40);
    grid_->setShowGrid(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several lines may be selected for copying; a click still opens one line's details.
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The details follow the current line, however it was chosen: a click,
    // the keyboard or the right mouse button. A click on the current line
    // opens them again after they were hidden.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            CellClicked(current.row());
    });
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!details_->isVisible() || index.row() != grid_->currentIndex().row())
            CellClicked(index.row());
    });
    AddTableActions(grid_, captions, model_, [this] { return SelectedLinesText(); }, QStringLiteral("ExportListMenu"),
                    [this] { tExportCommands(model_).ExportList(slot_); });

    details_->setObjectName("LF" + suffix);
    info_->setObjectName("CurrInfo");
    sabian_->setObjectName("CurrSabian");
    info_->setWordWrap(true);
    info_->setTextFormat(Qt::PlainText);
    sabian_->setWordWrap(true);
    // Two load buttons side by side, the hide button below them: longer
    // captions (German) keep their whole text in a narrow list bar.
    auto* buttons = new QGridLayout;
    const std::pair<const char*, tOneTwoCo> loads[] = {{"ListLoadOne", tOneTwoCo::one}, {"ListLoadTwo", tOneTwoCo::two}};
    for (const auto& [key, target] : loads) {
        auto* b = new QToolButton(details_);
        b->setObjectName(target == tOneTwoCo::one ? "ButtonLoadIntoOne" : "ButtonLoadIntoTwo");
        captions.Text(b, QLatin1String(key));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(b, 0, target == tOneTwoCo::one ? 0 : 1);
        connect(b, &QToolButton::clicked, this, [this, t = target] {
            HideListDetails();
            if (tListCommands(model_).LoadInto(t))
                emit ChartsChanged();
        });
    }
    auto* hide = new QToolButton(details_);
    hide->setObjectName("HideListDetails" + suffix);
    captions.Text(hide, QStringLiteral("ListHide"));
    connect(hide, &QToolButton::clicked, this, &TListPanel::HideListDetails);
    hide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(hide, 1, 0, 1, 2);
    auto* detailsLayout = new QVBoxLayout(details_);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(info_);
    detailsLayout->addWidget(sabian_);
    detailsLayout->addLayout(buttons);
    details_->hide();

    // The list bar closes like the other bars; the list goes with it.
    auto* close = new QToolButton(this);
    close->setObjectName("CloseList" + suffix);
    captions.Text(close, QStringLiteral("gClose"));
    connect(close, &QToolButton::clicked, this, [this] { model_.Lists().Close(slot_); });
    auto* top = new QHBoxLayout;
    top->addWidget(heading_, 1);
    top->addWidget(close, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(subHeading_);
    layout->addWidget(grid_, 1);
    layout->addWidget(details_);
    setMinimumWidth(300);

    connect(&model_.Lists(), &tTransitLists::SearchFinished, this, [this](tOneTwoCo s) {
        if (s == slot_)
            RenderTransitLists();
    });
    connect(&model_.Lists(), &tTransitLists::ListChanged, this, [this](tOneTwoCo s) {
        if (s == slot_)
            RenderTransitLists();
    });
    connect(&model_.Lists(), &tTransitLists::SearchStarted, this, [this](tOneTwoCo s) {
        if (s == slot_) {
            show();  // the list bar opens with the request
            HideListDetails();
        }
    });
}

void TListPanel::RenderTransitLists() {
    const tSlotList& list = model_.Lists().List(slot_);
    HideListDetails();  // they described a line of the list before
    if (!list.open) {
        table_->SetLines({});
        hide();
        return;
    }
    heading_->setText(list.heading);
    const QString& times = list.request.times.description;
    subHeading_->setText(times.isEmpty() ? list.subHeading : list.subHeading + QStringLiteral(" \u2014 ") + times);
    table_->SetLines(list.result.hits);
    show();
    if (list.result.hits.empty())
        return;
    // Lay out the new rows now so that the scroll range is there.
    grid_->doItemsLayout();
    grid_->scrollTo(table_->index(ListTopRow(list.result, list.request, list.anchorYear.toInt()), 0), QAbstractItemView::PositionAtTop);
}

void TListPanel::CellClicked(int row) {
    const auto details = tListCommands(model_).CellClick(slot_, row);
    if (!details)
        return;
    // The details begin with the whole line, which the grid may cut.
    const QString line = table_->index(row, 1).data().toString();
    info_->setText(line.trimmed().isEmpty() ? details->info : line.trimmed() + "\n" + details->info);
    sabian_->setText(details->sabian);
    details_->show();
}

void TListPanel::HideListDetails() { details_->hide(); }

QString TListPanel::SelectedLinesText() const {
    std::vector<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    // Nothing selected: the whole list.
    return tExportCommands(model_).ListText(slot_, rows);
}

} // namespace ortolan
