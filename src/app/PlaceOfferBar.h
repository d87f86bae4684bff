#pragma once

#include "Captions.h"

#include <QWidget>

class QLabel;

namespace ortolan {

class tProgramModel;

// The line above the charts on a first start: "Charts for now use 0°00 W /
// 0°00 S. Set your place…" with a link that opens the atlas and a button
// that dismisses it for good. Hidden while the model does not offer it.
class TPlaceOfferBar : public QWidget {
    Q_OBJECT
public:
    TPlaceOfferBar(tProgramModel& model, tCaptions& captions, QWidget* parent = nullptr);
    void Refresh();

signals:
    // The default place was set: the charts were computed anew.
    void ChartsChanged();

private:
    tProgramModel& model_;
    QLabel* text_ = nullptr;
};

} // namespace ortolan
