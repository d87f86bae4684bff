/*
 * Builds the dialog that asks which return to cast: the body, the kind (return, half or quarter),
 * the moment (after a date or in a year), the place and sidereal mode. Its starting values come
 * from the default choice of tReturnCommands for the page. Enable keeps the widgets consistent
 * with the chosen body and place. Choice reads them back into a copy of choice_. RunReturnDialog
 * checks the ephemeris, runs the dialog modally and casts the accepted choice, using chart one for
 * the composite page both times.
 */
#include "ReturnDialog.h"

#include "AtlasWindows.h"
#include "model/ProgramModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ortolan {

namespace {

// The bodies offered, in list order. Each combo item stores its code as item data, which Body
// reads back.
constexpr int kBodies[] = {code::Sun,    code::Moon,   code::Mercury, code::Venus,   code::Mars,  code::Jupiter,
                           code::Saturn, code::Uranus, code::Neptune, code::Pluto, code::Chiron};
// Degrees added for each kind, indexed like the kind items: return, half, first quarter and third
// quarter. Choice maps kind_'s index back through this array, so the two orders must match.
constexpr int kOffsets[] = {0, 180, 90, 270};

} // namespace

TReturnDialog::TReturnDialog(tProgramModel& model, tOneTwoCo page, QWidget* parent)
    : QDialog(parent), model_(model), page_(page), choice_(tReturnCommands(model).DefaultChoice(page)) {
    setObjectName(QStringLiteral("ReturnDialog"));
    setWindowTitle(model_.Text(QStringLiteral("RetTitle")));
    const auto text = [this](const char* key) { return model_.Text(QLatin1String(key)); };

    body_ = new QComboBox(this);
    body_->setObjectName(QStringLiteral("ReturnBody"));
    for (int code : kBodies) {
        body_->addItem(BodyName(model_.Lang(), model_.AngleNames(), code), code);
        // Selects the item of the default body. If no code matches, the combo box stays on its
        // first item, the Sun.
        if (code == choice_.body)
            body_->setCurrentIndex(body_->count() - 1);
    }
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("ReturnKind"));
    for (const char* key : {"RetKindReturn", "RetKindHalf", "RetKindQuarter1", "RetKindQuarter3"})
        kind_->addItem(text(key));
    // An offset not found in kOffsets leaves the first kind, the plain return.
    for (int i = 0; i < 4; ++i)
        if (kOffsets[i] == choice_.offset)
            kind_->setCurrentIndex(i);

    after_ = new QRadioButton(text("RetAfter"), this);
    after_->setObjectName(QStringLiteral("ReturnAfter"));
    date_ = new QLineEdit(choice_.afterDate, this);
    date_->setObjectName(QStringLiteral("ReturnDate"));
    year_ = new QRadioButton(text("RetYear"), this);
    year_->setObjectName(QStringLiteral("ReturnByYear"));
    yearBox_ = new QSpinBox(this);
    yearBox_->setObjectName(QStringLiteral("ReturnYear"));
    // A default year outside -5000 to 5000 is clamped by the spin box.
    yearBox_->setRange(-5000, 5000);
    yearBox_->setValue(choice_.year);

    birth_ = new QRadioButton(text("RetPlaceBirth"), this);
    birth_->setObjectName(QStringLiteral("ReturnPlaceBirth"));
    default_ = new QRadioButton(text("RetPlaceDefault"), this);
    default_->setObjectName(QStringLiteral("ReturnPlaceDefault"));
    other_ = new QRadioButton(text("RetPlaceOther"), this);
    other_->setObjectName(QStringLiteral("ReturnPlaceOther"));
    auto* atlas = new QPushButton(text("AtlasButton"), this);
    atlas->setObjectName(QStringLiteral("ReturnAtlas"));
    otherPlace_ = new QLabel(this);
    otherPlace_->setObjectName(QStringLiteral("ReturnOtherPlace"));
    // Two choices of one of several: the moment and the place.
    auto* when = new QButtonGroup(this);
    when->addButton(after_);
    when->addButton(year_);
    auto* where = new QButtonGroup(this);
    where->addButton(birth_);
    where->addButton(default_);
    where->addButton(other_);
    // Checked only once grouped: before, all radio buttons of the dialog
    // exclude each other, and the place's choice cleared the moment's.
    after_->setChecked(true);
    birth_->setChecked(true);
    sidereal_ = new QCheckBox(text("RetSidereal"), this);
    sidereal_->setObjectName(QStringLiteral("ReturnSidereal"));
    sidereal_->setChecked(choice_.sidereal);

    auto* form = new QFormLayout;
    form->addRow(text("RetBodyLabel"), body_);
    form->addRow(text("RetKindLabel"), kind_);
    form->addRow(after_, date_);
    form->addRow(year_, yearBox_);
    auto* places = new QVBoxLayout;
    places->addWidget(birth_);
    places->addWidget(default_);
    auto* otherRow = new QHBoxLayout;
    otherRow->addWidget(other_);
    otherRow->addWidget(atlas);
    otherRow->addWidget(otherPlace_, 1);
    places->addLayout(otherRow);
    form->addRow(text("RetPlaceLabel"), places);
    form->addRow(sidereal_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("Cancel"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enable runs on every change of body, moment or place radio, so the dependent widgets follow
    // at once.
    connect(body_, &QComboBox::currentIndexChanged, this, [this] { Enable(); });
    connect(after_, &QRadioButton::toggled, this, [this] { Enable(); });
    connect(year_, &QRadioButton::toggled, this, [this] { Enable(); });
    connect(other_, &QRadioButton::toggled, this, [this] { Enable(); });
    connect(atlas, &QPushButton::clicked, this, &TReturnDialog::ChooseOtherPlace);
    Enable();
}

int TReturnDialog::Body() const { return body_->currentData().toInt(); }

void TReturnDialog::Enable() {
    const int body = Body();
    // Half and quarter returns are the Sun's and the Moon's; the return of a
    // year is the Sun's.
    kind_->setEnabled(body == code::Sun || body == code::Moon);
    year_->setEnabled(body == code::Sun);
    // For any body but the Sun, the date choice is forced. Together with the isEnabled test in
    // Choice, this means no other body is ever cast by year.
    if (body != code::Sun)
        after_->setChecked(true);
    date_->setEnabled(after_->isChecked());
    yearBox_->setEnabled(year_->isChecked());
    // The "other place" button can be chosen only once choice_ holds a place. An empty longitude
    // text means none has been picked.
    const bool otherChosen = !choice_.other.lonText.isEmpty();
    other_->setEnabled(otherChosen);
    otherPlace_->setText(otherChosen ? choice_.other.place + " " + choice_.other.country + "  " + choice_.other.lonText +
                                           " " + choice_.other.latText
                                     : QString());
}

void TReturnDialog::ChooseOtherPlace() {
    const auto windows = MakeAtlasWindows(model_, this);
    // On success ChooseOtherPlace has filled choice_.other. The other place is then enabled and
    // checked, and Enable shows its text.
    if (tReturnCommands(model_).ChooseOtherPlace(page_, *windows, choice_)) {
        other_->setEnabled(true);
        other_->setChecked(true);
    }
    Enable();
}

tReturnChoice TReturnDialog::Choice() const {
    tReturnChoice c = choice_;
    c.body = Body();
    // A disabled kind, for any body other than the Sun and the Moon, gives offset 0, a plain
    // return, whatever index is still shown. For example, Mars with "first quarter" still selected
    // gives 0.
    c.offset = kind_->isEnabled() ? kOffsets[kind_->currentIndex()] : 0;
    c.byYear = year_->isEnabled() && year_->isChecked();
    c.year = yearBox_->value();
    c.afterDate = date_->text();
    c.sidereal = sidereal_->isChecked();
    // If neither "other" nor "default" is checked, the birth place is used.
    c.place = other_->isChecked() ? tReturnChoice::tPlace::Other
              : default_->isChecked() ? tReturnChoice::tPlace::Default
                                      : tReturnChoice::tPlace::Birth;
    return c;
}

bool RunReturnDialog(tProgramModel& model, tOneTwoCo page, QWidget* parent) {
    // No dialog opens when Ephemeris().ForCommand() returns false.
    if (!model.Ephemeris().ForCommand())
        return false;
    // The composite page has no return of its own, so both the dialog's defaults and the cast use
    // chart one.
    TReturnDialog dialog(model, page == tOneTwoCo::co ? tOneTwoCo::one : page, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return tReturnCommands(model).Cast(page == tOneTwoCo::co ? tOneTwoCo::one : page, dialog.Choice());
}

} // namespace ortolan
