#pragma once

#include "model/CollectionCommands.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace ortolan {

class tProgramModel;

// Builds a group of chart files below the data folder; loads, saves,
// imports and exports groups.
class TGroupDialog : public QDialog {
    Q_OBJECT

public:
    // groupName: the group file the members came from, kept when the dialog
    // is opened again.
    TGroupDialog(tProgramModel& model, const QStringList& members, const QString& groupName,
                 QWidget* parent = nullptr);

    QStringList Members() const { return commands_.Group().Entries(); }
    QString GroupName() const { return commands_.GroupName(); }

private:
    void ShowFolder();
    void ShowGroup();

    tProgramModel& model_;
    mutable tGroupCommands commands_;
    QListWidget* dirs_;
    QListWidget* files_;
    QListWidget* group_;
    QLabel* folder_;      // the folder whose files are listed
    QLabel* groupFile_;   // the group file, when there is one
};

} // namespace ortolan
