/*
 * Builds one page for chart one, chart two or the composite: a splitter holding the side panels,
 * the centre, the list bar and the command column. The centre holds the view buttons, the ruler
 * switch, the wheel and text views, the ephemeris panel and the time-step panel. Each command goes
 * through Command, which makes this page's slot active, runs the action on the program model and
 * emits ChartsChanged. Refresh writes the slot's state back into every widget while refreshing_ is
 * set. SetView switches views by showing or hiding the view-specific widgets and then refreshing.
 */
#include "ChartPage.h"

#include "Captions.h"
#include "CompositePanel.h"
#include "DisplayListView.h"
#include "EphemerisPanel.h"
#include "GeoForm.h"
#include "InputPanel.h"
#include "ListPanel.h"
#include "SecondPanel.h"
#include "model/ChartFileCommands.h"
#include "model/ChartSheetExport.h"
#include "model/CompositeCommands.h"
#include "model/ReturnCommands.h"
#include "ReturnDialog.h"
#include "TimingWindow.h"
#include "model/Commands.h"
#include "model/ProgramModel.h"
#include "model/DragSearch.h"
#include "model/EphemerisView.h"
#include "model/TimeMoves.h"

#include "drawing/Fonts.h"
#include "drawing/Glyphs.h"
#include "drawing/WheelLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QPainter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace ortolan {

namespace {

// A small globe: the circle of the earth with a meridian and the equator.
QIcon GlobeIcon(const QColor& ink) {
    // A 32-pixel transparent square. The globe fills 3 to 29 in both directions, and the two
    // parallels at 9.5 and 22.5 run from 6 to 26 so they stay inside it.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2.2));
    p.setBrush(QColor(200, 225, 240));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.6));
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(6, 9.5), QPointF(26, 9.5));
    p.drawLine(QPointF(6, 22.5), QPointF(26, 22.5));
    return QIcon(pixmap);
}

// A text-only tool button stretched to its column's width. Its caption and optional hint are
// registered so they follow a change of language.
QToolButton* Button(QWidget* parent, tCaptions& captions, const QString& name, const QString& key,
                    const QString& hintKey = QString()) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    captions.Text(b, key);
    if (!hintKey.isEmpty())
        captions.Hint(b, hintKey);
    return b;
}

} // namespace

// The slot is made active before the action, so model code working on the active chart reaches
// this page. ChartsChanged follows every action, even one that changed nothing.
void TChartPage::Command(const std::function<void()>& action) {
    model_.SetActiveSlot(slot_);
    action();
    emit ChartsChanged();
}

