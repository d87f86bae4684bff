/*
 * Edits a group of chart files with a dialog over a commands object that holds the current folder,
 * its subfolders and files, and the group with its file name. Every action calls one command, then
 * redraws the affected lists with ShowFolder or ShowGroup, since the list widgets hold only copies
 * of the commands' data. The dialog starts in the data folder with the members it was given.
 */
#include "GroupDialog.h"

#include "model/ProgramModel.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace ortolan {

TGroupDialog::TGroupDialog(tProgramModel& model, const QStringList& members, const QString& groupName,
                           QWidget* parent)
    : QDialog(parent), model_(model), commands_(model) {
    setObjectName(QStringLiteral("GroupDialog"));
    setWindowTitle(model_.Text(QStringLiteral("button_selgroup")));
    // The members are set before the lists are first shown at the end of the constructor.
    commands_.SetMembers(members, groupName);
    dirs_ = new QListWidget(this);
    dirs_->setObjectName(QStringLiteral("GroupDirs"));
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("GroupFiles"));
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    group_ = new QListWidget(this);
    group_->setObjectName(QStringLiteral("GroupList"));
    group_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // Each button takes its text from the model by key and gets a fixed object name.
    const auto button = [this](const char* name, const char* key) {
        auto* b = new QPushButton(model_.Text(QString::fromLatin1(key)), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* select = button("button_select", "button_select");
    QPushButton* deselect = button("button_deselect", "button_deselect");
    QPushButton* newGroup = button("button_new", "button_new");
    QPushButton* load = button("button_load", "button_load");
    QPushButton* save = button("button_save", "button_save");
    QPushButton* import = button("button_import", "button_import");
    QPushButton* exportButton = button("button_export", "button_export");
    QPushButton* ok = button("button_ok", "OK");
    QPushButton* cancel = button("button_cancel", "Cancel");

    // Each list says what it holds; the folder and the group file are named.
    const auto caption = [this](const char* key) { return new QLabel(model_.Text(QString::fromLatin1(key)), this); };
    folder_ = new QLabel(this);
    folder_->setObjectName(QStringLiteral("GroupFolder"));
    groupFile_ = new QLabel(this);
    groupFile_->setObjectName(QStringLiteral("GroupFileName"));
    for (QLabel* l : {folder_, groupFile_})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* grid = new QGridLayout(this);
    grid->addWidget(caption("GroupFolders"), 0, 0);
    grid->addWidget(caption("GroupFiles"), 0, 1);
    grid->addWidget(caption("GroupMembers"), 0, 3);
    grid->addWidget(dirs_, 1, 0);
    grid->addWidget(files_, 1, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(select);
    middle->addWidget(deselect);
    middle->addStretch();
    grid->addLayout(middle, 1, 2);
    grid->addWidget(group_, 1, 3);
    grid->addWidget(folder_, 2, 0, 1, 2);
    grid->addWidget(groupFile_, 2, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {newGroup, load, save, import, exportButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 4);
    resize(900, 480);

    // A clicked folder name is opened through the commands, then the folder label and both lists
    // are redrawn.
    connect(dirs_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        commands_.OpenDir(item->text());
        ShowFolder();
    });
    // The selected file names are added to the group, and the group list is redrawn.
    connect(select, &QPushButton::clicked, this, [this] {
        QStringList names;
        for (QListWidgetItem* item : files_->selectedItems())
            names << item->text();
        commands_.AddFiles(names);
        ShowGroup();
    });
    connect(deselect, &QPushButton::clicked, this, [this] {
        QStringList entries;
        for (QListWidgetItem* item : group_->selectedItems())
            entries << item->text();
        commands_.Group().Remove(entries);
        ShowGroup();
    });
    // The comma operator runs the command first, then redraws the group.
    connect(newGroup, &QPushButton::clicked, this, [this] { commands_.NewGroup(), ShowGroup(); });
    connect(load, &QPushButton::clicked, this, [this] { commands_.LoadGroup(), ShowGroup(); });
    connect(save, &QPushButton::clicked, this, [this] { commands_.SaveGroup(), ShowGroup(); });
    // Import can change both the group and the folder's files, so both are redrawn.
    connect(import, &QPushButton::clicked, this, [this] {
        commands_.Import();
        ShowGroup();
        ShowFolder();
    });
    // Export changes neither list, so nothing is redrawn.
    connect(exportButton, &QPushButton::clicked, this, [this] { commands_.Export(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The first folder shown is the data folder.
    commands_.ReadDir(model_.Dirs().DataDir);
    ShowFolder();
    ShowGroup();
}

void TGroupDialog::ShowFolder() {
    // Below the data folder the path is shown from it.
    const QString root = QDir::cleanPath(model_.Dirs().DataDir);
    const QString dir = QDir::cleanPath(commands_.CurrDir());
    // A folder below the data folder is shown from the data folder's name, e.g. root /d/data and
    // folder /d/data/sub show as data/sub; any other folder shows its full path.
    const QString shown = dir.startsWith(root) ? QDir(root).dirName() + dir.mid(root.size()) : dir;
    folder_->setText(model_.Text(QStringLiteral("GroupFolder")) + " " + QDir::toNativeSeparators(shown));
    dirs_->clear();
    dirs_->addItems(commands_.Dirs());
    files_->clear();
    files_->addItems(commands_.Files());
}

void TGroupDialog::ShowGroup() {
    group_->clear();
    group_->addItems(commands_.Group().Entries());
    const QString name = commands_.GroupName();
    // With no group file name the label is blank; otherwise only the file name is shown, without
    // its folder.
    groupFile_->setText(name.isEmpty() ? QString()
                                       : model_.Text(QStringLiteral("Group")) + " " + QFileInfo(name).fileName());
}

} // namespace ortolan
