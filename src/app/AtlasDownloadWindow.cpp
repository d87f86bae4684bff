/*
 * A modal window with two lists: the countries installed and the countries the download model
 * offers. exec lets only one window open at a time and raises the existing one instead. It starts
 * the index fetch, fills both lists and shows notes about a missing country or server. The
 * download model's IndexLoaded and DownloadFinished signals refill the lists when they arrive.
 * Choosing an installed country stores its row as the atlas dialog's countryIndex and accepts.
 * Choosing an offered one asks for confirmation and shows the wait label until the download ends.
 */
#include "AtlasDownloadWindow.h"

#include "model/ProgramModel.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace ortolan {

TAtlasDownloadWindow::TAtlasDownloadWindow(tProgramModel& model, QWidget* parent) : QDialog(parent), model_(model)
{
    setObjectName(QStringLiteral("AtlasDownload"));
    setWindowTitle(model_.Text(QStringLiteral("LoadAtlas")));
    auto* grid = new QGridLayout(this);
    auto* labelInstalled = new QLabel(model_.Text(QStringLiteral("laInstalled")), this);
    labelInstalled->setObjectName(QStringLiteral("LabelInstalled"));
    auto* labelAvailable = new QLabel(model_.Text(QStringLiteral("laAvailable")), this);
    labelAvailable->setObjectName(QStringLiteral("LabelAvailable"));
    lbInstalled = new QListWidget(this);
    lbInstalled->setObjectName(QStringLiteral("lbInstalled"));
    lbAvailable = new QListWidget(this);
    lbAvailable->setObjectName(QStringLiteral("lbAvailable"));
    button_selectinstalled = new QPushButton(model_.Text(QStringLiteral("lab_installed")), this);
    button_selectinstalled->setObjectName(QStringLiteral("button_selectinstalled"));
    button_selectavailable = new QPushButton(model_.Text(QStringLiteral("lab_available")), this);
    button_selectavailable->setObjectName(QStringLiteral("button_selectavailable"));
    LabelWait = new QLabel(model_.Text(QStringLiteral("laWait")), this);
    LabelWait->setObjectName(QStringLiteral("LabelWait"));
    grid->addWidget(labelInstalled, 0, 0);
    grid->addWidget(labelAvailable, 0, 1);
    grid->addWidget(lbInstalled, 1, 0);
    grid->addWidget(lbAvailable, 1, 1);
    grid->addWidget(button_selectinstalled, 2, 0);
    grid->addWidget(button_selectavailable, 2, 1);
    // The wait label spans both columns, under the two selection buttons.
    grid->addWidget(LabelWait, 3, 0, 1, 2);
    noServer_ = new QLabel(this);
    noServer_->setObjectName(QStringLiteral("LabelNoServer"));
    noServer_->setWordWrap(true);
    noServer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(noServer_, 4, 0, 1, 2);
    loading_ = new QLabel(model_.Text(QStringLiteral("laIndexLoading")), this);
    loading_->setObjectName(QStringLiteral("LabelIndexLoading"));
    // The loading note sits in row 6, below the close button in row 5.
    grid->addWidget(loading_, 6, 0, 1, 2);
    auto* close = new QPushButton(model_.Text(QStringLiteral("gClose")), this);
    close->setObjectName(QStringLiteral("button_close"));
    grid->addWidget(close, 5, 1, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(button_selectinstalled, &QPushButton::clicked, this, &TAtlasDownloadWindow::SelectInstalled);
    connect(button_selectavailable, &QPushButton::clicked, this, &TAtlasDownloadWindow::SelectAvailable);
    // These signals reach the window as long as it exists; Qt drops the connections when it is
    // destroyed.
    connect(&model_.Atlas().Download(), &tAtlasDownloadModel::DownloadFinished, this,
            &TAtlasDownloadWindow::DownloadFinished);
    connect(&model_.Atlas().Download(), &tAtlasDownloadModel::IndexLoaded, this, &TAtlasDownloadWindow::IndexLoaded);
    // The program's end closes the window, whatever it waits for.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QDialog::reject);
}

namespace {

// The download window open now: a second Atlas click brings it up instead
// of opening another one over it.
QPointer<TAtlasDownloadWindow> openWindow;

} // namespace

int TAtlasDownloadWindow::exec()
{
    // The guarded pointer becomes null when the open window is destroyed, so a closed window never
    // blocks a new one. A repeated exec on the same window passes.
    if (openWindow && openWindow != this) {
        openWindow->raise();
        openWindow->activateWindow();
        // The second request ends as Rejected, so RunDownloadWindow reports false for it.
        return QDialog::Rejected;
    }
    openWindow = this;
    // Each opening starts without the wait state, even if an earlier run ended during a download.
    LabelWait->hide();
    button_selectinstalled->show();
    button_selectavailable->show();
    // The list of offered countries arrives later (IndexLoaded): the window
    // shows at once, and closing it ends the wait.
    const QString error = model_.Atlas().Download().StartIndexFetch();
    // The loading note shows only if the fetch is still running when StartIndexFetch returns.
    loading_->setVisible(model_.Atlas().Download().LoadingIndex());
    FillLists();
    // Without a server the window says so itself, and offers nothing to download.
    const bool noServer = error == QLatin1String("laNoServer");
    // Opened for a country that is not installed: it says which.
    const tAtlasDialogModel& asked = model_.Atlas().Dialog();
    // countryIndex 0 or more gives no note. -1 with an empty missingCountry gives laNoCountry. -1
    // with a name gives laNotInstalled with that name filled in.
    const QString missing = asked.countryIndex >= 0 ? QString()
                            : asked.missingCountry.isEmpty()
                                ? model_.Text(QStringLiteral("laNoCountry"))
                                : model_.Text(QStringLiteral("laNotInstalled")).arg(asked.missingCountry);
    QStringList notes;
    if (!missing.isEmpty())
        notes << missing;
    if (noServer)
        notes << model_.Text(error).arg(model_.PreferencesPath());
    noServer_->setVisible(!notes.isEmpty());
    // Two notes are separated by a blank line, and the label stays hidden when there are none.
    noServer_->setText(notes.join(QStringLiteral("\n\n")));
    // Without a server only the offered side is disabled; installed countries can still be chosen.
    lbAvailable->setEnabled(!noServer);
    button_selectavailable->setEnabled(!noServer);
    const int result = QDialog::exec();
    // FormHide runs however the window closed. Clearing openWindow lets the next exec open
    // normally.
    model_.Atlas().Download().FormHide();
    openWindow = nullptr;
    return result;
}

void TAtlasDownloadWindow::IndexLoaded(const QString& errorKey)
{
    // The loading note goes away whether or not the fetch failed, and the lists are refilled in
    // both cases.
    loading_->hide();
    FillLists();
    if (!errorKey.isEmpty())
        model_.Dialogs().ShowError(model_.Text(errorKey));
}

void TAtlasDownloadWindow::FillLists()
{
    // Both lists are cleared first, so repeated calls never add entries twice.
    lbAvailable->clear();
    lbAvailable->addItems(model_.Atlas().Download().Available().longNames);
    lbInstalled->clear();
    lbInstalled->addItems(model_.Atlas().CountryListLong());
}

void TAtlasDownloadWindow::SelectInstalled()
{
    int chosen = -1;
    // chosen is an out-value that this window does not read. A nonempty result is a language key
    // for an info message.
    const QString error = model_.Atlas().Download().SelectInstalled(lbInstalled->currentRow(), chosen);
    if (!error.isEmpty()) {
        model_.Dialogs().ShowInfo(model_.Text(error));
        return;
    }
    // The installed list of the window is the main window's country list.
    model_.Atlas().Dialog().countryIndex = lbInstalled->currentRow();
    accept();
}

void TAtlasDownloadWindow::SelectAvailable()
{
    QString name;
    QString code;
    tAtlasDownloadModel& download = model_.Atlas().Download();
    if (!download.DescribeAvailable(lbAvailable->currentRow(), name, code)) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("laChoose")));
        return;
    }
    // The question is the first text, a space, the name, the code in brackets, then the second
    // text.
    const QString question = model_.Text(QStringLiteral("laLoadCountryNow1")) + QLatin1Char(' ') + name + " (" + code
                             + ") " + model_.Text(QStringLiteral("laLoadCountryNow2"));
    if (model_.Dialogs().Confirm(question, QString(), false) != tDialogs::Yes)
        return;
    // Both selection buttons hide while the wait label shows, so neither can be clicked until
    // DownloadFinished brings them back.
    button_selectinstalled->hide();
    button_selectavailable->hide();
    LabelWait->show();
    const QString error = download.SelectAvailable(lbAvailable->currentRow());
    // An error at the start goes through DownloadFinished, which restores the buttons and shows
    // the error, just as a finish signalled later would.
    if (!error.isEmpty())
        DownloadFinished(error);
}

void TAtlasDownloadWindow::DownloadFinished(const QString& errorKey)
{
    LabelWait->hide();
    button_selectinstalled->show();
    button_selectavailable->show();
    if (!errorKey.isEmpty())
        model_.Dialogs().ShowError(model_.Text(errorKey));
    // Refilling after a download lists a newly installed country in the installed list.
    FillLists();
}

} // namespace ortolan
