/*
 * Builds the form for the birth data of one chart and keeps it in step with that chart's input
 * record in the model. Typing flows into the model at once through Take; leaving a date, time,
 * zone or geo field runs Check, and Refresh then writes the model's values, a replacement
 * included, back into the fields. The refreshing_ flag keeps Refresh's own writes from being taken
 * back as user edits, and checking_ keeps a check's message from starting a second check. The DST
 * and source buttons step states that live only in the model.
 */
#include "InputPanel.h"

#include "AtlasWindows.h"

#include "Captions.h"
#include "model/InputChecks.h"
#include "model/ProgramModel.h"
#include "model/SlotClock.h"
#include "model/ZoneOrigin.h"

#include "core/CommaText.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ortolan {

// Each edit is wired three ways: a keystroke takes the text into the model, leaving the field
// checks it, and Return asks for a calculation. The buddy lets the caption's mnemonic move the
// focus to the edit.
QLineEdit* TInputPanel::AddEdit(QFormLayout* form, const char* name, const char* label) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    auto* caption = new QLabel(this);
    captions_.Text(caption, QLatin1String(label));
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { Check(edit); });
    connect(edit, &QLineEdit::textEdited, this, [this] { Take(); });
    connect(edit, &QLineEdit::returnPressed, this, &TInputPanel::CalculateRequested);
    return edit;
}

TInputPanel::TInputPanel(tProgramModel& model, tCaptions& captions, tOneTwoCo chart, QWidget* parent)
    : QWidget(parent), model_(model), captions_(captions), chart_(chart) {
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("lb_kind"));
    // The items are rebuilt whenever the captions change; clear() drops the current index, so it
    // is saved first and put back after. With letters "A,B" and words "x" the items are "A – x"
    // and "B".
    captions_.Custom(kind_, [this] {
        const int index = kind_->currentIndex();
        kind_->clear();
        // The file letters alone say little: each stands beside its word.
        const QStringList letters = ParseCommaText(model_.Text(QStringLiteral("lb_kind.Items")));
        const QStringList words = ParseCommaText(model_.Text(QStringLiteral("lb_kind.Words")));
        for (int i = 0; i < letters.size(); ++i)
            kind_->addItem(i < words.size() ? letters[i] + QStringLiteral(" \u2013 ") + words[i] : letters[i]);
        kind_->setCurrentIndex(index);
    });
    auto* kindLabel = new QLabel(this);
    captions_.Text(kindLabel, QStringLiteral("LabelKind"));
    form->addRow(kindLabel, kind_);
    // activated comes only from the user, so Refresh's setCurrentIndex does not reach Take.
    connect(kind_, &QComboBox::activated, this, [this] { Take(); });

    person_ = AddEdit(form, "person", "LabelPerson");
    date_ = AddEdit(form, "date", "LabelDate");
    time_ = AddEdit(form, "time", "LabelTime");
    dst_ = new QPushButton(this);
    dst_->setObjectName(QStringLiteral("button_dst"));
    auto* dstLabel = new QLabel(this);
    captions_.Text(dstLabel, QStringLiteral("LabelDST"));
    form->addRow(dstLabel, dst_);
    place_ = AddEdit(form, "place", "LabelPlace");
    country_ = AddEdit(form, "country", "LabelCountry");
    auto* atlas = new QPushButton(this);
    atlas->setObjectName(QStringLiteral("button_atlas"));
    captions_.Text(atlas, QStringLiteral("AtlasButton"));
    form->addRow(QString(), atlas);
    connect(atlas, &QPushButton::clicked, this, [this] {
        // The atlas starts from what the fields show now; a panel that is not chart two opens it
        // on input one.
        Take();
        if (RunAtlasButton(model_, chart_ == tOneTwoCo::two ? tAtlasOpener::InputTwo : tAtlasOpener::InputOne, this)) {
            // On success the atlas has written into the model: the fields show its values and
            // listeners learn of the change.
            Refresh();
            emit Changed();
        }
    });
    lon_ = AddEdit(form, "lon", "LabelLon");
    lat_ = AddEdit(form, "lat", "LabelLat");
    tz_ = AddEdit(form, "tz", "LabelTZ");
    captions_.Hint(tz_, QStringLiteral("tz.Hint"));
    zoneOrigin_ = new QLabel(this);
    zoneOrigin_->setObjectName(QStringLiteral("zoneOrigin"));
    form->addRow(QString(), zoneOrigin_);
    tzname_ = AddEdit(form, "tzname", "LabelTZName");
    source_ = new QPushButton(this);
    source_->setObjectName(QStringLiteral("button_source"));
    auto* sourceLabel = new QLabel(this);
    captions_.Text(sourceLabel, QStringLiteral("LabelSource"));
    form->addRow(sourceLabel, source_);
    via_ = AddEdit(form, "via", "LabelVia");
    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("Comment"));
    comment_->setTabChangesFocus(true);
    comment_->setMaximumHeight(70);
    auto* commentLabel = new QLabel(this);
    captions_.Text(commentLabel, QStringLiteral("LabelComment"));
    form->addRow(commentLabel, comment_);
    // A plain text edit has no editingFinished, so its check runs on FocusOut through eventFilter.
    comment_->installEventFilter(this);
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        // Unlike textEdited, textChanged also fires on setPlainText, so Refresh's own write must
        // not be taken.
        if (!refreshing_)
            Take();
    });

    // The DST state is not in any field, so Take never copies it; the button steps it in the model
    // directly and marks the chart as changed itself.
    connect(dst_, &QPushButton::clicked, this, [this] {
        tChartInput& in = model_.Slot(chart_).input;
        in.dstState = NextDstState(in.dstState);
        model_.SetSaveMarks(chart_, true);
        Refresh();
        emit Changed();
    });
    connect(source_, &QPushButton::clicked, this, [this] {
        tChartInput& in = model_.Slot(chart_).input;
        in.source = NextSourceState(in.source);
        model_.SetSaveMarks(chart_, true);
        Refresh();
        emit Changed();
    });
    // The button texts and the zone origin come from the model's texts, so a language change
    // refreshes the panel.
    captions_.Custom(this, [this] { Refresh(); });
    Refresh();
}

