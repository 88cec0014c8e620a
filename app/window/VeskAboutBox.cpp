#include "VeskAboutBox.h"

#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include "VeskAbout.h"

void ShowAboutBox(QWidget* Parent, const QIcon& Icon) {
    static QPointer<QMessageBox> Open;
    if (!Open) {
        Open = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("About Vesker"),
                               QString::fromLatin1(AboutText().c_str()), QMessageBox::Ok, Parent);
        Open->setObjectName(QStringLiteral("AboutBox"));
        Open->setTextFormat(Qt::PlainText);
        Open->setIconPixmap(Icon.pixmap(32, 32));
        Open->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Open->setAttribute(Qt::WA_DeleteOnClose);
        Open->setModal(false);
    }
    Open->show();
    Open->raise();
    Open->activateWindow();
}