TChartPage::TChartPage(tProgramModel& model, tCaptions& captions, tOneTwoCo slot, QWidget* parent)
    : QWidget(parent), model_(model), captions_(captions), slot_(slot), wheel_(new TDisplayListView(this)),
      text_(new TDisplayListView(this)) {
    wheel_->setObjectName(QStringLiteral("WheelSpace"));
    text_->setObjectName(QStringLiteral("TextSpace"));
    // Wide enough for the positions to stand at their full size (11 px) at
    // the window's first size.
    text_->setMinimumWidth(int(kTextPanelWidth) + 10);
    text_->setCursor(Qt::ArrowCursor);
    connect(wheel_, &TDisplayListView::BodyDropped, this, [this](int tag, QPointF point, int targetTag) {
        // A drop on another label carries that label's nonzero tag. Tag 0 means open wheel space,
        // and then the drop point is passed instead, so only one of the two fields is set.
        tDropTarget target;
        if (targetTag)
            target.targetTag = targetTag;
        else
            target.wheelPoint = point;
        Command([this, tag, target] { DragBody(model_, slot_, tag, target); });
    });
    connect(wheel_, &TDisplayListView::LabelClicked, this, [this](int tag) {
        Command([this, tag] { tSelection(model_).PlanetClick(slot_, tag); });
    });

    // The views of the chart, above it.
    auto* views = new QHBoxLayout;
    auto* viewGroup = new QButtonGroup(this);
    // A QButtonGroup is exclusive by default, so checking one view unchecks the others. The Wheel
    // button starts checked.
    const std::pair<tView, const char*> viewButtons[] = {
        {tView::Wheel, "ShowRadix"}, {tView::Scales, "ShowAspects"}, {tView::Dignity, "ShowDignity"},
        {tView::Points, "ShowPoints"}};
    for (const auto& [view, name] : viewButtons) {
        // The object name and the caption key are the same string, and the hint key is that string
        // plus ".Hint".
        auto* b = Button(this, captions_, QLatin1String(name), QLatin1String(name), QLatin1String(name) + ".Hint");
        b->setCheckable(true);
        b->setChecked(view == tView::Wheel);
        viewGroup->addButton(b);
        views->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, v = view] { SetView(v); });
    }
    // The composite page has no ephemeris view and no map, so it gets neither button.
    if (slot_ != tOneTwoCo::co) {
        auto* b = Button(this, captions_, QStringLiteral("ShowEphemeris"), QStringLiteral("ShowEphemeris"),
                         QStringLiteral("ShowEphemeris.Hint"));
        b->setCheckable(true);
        viewGroup->addButton(b);
        views->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this] { SetView(tView::Ephemeris); });
    }
    if (slot_ != tOneTwoCo::co) {
        // The globe: the astro-cartography map of this chart.
        auto* globe = Button(this, captions_, QStringLiteral("ShowGeo"), QStringLiteral("ShowGeo"),
                             QStringLiteral("ShowGeo.Hint"));
        // The icon is drawn once, in the palette's button text colour at construction time.
        globe->setIcon(GlobeIcon(palette().color(QPalette::ButtonText)));
        globe->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        views->addWidget(globe);
        connect(globe, &QToolButton::clicked, this, &TChartPage::OpenMap);
        // Widgets in wheelOnly_ are shown only in the wheel view; see ShowViewCommands.
        wheelOnly_ << globe;
    }
    // The dignity view's ruler switch stands on a row of its own: beside the
    // view buttons it widened the column past a 1280-pixel window in German.
    rulerSwitch_ = BuildRulerSwitch();
    houseNote_ = new QLabel(this);
    houseNote_->setObjectName(QStringLiteral("HouseNote"));
    houseNote_->setStyleSheet(QStringLiteral("color: #a04000;"));
    houseNote_->hide();
    // The note takes the rest of the row's width. Refresh shows it only when the house system fell
    // back.
    views->addWidget(houseNote_, 1);
    auto* centre = new QWidget(this);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addLayout(views);
    centreLayout->addWidget(rulerSwitch_, 0, Qt::AlignLeft);
    auto* pictures = new QHBoxLayout;
    // Wheel and text share the width 5 to 1. The ephemeris panel, with stretch 6, takes the place
    // of both when they hide.
    pictures->addWidget(wheel_, 5);
    pictures->addWidget(text_, 1);
    if (slot_ != tOneTwoCo::co) {
        ephemeris_ = new TEphemerisPanel(model_, captions_, slot_, this);
        ephemeris_->hide();
        pictures->addWidget(ephemeris_, 6);
        connect(ephemeris_, &TEphemerisPanel::ChartsChanged, this, &TChartPage::ChartsChanged);
    }
    centreLayout->addLayout(pictures, 1);
    movePanel_ = BuildMovePanel();
    // The time-step panel stays hidden until the ShowMoveButtons button toggles it.
    movePanel_->hide();
    centreLayout->addWidget(movePanel_);

    auto* splitter = new QSplitter(this);
    if (slot_ != tOneTwoCo::co) {
        auto* left = new QTabWidget(this);
        input_ = new TInputPanel(model_, captions_, slot_, left);
        auto* scroll = new QScrollArea(left);
        scroll->setWidget(input_);
        scroll->setWidgetResizable(true);
        second_ = new TSecondPanel(model_, captions_, slot_, left);
        second_->setObjectName(slot_ == tOneTwoCo::one ? QStringLiteral("SFOne") : QStringLiteral("SFTwo"));
        // The tab texts start empty; the Custom binding fills them now and after each change of
        // language.
        left->addTab(scroll, QString());
        left->addTab(second_, QString());
        captions_.Custom(left, [this, left] {
            left->setTabText(0, model_.Text(QStringLiteral("ShowIB")));
            left->setTabText(1, model_.Text(QStringLiteral("ShowSB")));
        });
        left->setMinimumWidth(250);
        splitter->addWidget(left);
        panels_ = left;
        // Asking for a calculation from the input panel runs kind 0, the same as the Radix button.
        connect(input_, &TInputPanel::CalculateRequested, this, [this] { Command([this] { tCommands(model_).CalcClick(slot_, 0); }); });
        // A change to the input only updates the Save button from the slot's saveVisible. No
        // Command runs, so ChartsChanged is not emitted.
        connect(input_, &TInputPanel::Changed, this, [this] { save_->setEnabled(model_.Slot(slot_).saveVisible); });
        connect(second_, &TSecondPanel::ChartsChanged, this, &TChartPage::ChartsChanged);
    }
    if (slot_ == tOneTwoCo::co) {
        comp_ = new TCompPanelFrame(model_, captions_, this);
        comp_->setMinimumWidth(250);
        splitter->addWidget(comp_);
        // The lock keeps the composite drawn on the wheel: a wheel command.
        if (auto* lock = comp_->findChild<QWidget*>(QStringLiteral("LockComp")))
            wheelOnly_ << lock;
        connect(comp_, &TCompPanelFrame::ChartsChanged, this, &TChartPage::ChartsChanged);
    }
    splitter->addWidget(centre);
    // The list bar opens with the first list request of the page.
    list_ = new TListPanel(model_, captions_, slot_, splitter);
    list_->hide();
    connect(list_, &TListPanel::ChartsChanged, this, &TChartPage::ChartsChanged);
    splitter->addWidget(list_);
    // Splitter order: side panels (0), centre (1), list bar, commands. Only the centre grows with
    // the window, and no pane can be collapsed to nothing.
    splitter->addWidget(BuildCommandColumn());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);
}

