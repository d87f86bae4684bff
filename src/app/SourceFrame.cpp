/*
 * Implements the source row of one search sub-page: a line edit with a folder or group reference,
 * buttons to browse for a folder or a group, and a button to open the folder in the system file
 * manager. The text lives in the collections model for tab_; user typing writes straight into it,
 * and Refresh copies it back into the line edit. Choosing a group goes through TGroupDialog and is
 * announced with GroupChosen.
 */
#include "SourceFrame.h"

#include "Captions.h"
#include "GroupDialog.h"
#include "model/ProgramModel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace ortolan {

TSourceFrame::TSourceFrame(tProgramModel& model, tCaptions& captions, tSearchTab tab, QWidget* parent)
    : QWidget(parent), model_(model), tab_(tab) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(this);
    captions.Text(label, QStringLiteral("label_dirorgroup"));
    searchDir_ = new QLineEdit(this);
    searchDir_->setObjectName(QStringLiteral("SearchDir"));
    auto* selDir = new QPushButton(this);
    selDir->setObjectName(QStringLiteral("SelDir"));
    captions.Text(selDir, QStringLiteral("button_seldir"));
    auto* selGroup = new QPushButton(this);
    selGroup->setObjectName(QStringLiteral("SelGroup"));
    captions.Text(selGroup, QStringLiteral("button_selgroup"));
    auto* explorer = new QPushButton(this);
    explorer->setObjectName(QStringLiteral("StartExplorer"));
    captions.Text(explorer, QStringLiteral("Explorer"));
    captions.Hint(explorer, QStringLiteral("Explorer.Hint"));
    layout->addWidget(label);
    layout->addWidget(searchDir_, 1);
    layout->addWidget(selDir);
    layout->addWidget(selGroup);
    layout->addWidget(explorer);
    // Refresh here shows the stored source before any user signal is connected.
    Refresh();

    // textEdited fires only for user typing, not for setText, so Refresh does not write the text
    // back into the model.
    connect(searchDir_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.Collections().SetSearchDir(tab_, text); });
    connect(selDir, &QPushButton::clicked, this, &TSourceFrame::SelDirClick);
    connect(selGroup, &QPushButton::clicked, this, &TSourceFrame::SelGroupsClick);
    connect(explorer, &QPushButton::clicked, this, [this] {
        // Without a registered file manager nothing would open: say so, with
        // the folder, so that it can be opened by hand.
        const QString folder = model_.Collections().ExplorerFolder(tab_);
        // openUrl returns false when nothing could open the folder; the error then shows the
        // folder with the platform's separators.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            model_.Dialogs().ShowError(model_.Text(QStringLiteral("ExplorerFailed")) + "\n" +
                                       QDir::toNativeSeparators(folder));
    });
}

void TSourceFrame::Refresh() { searchDir_->setText(model_.Collections().Frame(tab_).searchDir); }

void TSourceFrame::SelDirClick() {
    tCollectionsModel& c = model_.Collections();
    // When the line holds a group reference rather than a path, browsing starts from the data
    // folder instead.
    const QString start = c.IsGroupReference(searchDir_->text()) ? c.DataDir() : searchDir_->text();
    const QString dir = QFileDialog::getExistingDirectory(this, model_.Text(QStringLiteral("button_seldir")), start);
    // An empty result means the user cancelled the folder dialog, so the stored source stays as it
    // was.
    if (dir.isEmpty())
        return;
    // The stored folder always ends with a slash, e.g. "/home/me/charts" is stored as
    // "/home/me/charts/".
    c.SetSearchDir(tab_, dir.endsWith(QLatin1Char('/')) ? dir : dir + "/");
    Refresh();
}

void TSourceFrame::SelGroupsClick() {
    // The dialog starts with the tab's current group and group file; nothing changes unless it is
    // accepted.
    TGroupDialog dialog(model_, model_.Collections().Frame(tab_).group, model_.Collections().Frame(tab_).groupFile,
                        this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    model_.Collections().ApplyGroupChoice(tab_, dialog.Members(), dialog.GroupName());
    Refresh();
    emit GroupChosen();
}

} // namespace ortolan
