/*
 * tWidgetAtlasWindows answers the round trip's window requests by building the atlas dialog or the
 * download window on the stack with the stored model and parent. It runs the window modally and
 * reports true only for Accepted. The atlas model argument is ignored because both windows reach
 * the atlas through the program model.
 */
#include "AtlasWindows.h"

#include "AtlasDialog.h"
#include "AtlasDownloadWindow.h"
#include "model/PlaceOffer.h"

namespace ortolan {

namespace {

class tWidgetAtlasWindows final : public tAtlasWindows {
public:
    tWidgetAtlasWindows(tProgramModel& model, QWidget* parent) : model_(model), parent_(parent) {}
    bool RunDownloadWindow(tAtlasModel&) override
    {
        TAtlasDownloadWindow window(model_, parent_);
        return window.exec() == QDialog::Accepted;
    }
    bool RunAtlasDialog(tAtlasModel&) override
    {
        TAtlasDialog dialog(model_, parent_);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    tProgramModel& model_;
    QWidget* parent_;
};

} // namespace

bool RunAtlasButton(tProgramModel& model, tAtlasOpener opener, QWidget* parent, QString* mapLon, QString* mapLat)
{
    // The window object lives only for this call and is passed to the round trip by reference.
    tWidgetAtlasWindows windows(model, parent);
    return ButtonAtlasClick(model, opener, windows, mapLon, mapLat);
}

bool RunPlaceOffer(tProgramModel& model, QWidget* parent)
{
    tWidgetAtlasWindows windows(model, parent);
    return tPlaceOffer(model).SetPlace(windows);
}

// The returned object keeps a reference to model and the parent pointer, so it must not outlive
// either.
std::unique_ptr<tAtlasWindows> MakeAtlasWindows(tProgramModel& model, QWidget* parent)
{
    return std::make_unique<tWidgetAtlasWindows>(model, parent);
}

} // namespace ortolan