QWidget* TChartPage::BuildCommandColumn() {
    auto* column = new QWidget(this);
    // The command column stays between 200 and 280 pixels wide.
    column->setMinimumWidth(200);
    column->setMaximumWidth(280);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(2, 0, 2, 0);

    if (slot_ != tOneTwoCo::co) {
        auto* files = new QGridLayout;
        auto* now = Button(column, captions_, "button_now", "LabelNow", "NowHint");
        auto* load = Button(column, captions_, "button_load", "LabelLoad");
        save_ = Button(column, captions_, "ButtonSave", "LabelSave");
        files->addWidget(now, 0, 0);
        files->addWidget(load, 0, 1);
        files->addWidget(save_, 0, 2);
        v->addLayout(files);
        connect(now, &QToolButton::clicked, this, [this] { Command([this] { model_.Now(slot_); }); });
        connect(load, &QToolButton::clicked, this, [this] { Command([this] { tChartFileCommands(model_).LoadCommand(); }); });
        connect(save_, &QToolButton::clicked, this, [this] { Command([this] { tChartFileCommands(model_).SaveCommand(); }); });

        auto* calc = new QGridLayout;
        // The fourth value is the kind passed to CalcClick. i fills two per row: 0 goes to (0,0),
        // 1 to (0,1), 2 to (1,0) and 3 to (1,1).
        const std::tuple<const char*, const char*, const char*, int> kinds[] = {
            {"ButtonRadix", "LabelRadix", "RadixHint", 0}, {"ButtonProgr", "LabelProgr", "ProgrHint", 1},
            {"ButtonTrPr", "LabelTrPr", "PrTrHint", 2},    {"ButtonDir", "LabelDir", "DirHint", 3}};
        int i = 0;
        for (const auto& [name, key, hint, kind] : kinds) {
            auto* b = Button(column, captions_, QLatin1String(name), QLatin1String(key), QLatin1String(hint));
            calc->addWidget(b, i / 2, i % 2);
            ++i;
            connect(b, &QToolButton::clicked, this, [this, k = kind] { Command([this, k] { tCommands(model_).CalcClick(slot_, k); }); });
        }
        v->addLayout(calc);
    } else {
        // On the composite page the Radix button refreshes every chart instead of calculating one
        // slot.
        auto* radix = Button(column, captions_, "BFComp_ButtonRadix", "LabelRadix", "RadixHint");
        connect(radix, &QToolButton::clicked, this, [this] { Command([this] { tCommands(model_).RefreshAll(); }); });
        v->addWidget(radix);
    }
    auto* list = Button(column, captions_, "ButtonList", "LabelList", "ListHint");
    // Buttons in chartCommands_ are disabled by Refresh while the composite page has no chart of
    // its own.
    chartCommands_ << list;
    connect(list, &QToolButton::clicked, this, [this] { Command([this] { tCommands(model_).ListCalcClick(slot_); }); });
    v->addWidget(list);
    if (slot_ == tOneTwoCo::one) {
        // Primary directions, time lords and the void Moon of chart one, in their own window.
        auto* timing = Button(column, captions_, "ButtonTiming", "ButtonTiming", "ButtonTiming.Hint");
        chartCommands_ << timing;
        connect(timing, &QToolButton::clicked, this, [this] {
            Command([this] {
                // Repeated clicks get the timing window returned again. Qt::UniqueConnection keeps
                // its signal from being connected more than once, so each change emits one
                // ChartsChanged.
                connect(ShowTimingWindow(model_, captions_, this), &TTimingWindow::ChartsChanged, this,
                        &TChartPage::ChartsChanged, Qt::UniqueConnection);
            });
        });
        v->addWidget(timing);
    }
    if (slot_ != tOneTwoCo::co) {
        // The return of a body around this chart, and the ones before and after it.
        auto* returns = new QHBoxLayout;
        auto* ret = Button(column, captions_, "ButtonReturn", "ButtonReturn", "ButtonReturn.Hint");
        // The arrows show a glyph rather than a language text, so only their hint is registered.
        const auto arrow = [&](const char* name, char16_t glyph) {
            auto* b = new QToolButton(column);
            b->setObjectName(QLatin1String(name));
            b->setText(QString(QChar(glyph)));
            captions_.Hint(b, QLatin1String(name) + ".Hint");
            return b;
        };
        returnPrev_ = arrow("ButtonReturnPrev", u'\u25C0');
        returnNext_ = arrow("ButtonReturnNext", u'\u25B6');
        returns->addWidget(returnPrev_);
        returns->addWidget(ret);
        returns->addWidget(returnNext_);
        v->addLayout(returns);
        connect(ret, &QToolButton::clicked, this, [this] { Command([this] { RunReturnDialog(model_, slot_, this); }); });
        connect(returnPrev_, &QToolButton::clicked, this, [this] { Command([this] { tReturnCommands(model_).Step(false); }); });
        // Refresh enables both arrows only when CanStep allows a step for this slot.
        connect(returnNext_, &QToolButton::clicked, this, [this] { Command([this] { tReturnCommands(model_).Step(true); }); });
    }

    auto* extras = new QGridLayout;
    if (slot_ != tOneTwoCo::co) {
        // The object name differs between the two charts; the caption key is shared.
        auto* syn = Button(column, captions_, slot_ == tOneTwoCo::one ? "SynButtonOne" : "SynButtonTwo", "SynButton");
        syn->setCheckable(true);
        connect(syn, &QToolButton::clicked, this, [this] { Command([this] { tCommands(model_).SynButtonClick(slot_); }); });
        auto* move = Button(column, captions_, "ShowMoveButtons", "MoveButtons");
        // This handler bypasses Command because it changes no model state, only the panel and the
        // drag mode.
        connect(move, &QToolButton::clicked, this, [this] {
            // While the time-step panel shows, the body labels are dragged instead of clicked.
            movePanel_->setVisible(!movePanel_->isVisible());
            wheel_->SetDragMode(movePanel_->isVisible());
        });
        extras->addWidget(syn, 0, 0);
        extras->addWidget(move, 0, 1);
        wheelOnly_ << syn << move;
    } else {
        // Chart one or chart two drawn around the composite.
        const std::pair<const char*, int> around[] = {{"SynButtonCompOne", 1}, {"SynButtonCompTwo", 2}};
        for (const auto& [name, which] : around) {
            auto* b = Button(column, captions_, QLatin1String(name), QLatin1String(name));
            b->setCheckable(true);
            compSyn_ << b;
            connect(b, &QToolButton::clicked, this,
                    [this, w = which] { Command([this, w] { tCompositeCommands(model_).SynButtonCompClick(w); }); });
            extras->addWidget(b, 0, which - 1);
            wheelOnly_ << b;
        }
    }
    auto* copy = Button(column, captions_, "CopyWheel", "CopyWheel", "CopyWheel.Hint");
    auto* print = Button(column, captions_, "PrintButton", "PrintButton");
    wheelOnly_ << copy;
    // copy_ is remembered so ShowViewCommands can keep it visible in the ephemeris view too.
    copy_ = copy;
    chartCommands_ << copy << print;
    extras->addWidget(copy, 1, 0);
    extras->addWidget(print, 1, 1);
    connect(copy, &QToolButton::clicked, this, &TChartPage::CopyChart);
    connect(print, &QToolButton::clicked, this, &TChartPage::PrintChart);
    v->addLayout(extras);

    auto* aspects = new QGroupBox(column);
    captions_.Text(aspects, QStringLiteral("cgAspects"));
    captions_.Hint(aspects, QStringLiteral("cgAspects.Hint"));
    auto* grid = new QGridLayout(aspects);
    // These strings are shown as they stand, not used as language keys. Boxes 0 to 3 switch
    // aspects and 4 to 6 harmonics. The grid holds four per row, so box 5 lands at row 1, column
    // 1.
    const char* items[] = {"2,4", "8", "3", "6", "5", "7", "9"};
    for (int k = 0; k < 7; ++k) {
        auto* c = new QCheckBox(QLatin1String(items[k]), aspects);
        aspectBoxes_ << c;
        grid->addWidget(c, k / 4, k % 4);
        // The slot's switch is written first and the slot is refreshed after. For k = 5 the box
        // sets harmonics[1].
        connect(c, &QCheckBox::clicked, this, [this, k](bool on) {
            tAspectSwitches& s = model_.Slot(slot_).aspects;
            if (k < 4)
                s.aspects[size_t(k)] = on;
            else
                s.harmonics[size_t(k - 4)] = on;
            Command([this] { model_.RefreshSlot(slot_); });
        });
    }
    auto* minors = new QCheckBox(aspects);
    captions_.Text(minors, QStringLiteral("cgShowAspectsToMinors"));
    // This becomes aspectBoxes_[7], the index Refresh uses for it.
    aspectBoxes_ << minors;
    grid->addWidget(minors, 2, 0, 1, 4);
    connect(minors, &QCheckBox::clicked, this, [this](bool on) {
        model_.Slot(slot_).aspects.showAspectsToMinors = on;
        Command([this] { model_.RefreshSlot(slot_); });
    });
    multiple_ = new QCheckBox(aspects);
    multiple_->setObjectName(QStringLiteral("cbShowMultipleAspects"));
    captions_.Text(multiple_, QStringLiteral("cbShowMultipleAspects"));
    captions_.Hint(multiple_, QStringLiteral("cbShowMultipleAspects.Hint"));
    grid->addWidget(multiple_, 3, 0, 1, 4);
    multipleGlyphs_ = new QLabel(aspects);
    multipleGlyphs_->setObjectName(QStringLiteral("l1MultPlanets"));
    QFont symbols = multipleGlyphs_->font();
    // The glyph label uses the symbol fonts, 4 points larger than its default size.
    symbols.setFamilies(SymbolFontFamilies());
    symbols.setPointSize(symbols.pointSize() + 4);
    multipleGlyphs_->setFont(symbols);
    multipleGlyphs_->setWordWrap(true);
    grid->addWidget(multipleGlyphs_, 4, 0, 1, 4);
    connect(multiple_, &QCheckBox::clicked, this, [this](bool on) {
        Command([this, on] { tSelection(model_).SetMultipleSelection(slot_, on); });
    });
    v->addWidget(aspects);

    // The side panel: midpoint tree and links, motion data and Sabian symbol.
    tree_ = new QTextBrowser(column);
    tree_->setObjectName(QStringLiteral("CurrMidpointTree"));
    tree_->setOpenLinks(false);
    info_ = new QTextBrowser(column);
    info_->setObjectName(QStringLiteral("CurrInfo"));
    info_->setOpenLinks(false);
    for (QTextBrowser* b : {tree_, info_}) {
        // Links in either browser go to TreeClick as their URL text. setOpenLinks(false) keeps the
        // browser from following them itself.
        connect(b, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            Command([this, url] { tSelection(model_).TreeClick(url.toString()); });
        });
        v->addWidget(b, 1);
    }
    return column;
}

