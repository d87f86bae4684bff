#pragma once

#include "model/CollectionCommands.h"

#include <QDialog>

class QListWidget;

namespace ortolan {

class tProgramModel;

// Builds a group of chart files below the data folder; loads, saves,
// imports and exports groups.
class TGroupDialog : public QDialog {
    Q_OBJECT

public:
    TGroupDialog(tProgramModel& model, const QStringList& members, QWidget* parent = nullptr);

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
};

} // namespace ortolan
