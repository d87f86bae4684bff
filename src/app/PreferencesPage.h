#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The preferences page: default place, house system, weights, language,
// zodiac, colours, Lilith, rulership, orbs, minor bodies, update check, and
// the buttons that save and restore the preferences file.
class TPreferencesPage : public QWidget {
    Q_OBJECT

public:
    TPreferencesPage(tProgramModel& model, tCaptions& captions, QWidget* parent = nullptr);
    ~TPreferencesPage() override;
    // Shows the model's preferences.
    void Refresh();

signals:
    // Preferences that change the charts were applied.
    void PreferencesApplied();
    void EditShortcuts();

private:
    void Take();
    void UpdateWeightSum();
    QWidget* BuildPointsGroup(QWidget* content);

    tProgramModel& model_;
    tCaptions& captions_;
    QLineEdit *lon_, *lat_, *place_, *country_;
    QComboBox *houses_, *language_, *listTimes_;
    QList<QLineEdit*> weights_;
    QLabel* weightSum_;
    QList<QButtonGroup*> choices_;  // zodiac, colour, Lilith, rulership
    QList<QLineEdit*> orbs_;        // "2, 4", "8", "3", "6", "5, 7, 9"
    QList<QCheckBox*> minors_;      // Pholus, Ne/As, Ceres, Quaoar, Lilith, Sedna
    QCheckBox* updates_;
    QList<QCheckBox*> pointSwitches_;  // stars, lots, parallels, antiscia
    QLineEdit *pointsOrb_, *starFilter_;
    QListWidget* stars_;
    bool refreshing_ = false;
};

} // namespace ortolan