void TChartPage::OpenMap() {
    // As in Command, the slot is made active before the map opens.
    model_.SetActiveSlot(slot_);
    TGeoForm form(model_, window());
    if (form.exec() != QDialog::Accepted)
        return;
    // A relocation shows on the places panel, a new birth place on the input panel.
    if (panels_)
        panels_->setCurrentIndex(model_.Slot(slot_).input.relocationOn ? 1 : 0);
    emit ChartsChanged();
}

QWidget* TChartPage::BuildRulerSwitch() {
    auto* box = new QWidget(this);
    box->setObjectName(slot_ == tOneTwoCo::one ? QStringLiteral("RulerSwitchOne")
                       : slot_ == tOneTwoCo::two ? QStringLiteral("RulerSwitchTwo")
                                                 : QStringLiteral("RulerSwitchComp"));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(8, 0, 0, 0);
    auto* caption = new QLabel(box);
    captions_.Text(caption, QStringLiteral("Rulership"));
    h->addWidget(caption);
    auto* group = new QButtonGroup(box);
    for (int k = 0; k < 2; ++k) {
        auto* b = new QRadioButton(box);
        b->setObjectName(k == 0 ? QStringLiteral("RulerClassical") : QStringLiteral("RulerModern"));
        group->addButton(b, k);
        rulerButtons_ << b;
        h->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, k] {
            // A click while Refresh runs, or on the system already set, changes nothing and starts
            // no recalculation.
            if (refreshing_ || model_.Slot(slot_).rulerSystem == k)
                return;
            model_.Slot(slot_).rulerSystem = k;
            Command([this] { model_.RefreshSlot(slot_); });
        });
    }
    captions_.Custom(box, [this] {
        // The language text lists both names, separated by commas. value gives an empty string for
        // a missing item, so a short list leaves a button blank instead of failing.
        const QStringList items = model_.Text(QStringLiteral("RulerSwitch.Items")).split(QLatin1Char(','));
        for (int k = 0; k < 2; ++k)
            rulerButtons_[k]->setText(items.value(k).trimmed());
    });
    box->hide();  // only the dignity view has rulers
    return box;
}

