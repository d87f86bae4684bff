#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ortolan {

class tAtlasModel;
class tProgramModel;

// The atlas dialog: search a place of a country, select it (coordinates and
// zone at the date and time shown), accept or discard. The state lives in
// the atlas model's dialog model.
class TAtlasDialog : public QDialog {
    Q_OBJECT
public:
    TAtlasDialog(tProgramModel& model, QWidget* parent = nullptr);
    // Activation and deactivation around exec().
    int exec() override;

private:
    void Show();
    void Take();
    void Inform(const QStringList& texts);
    void atlas_countryChange(int index);
    void atlas_Search();
    void button_selectClick();

    tProgramModel& model_;
    tAtlasModel& atlas_;
    QLineEdit *atlas_place, *atlas_date, *atlas_time, *atlas_lon, *atlas_lat, *atlas_tz, *atlas_dst, *atlas_tzname;
    QComboBox* atlas_country;
    QListWidget* lb_places;
    QLabel* alRuleDesc;
    QPushButton *button_search, *button_select, *button_accept, *button_discard;
};

} // namespace ortolan
