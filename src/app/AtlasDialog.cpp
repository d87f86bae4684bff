/*
 * Shows the atlas dialog model's fields and passes each user action on to that model. Every
 * handler calls Take first, which copies place, date and time into the model. Then the model acts,
 * and Show writes every field, the place list and the button states back. Take runs first because
 * Show would otherwise overwrite what was typed. exec fills the country box, runs FormActivate
 * between two Shows, and hooks up country changes only while the dialog is modal. FormDeactivate
 * follows once it closes. Texts the model returns are shown as info messages.
 */
#include "AtlasDialog.h"

#include "model/ProgramModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ortolan {

TAtlasDialog::TAtlasDialog(tProgramModel& model, QWidget* parent)
    : QDialog(parent), model_(model), atlas_(model.Atlas())
{
    setObjectName(QStringLiteral("AtlasDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each call creates a named line edit and adds a row, labelled with the language text, to
    // whatever layout form points to at that moment. form is captured by reference.
    const auto edit = [&](QLineEdit*& e, const char* name, const char* label, bool readOnly) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        form->addRow(model_.Text(QString::fromLatin1(label)), e);
    };
    layout->addWidget(new QLabel(model_.Text(QStringLiteral("alStep1")), this));
    edit(atlas_place, "atlas_place", "alPlace", false);
    atlas_country = new QComboBox(this);
    atlas_country->setObjectName(QStringLiteral("atlas_country"));
    form->addRow(model_.Text(QStringLiteral("alCountry")), atlas_country);
    edit(atlas_date, "atlas_date", "alDate", false);
    edit(atlas_time, "atlas_time", "alTime", false);
    layout->addLayout(form);
    button_search = new QPushButton(model_.Text(QStringLiteral("absearch")), this);
    button_search->setObjectName(QStringLiteral("button_search"));
    layout->addWidget(button_search);
    layout->addWidget(new QLabel(model_.Text(QStringLiteral("alStep2")), this));
    lb_places = new QListWidget(this);
    lb_places->setObjectName(QStringLiteral("lb_places"));
    layout->addWidget(lb_places);
    button_select = new QPushButton(model_.Text(QStringLiteral("abselect")), this);
    button_select->setObjectName(QStringLiteral("button_select"));
    layout->addWidget(button_select);
    auto* results = new QFormLayout;
    // Re-pointing form sends the following edit calls into the read-only result form instead of
    // the input form.
    form = results;
    edit(atlas_lon, "atlas_lon", "alLon", true);
    edit(atlas_lat, "atlas_lat", "alLat", true);
    edit(atlas_tz, "atlas_tz", "alTZ", true);
    edit(atlas_dst, "atlas_dst", "alDST", true);
    edit(atlas_tzname, "atlas_tzname", "alTZName", true);
    layout->addLayout(results);
    alRuleDesc = new QLabel(this);
    alRuleDesc->setObjectName(QStringLiteral("alRuleDesc"));
    layout->addWidget(alRuleDesc);
    layout->addWidget(new QLabel(model_.Text(QStringLiteral("alStep3")), this));
    auto* buttons = new QHBoxLayout;
    button_accept = new QPushButton(model_.Text(QStringLiteral("abaccept")), this);
    button_accept->setObjectName(QStringLiteral("button_accept"));
    button_discard = new QPushButton(model_.Text(QStringLiteral("abdiscard")), this);
    button_discard->setObjectName(QStringLiteral("button_discard"));
    buttons->addWidget(button_accept);
    buttons->addWidget(button_discard);
    layout->addLayout(buttons);
    setWindowTitle(model_.Text(QStringLiteral("Atlas")));

    connect(button_search, &QPushButton::clicked, this, &TAtlasDialog::atlas_Search);
    connect(atlas_place, &QLineEdit::returnPressed, this, &TAtlasDialog::atlas_Search);
    connect(button_select, &QPushButton::clicked, this, &TAtlasDialog::button_selectClick);
    connect(lb_places, &QListWidget::itemDoubleClicked, this, &TAtlasDialog::button_selectClick);
    // Accept copies the typed place, date and time into the model before closing. Discard closes
    // without Take, so those edits are not written back.
    connect(button_accept, &QPushButton::clicked, this, [this] {
        Take();
        accept();
    });
    connect(button_discard, &QPushButton::clicked, this, &QDialog::reject);
}

int TAtlasDialog::exec()
{
    tAtlasDialogModel& d = atlas_.Dialog();
    // Filling the box and setting its index emit no change signal. atlas_countryChange is
    // connected only at 144, after the fill, and disconnected again after exec, so repeated exec
    // calls do not pile up connections.
    atlas_country->blockSignals(true);
    atlas_country->clear();
    atlas_country->addItems(atlas_.CountryListLong());
    atlas_country->setCurrentIndex(d.countryIndex);
    // The first Show puts the stored state on the form. The second shows what FormActivate
    // changed, before any message opens over it.
    Show();
    const QString info = d.FormActivate();
    Show();
    // An empty text means FormActivate has nothing to report.
    if (!info.isEmpty())
        model_.Dialogs().ShowInfo(info);
    atlas_country->blockSignals(false);
    connect(atlas_country, &QComboBox::currentIndexChanged, this, &TAtlasDialog::atlas_countryChange);
    const int result = QDialog::exec();
    disconnect(atlas_country, &QComboBox::currentIndexChanged, this, &TAtlasDialog::atlas_countryChange);
    d.FormDeactivate();
    return result;
}

void TAtlasDialog::Show()
{
    const tAtlasDialogModel& d = atlas_.Dialog();
    atlas_place->setText(d.atlas_place);
    atlas_date->setText(d.atlas_date);
    atlas_time->setText(d.atlas_time);
    atlas_lon->setText(d.atlas_lon);
    atlas_lat->setText(d.atlas_lat);
    atlas_tz->setText(d.atlas_tz);
    atlas_dst->setText(d.atlas_dst);
    atlas_tzname->setText(d.atlas_tzname);
    alRuleDesc->setText(d.alRuleDesc);
    lb_places->clear();
    lb_places->addItems(d.lb_places);
    button_search->setEnabled(d.searchEnabled);
    button_accept->setEnabled(d.acceptEnabled);
}

void TAtlasDialog::Take()
{
    tAtlasDialogModel& d = atlas_.Dialog();
    d.atlas_place = atlas_place->text();
    d.atlas_date = atlas_date->text();
    d.atlas_time = atlas_time->text();
}

void TAtlasDialog::Inform(const QStringList& texts)
{
    // Empty texts are skipped, so callers can pass the model's results without checking them
    // first.
    for (const QString& t : texts)
        if (!t.isEmpty())
            model_.Dialogs().ShowInfo(t);
}

void TAtlasDialog::atlas_countryChange(int index)
{
    // Take comes first so that Show, after the change, does not wipe place, date or time typed
    // since the last action.
    Take();
    tAtlasDialogModel& d = atlas_.Dialog();
    const QString info = d.CountryChange(index);
    Show();
    Inform({info});
}

void TAtlasDialog::atlas_Search()
{
    Take();
    tAtlasDialogModel& d = atlas_.Dialog();
    d.Search();
    Show();
    // An empty list alone looks as if the search had not run.
    if (d.lb_places.isEmpty() && !d.atlas_place.trimmed().isEmpty())
        Inform({model_.Text(QStringLiteral("aNoMatch")).arg(d.atlas_place.trimmed())});
}

void TAtlasDialog::button_selectClick()
{
    Take();
    tAtlasDialogModel& d = atlas_.Dialog();
    const int row = lb_places->currentRow();
    // The question callback answers true only for Yes, and the default offered is No. Select
    // returns the texts to show afterwards.
    const QStringList texts = d.Select(row, [this](const QString& msg, const QString& question) {
        return model_.Dialogs().Confirm(msg, question, false) == tDialogs::Yes;
    });
    // Show clears and refills the list, which drops the selection. The row is read after Select
    // and set again after Show.
    const int keep = lb_places->currentRow();
    Show();
    lb_places->setCurrentRow(keep);
    Inform(texts);
}

} // namespace ortolan