void TChartPage::ShowViewCommands() {
    rulerSwitch_->setVisible(view_ == tView::Dignity);
    for (QWidget* w : wheelOnly_)
        w->setVisible(view_ == tView::Wheel || (w == copy_ && view_ == tView::Ephemeris));
    wheel_->setVisible(view_ != tView::Ephemeris);
    text_->setVisible(view_ != tView::Ephemeris);
    if (ephemeris_)
        ephemeris_->setVisible(view_ == tView::Ephemeris);
    // Leaving the wheel view closes the time-step panel and turns off drag mode, which would
    // otherwise stay on with no panel showing.
    if (view_ != tView::Wheel && movePanel_->isVisible()) {
        movePanel_->hide();
        wheel_->SetDragMode(false);
    }
}

QWidget* TChartPage::BuildMovePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(slot_ == tOneTwoCo::one ? QStringLiteral("MFOne") : QStringLiteral("MFTwo"));
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    const std::pair<tMoveUnit, const char*> units[] = {{tMoveUnit::Year, "MoveYear"}, {tMoveUnit::Month, "MoveMonth"},
                                                       {tMoveUnit::Day, "MoveDay"},   {tMoveUnit::Hour, "MoveHour"},
                                                       {tMoveUnit::Minute, "MoveMinute"}};
    for (const auto& [unit, key] : units) {
        auto* less = new QToolButton(panel);
        less->setText(QStringLiteral("\u25C0"));
        less->setObjectName(QLatin1String(key) + "Less");
        auto* label = new QLabel(panel);
        captions_.Text(label, QLatin1String(key));
        auto* more = new QToolButton(panel);
        more->setText(QStringLiteral("\u25B6"));
        more->setObjectName(QLatin1String(key) + "More");
        h->addWidget(less);
        h->addWidget(label);
        h->addWidget(more);
        h->addSpacing(6);
        connect(less, &QToolButton::clicked, this, [this, u = unit] { Command([this, u] { MoveChart(model_, slot_, u, false); }); });
        connect(more, &QToolButton::clicked, this, [this, u = unit] { Command([this, u] { MoveChart(model_, slot_, u, true); }); });
    }
    h->addStretch();
    return panel;
}

