#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ortolan {

class tMapView;
class tProgramModel;

// The astro-cartography window: a world map in an embedded browser, the
// line of a body (or midpoint) on an angle or cusp, and the place picked on
// the map taken as relocation or birth place. The browser and its bridge
// exist only while the window is shown.
class TGeoForm : public QDialog {
    Q_OBJECT

public:
    explicit TGeoForm(tProgramModel& model, QWidget* parent = nullptr);
    ~TGeoForm() override;

    // The browser while the window is shown, else null.
    tMapView* View() const { return view_.get(); }

    void button_gotoClick();
    void button_ShowACGClick();
    void button_ClearACGClick();
    void geo_button_atlasClick();
    void button_RelocClick();
    void button_BirthClick();
    void MapClick(const QString& message);

signals:
    // A page finished loading into the browser.
    void PageLoaded(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void FormHide();
    void SetTexts();
    void Load(const QString& page);
    void TakeFields();  // checks the coordinates, then hands them to the model
    void ShowFields();
    void UpdatePlaceButtons();
    void geo_lonlatExit(QLineEdit* edit, bool isLongitude);

    tProgramModel& model_;
    std::unique_ptr<tMapView> view_;
    QWidget* mapArea_ = nullptr;
    QComboBox *combo_GeoPlanet, *combo_GeoMidpoint, *combo_GeoAxis;
    QLabel *labelPlanet_, *labelMidpoint_, *labelAxis_, *labelLon_, *labelLat_, *clickHint_, *missing_;
    QPushButton *button_ShowACG, *button_ClearACG, *geo_button_atlas, *button_goto, *button_Reloc, *button_Birth,
        *close_;
    QLineEdit *geo_lon, *geo_lat;
};

} // namespace ortolan
