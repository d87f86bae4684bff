#pragma once

#include "collections/CollectionsModel.h"

#include <QWidget>

class QLineEdit;

namespace ortolan {

class tCaptions;
class tProgramModel;

// The source of one sub-page of the search page: a folder or a group, with
// the buttons to choose either and to open the folder in the file manager.
class TSourceFrame : public QWidget {
    Q_OBJECT

public:
    TSourceFrame(tProgramModel& model, tCaptions& captions, tSearchTab tab, QWidget* parent = nullptr);

    // Shows the model's source text again (after a group was chosen).
    void Refresh();

signals:
    void GroupChosen();

private:
    void SelDirClick();
    void SelGroupsClick();

    tProgramModel& model_;
    tSearchTab tab_;
    QLineEdit* searchDir_;
};

} // namespace ortolan