void TChartPage::CopyChart() {
    // The composite has its own chart only when its body list has kChartListSize entries.
    // PrintChart makes the same check.
    if (slot_ == tOneTwoCo::co && model_.Slot(slot_).planets.size() != size_t(kChartListSize))
        return;  // no composite yet: nothing of its own to copy
    // The ephemeris view copies the ephemeris picture; every other view copies the slot's chart
    // picture.
    QGuiApplication::clipboard()->setImage(view_ == tView::Ephemeris ? tEphemerisView(model_, slot_).CopyPicture()
                                                                     : CopyPictureOfSlot(model_, slot_));
    model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("TheChart")) + " " + model_.Text(QStringLiteral("copied")));
}

void TChartPage::PrintChart() {
    if (slot_ == tOneTwoCo::co && model_.Slot(slot_).planets.size() != size_t(kChartListSize))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Printing is at 600 dpi, and in landscape for the ephemeris.
    printer.setResolution(600);
    printer.setDocName(PrintDocumentName(model_, slot_));
    if (view_ == tView::Ephemeris)
        printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The wait cursor is restored before any error message appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = view_ == tView::Ephemeris ? tEphemerisView(model_, slot_).Print(printer)
                                                   : PrintSlot(model_, slot_, printer);
    QGuiApplication::restoreOverrideCursor();
    if (!printed)
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("PrintFailed")));
}

