#include "TextWindows.h"

#include "model/ProgramModel.h"

#include "core/ProgramVersion.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ortolan {

void ShowTutorial(tProgramModel& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(model.Text(QStringLiteral("Tutorial")));
    dialog.resize(820, 680);
    auto* layout = new QVBoxLayout(&dialog);
    auto* browser = new QTextBrowser(&dialog);
    browser->setOpenExternalLinks(true);
    // StartUrl is taken as percent-encoded text: it is decoded first and the result is used as a
    // local file path.
    browser->setSource(QUrl::fromLocalFile(QUrl::fromPercentEncoding(model.StartUrl().toUtf8())));
    layout->addWidget(browser);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The Close button belongs to the rejected role, so rejected is the signal that closes the
    // dialog.
    box->button(QDialogButtonBox::Close)->setText(model.Text(QStringLiteral("gClose")));  // Qt's own caption is English
    layout->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.exec();
}

void ShowAbout(tProgramModel& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(model.Text(QStringLiteral("About")));
    auto* layout = new QVBoxLayout(&dialog);
    // The program name and architecture are HTML-escaped before going into rich text, while the
    // Credits text is appended as is and may carry its own markup.
    auto* build = new QLabel(QStringLiteral("<b>%1</b> | %2<br>")
                                     .arg(ProgramNameAndVersion().toHtmlEscaped(), QSysInfo::buildCpuArchitecture().toHtmlEscaped()) +
                                 model.Text(QStringLiteral("Credits")),
                             &dialog);
    build->setObjectName(QStringLiteral("tBuild"));
    auto* copy = new QLabel(model.Text(QStringLiteral("Copy1")) + "<br><br>" + model.Text(QStringLiteral("Copy2")), &dialog);
    copy->setWordWrap(true);
    copy->setOpenExternalLinks(true);
    auto* atlasCredit = new QLabel(model.Text(QStringLiteral("AtlasCredit")), &dialog);
    atlasCredit->setObjectName(QStringLiteral("lAtlasCredit"));
    atlasCredit->setWordWrap(true);
    auto* mapCredit = new QLabel(model.Text(QStringLiteral("MapCredit")), &dialog);
    mapCredit->setObjectName(QStringLiteral("lMapCredit"));
    mapCredit->setWordWrap(true);
    layout->addWidget(build);
    layout->addWidget(copy);
    layout->addWidget(atlasCredit);
    layout->addWidget(mapCredit);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    box->button(QDialogButtonBox::Ok)->setText(model.Text(QStringLiteral("gOK")));
    layout->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    dialog.exec();
}

} // namespace ortolan
