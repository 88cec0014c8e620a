// Vesker: the program entry. Sets up the application, creates the one window
// from its stored layout and runs the message loop; destroying the window at
// the end saves the settings.

#include <QApplication>
#include <QIcon>
#include <cstdlib>

#include "VeskDesktop.h"
#include "VeskU.h"

namespace {
// Only for a Qt-forced exit (the X server went away): the settings still get saved.
TForm1* LiveForm = nullptr;
void SaveAtExit() {
    if (LiveForm) LiveForm->SaveOnAbnormalEnd();
}
} // namespace

int main(int argc, char** argv) {
    ChooseWindowSystem(argc, argv);
    QApplication Application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesker"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vesker"));
    QApplication::setDesktopFileName(QStringLiteral("vesker"));
    // The window lives in the tray: closing a message box while it is hidden
    // must not end the program. It ends only through Terminate.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vesker.png")));
    InstallFontStandIns();

    // Signals first: a SIGTERM while the window is created still ends cleanly.
    InstallEndSignals(&Application, [] { QCoreApplication::quit(); });

    auto* Form1 = new TForm1();
    QObject::connect(Form1, &TForm1::Terminate, &Application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    LiveForm = Form1;
    std::atexit(SaveAtExit);
    // Windows ends the process soon after telling it the session ends.
    InstallSessionEnd(SaveAtExit);
    // Started minimised (a shortcut set to run minimised): straight to the tray.
    if (StartsMinimised())
        Form1->showMinimized();
    else
        Form1->show();

    const int Result = QApplication::exec();
    LiveForm = nullptr;
    delete Form1; // FormDestroy saves the settings
    return Result;
}
