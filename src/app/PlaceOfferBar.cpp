/*
 * Shows the model's first-start place offer as one rich-text line with a link and a dismiss
 * button. Refresh rebuilds the text from tPlaceOffer and the model, and shows the bar only while
 * the model offers it. The link, the dismiss button and the captions all call Refresh afterwards.
 * Activating the link runs the place offer and emits ChartsChanged only when RunPlaceOffer returns
 * true.
 */
#include "PlaceOfferBar.h"

#include "AtlasWindows.h"
#include "model/PlaceOffer.h"
#include "model/ProgramModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace ortolan {

TPlaceOfferBar::TPlaceOfferBar(tProgramModel& model, tCaptions& captions, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("PlaceOffer"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("PlaceOfferText"));
    text_->setTextFormat(Qt::RichText);
    text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    layout->addWidget(text_, 1);
    auto* dismiss = new QToolButton(this);
    dismiss->setObjectName(QStringLiteral("PlaceOfferDismiss"));
    dismiss->setText(QStringLiteral("\u00D7"));
    dismiss->setAutoRaise(true);
    captions.Hint(dismiss, QStringLiteral("PlaceOfferDismiss.Hint"));
    layout->addWidget(dismiss);
    captions.Custom(this, [this] { Refresh(); });

    connect(text_, &QLabel::linkActivated, this, [this] {
        if (RunPlaceOffer(model_, this))
            emit ChartsChanged();
        Refresh();
    });
    connect(dismiss, &QToolButton::clicked, this, [this] {
        tPlaceOffer(model_).Dismiss();
        Refresh();
    });
    Refresh();
}

void TPlaceOfferBar::Refresh() {
    setVisible(model_.PlaceOfferVisible());
    // Both texts are HTML-escaped before they are joined, because the label renders rich text; the
    // link handler ignores the href value.
    text_->setText(tPlaceOffer(model_).Text().toHtmlEscaped() + QStringLiteral(" <a href=\"place\">") +
                   model_.Text(QStringLiteral("PlaceOfferLink")).toHtmlEscaped() + QStringLiteral("</a>"));
}

} // namespace ortolan
