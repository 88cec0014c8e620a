#include "VeskAboutBox.h"

#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include "VeskAbout.h"
#include "VeskCentred.h"
#include "VeskTextBytes.h"
#include "VeskWidgets.h"

namespace {
// The window's About text as the box shows it: its lines as they are, the
// address a link that opens in the browser.
QString AboutBoxText() {
    const QString Address = FromBytes(VeskerHomepage()).toHtmlEscaped();
    QString Text = FromBytes(AboutText(TAboutOf::Window)).toHtmlEscaped();
    Text.replace(Address, QStringLiteral("<a href=\"%1\">%1</a>").arg(Address));
    Text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return Text;
}
} // namespace

void ShowAboutBox(QWidget* Parent, const QIcon& Icon) {
    static QPointer<QMessageBox> Open;
    if (!Open) {
        Open = new TCentred<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("About Vesker"),
                                         AboutBoxText(), QMessageBox::Ok, Parent);
        Open->setObjectName(QStringLiteral("AboutBox"));
        Open->setTextFormat(Qt::RichText);
        Open->setIconPixmap(Icon.pixmap(32, 32));
        Open->setTextInteractionFlags(Qt::TextBrowserInteraction);
        Open->setAttribute(Qt::WA_DeleteOnClose);
        Open->setModal(false);
    }
    Open->show();
    Open->raise();
    Open->activateWindow();
}
