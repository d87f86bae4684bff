#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace ortolan {

class tProgramModel;

// The atlas download window: the installed countries (one is chosen for the
// atlas dialog) and the countries the update server offers (downloaded and
// unpacked into the atlas folder). The offered list loads while the window
// shows; only one such window is open at a time.
class TAtlasDownloadWindow : public QDialog {
    Q_OBJECT
public:
    TAtlasDownloadWindow(tProgramModel& model, QWidget* parent = nullptr);
    int exec() override;

private:
    void FillLists();
    void SelectInstalled();
    void SelectAvailable();
    void DownloadFinished(const QString& errorKey);
    void IndexLoaded(const QString& errorKey);

    tProgramModel& model_;
    QListWidget *lbInstalled, *lbAvailable;
    QPushButton *button_selectinstalled, *button_selectavailable;
    QLabel* LabelWait;
    QLabel* loading_;  // shown while the offered countries are fetched
    QLabel* noServer_;  // says that no update server is set, and where to set one
};

} // namespace ortolan