void TChartPage::SetView(tView view) {
    view_ = view;
    ShowViewCommands();
    Refresh();
}

void TChartPage::Refresh() {
    // While this is set, the ruler buttons' click handler ignores clicks, so setting their states
    // here never recalculates the chart.
    refreshing_ = true;
    const tSlotState& s = model_.Slot(slot_);
    const tChartPicture& p = s.picture;
    switch (view_) {
    case tView::Wheel: wheel_->SetPicture(&p.wheel, &p.labels); break;
    case tView::Scales: wheel_->SetPicture(&p.scales); break;
    case tView::Dignity: wheel_->SetPicture(&p.dignity); break;
    // The ephemeris view also gives the wheel its wheel picture, although ShowViewCommands hides
    // the wheel there.
    case tView::Ephemeris: wheel_->SetPicture(&p.wheel, &p.labels); break;
    case tView::Points: wheel_->SetPicture(&p.points); break;
    }
    if (ephemeris_)
        ephemeris_->Refresh();
    text_->SetPicture(&p.text);
    // A page without a chart of its own (the composite until it is built)
    // offers no command that would act on another page's chart.
    const bool ownChart = s.planets.size() == size_t(kChartListSize) || slot_ != tOneTwoCo::co;
    for (QToolButton* b : chartCommands_)
        b->setEnabled(ownChart);
    for (int k = 0; k < rulerButtons_.size(); ++k)
        rulerButtons_[k]->setChecked(s.rulerSystem == k);
    // The composite page maps to chart one here, but the note stays hidden on that page anyway.
    const tOneTwoCo chartId = slot_ == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one;
    houseNote_->setVisible(model_.Slot(chartId).houses.fellBack && slot_ != tOneTwoCo::co);
    // isVisibleTo checks the note's own visibility within the page, so its text is set even while
    // the page is hidden.
    if (houseNote_->isVisibleTo(this))
        houseNote_->setText(model_.HouseSystemText(chartId));
    if (input_)
        input_->Refresh();
    if (second_)
        second_->Refresh();
    if (comp_)
        comp_->Refresh();
    for (int k = 0; k < compSyn_.size(); ++k)
        compSyn_[k]->setChecked(s.compSyn == k + 1);
    if (save_)
        save_->setEnabled(s.saveVisible);
    // The step arrows exist only on chart pages; on the composite page both pointers are null.
    for (QToolButton* b : {returnPrev_, returnNext_})
        if (b)
            b->setEnabled(tReturnCommands(model_).CanStep(slot_));
    // aspectBoxes_ holds the 4 aspect boxes, then the 3 harmonics at 4 to 6, then the minors box
    // at 7.
    for (int k = 0; k < 4; ++k)
        aspectBoxes_[k]->setChecked(s.aspects.aspects[size_t(k)]);
    for (int k = 0; k < 3; ++k)
        aspectBoxes_[4 + k]->setChecked(s.aspects.harmonics[size_t(k)]);
    aspectBoxes_[7]->setChecked(s.aspects.showAspectsToMinors);
    // Multiple selection hides all eight boxes and shows the glyph label in their place.
    for (QCheckBox* c : aspectBoxes_)
        c->setVisible(!s.multipleSelection);
    multiple_->setChecked(s.multipleSelection);
    multipleGlyphs_->setVisible(s.multipleSelection);
    if (s.multipleSelection) {
        const bool syn = s.hasSyn;
        const tLilith lilith = model_.Options().chart.lilith;
        const QString own = SymbolText(MultipleSelectionGlyphs(s.selPlanetSet, 0, syn, lilith));
        const QString partner = SymbolText(MultipleSelectionGlyphs(s.selPlanetSet, 1, syn, lilith));
        // The partner chart's glyphs, index 1, follow on a new line in red, but only when there
        // are any.
        multipleGlyphs_->setText(partner.isEmpty() ? own : own + "<br><font color=\"#d75761\">" + partner + "</font>");
    }
    // Links follow the tree after a rule only when there are any. The Sabian text is HTML-escaped
    // and set in italics.
    tree_->setHtml(s.sidePanel.tree + (s.sidePanel.links.isEmpty() ? QString() : "<hr>" + s.sidePanel.links));
    info_->setHtml(s.sidePanel.info + (s.sidePanel.sabian.isEmpty() ? QString() : "<p><i>" + s.sidePanel.sabian.toHtmlEscaped() + "</i></p>"));
    refreshing_ = false;
}

} // namespace ortolan