bool TInputPanel::eventFilter(QObject* watched, QEvent* event) {
    // A check's message takes the focus away again; checking_ keeps that second FocusOut from
    // checking twice.
    if (watched == comment_ && event->type() == QEvent::FocusOut && !checking_) {
        checking_ = true;
        tInputChecks(model_).CheckIfValidComment(comment_->toPlainText());
        checking_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

TInputPanel::~TInputPanel() {
    // The fields lose their focus while they are destroyed: no check then.
    for (QObject* field : findChildren<QObject*>())
        field->disconnect(this);
    if (comment_)
        comment_->removeEventFilter(this);
}

// All texts are copied each time, not only the edited one; dstState and source are left to their
// buttons.
void TInputPanel::Take() {
    if (refreshing_)
        return;
    tChartInput& in = model_.Slot(chart_).input;
    in.kind = kind_->currentIndex();
    in.person = person_->text();
    in.date = date_->text();
    in.time = time_->text();
    in.place = place_->text();
    in.country = country_->text();
    in.lon = lon_->text();
    in.lat = lat_->text();
    in.tz = tz_->text();
    in.tzname = tzname_->text();
    in.via = via_->text();
    in.comment = comment_->toPlainText();
    model_.SetSaveMarks(chart_, true);
    emit Changed();
}

void TInputPanel::Check(QLineEdit* edit) {
    // InputCheckRunning covers a check running anywhere in the model, not only in this panel.
    if (checking_ || refreshing_ || model_.InputCheckRunning())
        return;
    checking_ = true;
    // The check must read the latest text, which may not have been taken yet.
    Take();
    tChartInput& in = model_.Slot(chart_).input;
    tInputChecks checks(model_);
    if (edit == date_)
        checks.CheckIfValidDate(in.date);
    else if (edit == time_)
        checks.CheckIfValidTime(in.time);
    else if (edit == tz_)
        checks.CheckIfValidTimezone(in.tz);
    else if (edit == lon_)
        checks.CheckIfValidGeo(in.lon, true);
    else if (edit == lat_)
        checks.CheckIfValidGeo(in.lat, false);
    // Only a date or time edit refreshes the atlas zone.
    if (edit == date_ || edit == time_)
        RefreshAtlasZone(model_, chart_);
    // Shows whatever the check left in the input, a replacement value included.
    Refresh();
    checking_ = false;
}

void TInputPanel::Refresh() {
    refreshing_ = true;
    const tChartInput& in = model_.Slot(chart_).input;
    kind_->setCurrentIndex(in.kind);
    // A field is written only when its text differs, so an unchanged field keeps its cursor and
    // selection.
    const auto set = [](QLineEdit* e, const QString& t) {
        if (e->text() != t)
            e->setText(t);
    };
    set(person_, in.person);
    set(date_, in.date);
    set(time_, in.time);
    set(place_, in.place);
    set(country_, in.country);
    set(lon_, in.lon);
    set(lat_, in.lat);
    set(tz_, in.tz);
    set(tzname_, in.tzname);
    set(via_, in.via);
    if (comment_->toPlainText() != in.comment)
        comment_->setPlainText(in.comment);
    // The state is appended to the key: state 1 reads the text "cDST01".
    dst_->setText(model_.Text(QStringLiteral("cDST0%1").arg(in.dstState)));
    zoneOrigin_->setText(ZoneOriginText(model_, chart_));
    // Source 10 has its own key; the general form would give "LSrc010" instead of "LSrc10". Source
    // 3 reads "LSrc03".
    source_->setText(model_.Text(in.source == 10 ? QStringLiteral("LSrc10") : QStringLiteral("LSrc0%1").arg(in.source)));
    refreshing_ = false;
}

} // namespace ortolan
