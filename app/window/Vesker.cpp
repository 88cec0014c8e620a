// Vesker: the program entry. Sets up the application, creates the one window
// from its stored layout and runs the message loop; destroying the window at
// the end saves the settings.

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <utility>

#include "VeskAbout.h"
#include "VeskClipboardReader.h"
#include "VeskClipboardWatch.h"
#include "VeskDesktopOneCopy.h"
#include "VeskEnding.h"
#include "VeskFonts.h"
#include "VeskLaunch.h"
#include "VeskPictures.h"
#include "VeskSessionBus.h"
#include "VeskStartup.h"
#include "VeskU.h"
#include "VeskWarmUp.h"
#include "VeskWidgets.h"
#include "VeskWindowSystem.h"

namespace {
// Only for a Qt-forced exit (the X server went away): the settings still get saved.
TForm1* LiveForm = nullptr;
void SaveAtExit() {
    if (!LiveForm) return;
    WatchTheEnd(); // the rest of the exit may wait on the display that went
    LiveForm->SaveOnAbnormalEnd();
}
// An end signal came. It ends every loop, a message box's too, and one that
// comes before the message loop runs (a start-up error box) keeps it from
// running at all.
bool EndSignalled = false;
} // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // Over a file size limit a write fails, and the save is refused with its
    // reason, instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const TStartOptions Options = ReadStartOptions(argc, argv);
    if (Options.Version) { // needs no window system
        PrintOut(AboutText());
        return 0;
    }
    if (Options.Help) {
        PrintOut(UsageText());
        return 0;
    }
    // Before any thread starts: D-Bus is told where the desktop has no bus,
    // and the window system is chosen.
    const TStartEnvironment Environment = ChooseStartEnvironment(argc, argv);
    // While the window system starts, the font configuration is read beside
    // it, for the stand-in faces, and the clipboard reader is opened, for the
    // window.
    TWarmUp<void> Fonts = ReadFontsAhead(Environment);
    TWarmUp<TReaderAhead> ClipboardReader = OpenClipboardReaderAhead(Environment);
    std::optional<TWindowSystemStart> Start(std::in_place, Environment, argc, argv);
    QApplication Application(argc, argv);
    Start.reset();
    // Qt has taken its own options out of argv: what is left must be ours.
    if (const char* Unknown = UnknownArgument(argc, argv)) {
        PrintError(std::string("vesker: unknown option or argument: ") + Unknown +
                   "\nTry 'vesker --help' for the options.\n");
        return BadArgumentsStatus;
    }
    // While the window's controls are created: the session bus's connection
    // (kept to the end) and the window's pictures, for the window.
    const TWarmUp<void> Bus = ConnectSessionBusAhead(Application);
    const TPictureWarmUp Pictures(Application);
    // No display name: Qt would append it to the title of every window whose
    // title does not end with it (taskbars and Alt+Tab show the titles).
    QApplication::setApplicationName(QStringLiteral("Vesker"));
    // The installed desktop entry's name (without ".desktop"); its
    // StartupWMClass is the window class, the application name above.
    QApplication::setDesktopFileName(QStringLiteral(VESKER_DESKTOP_ID));
    // The window lives in the tray: closing a message box while it is hidden
    // must not end the program. It ends only through Terminate.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontStandIns(std::move(Fonts));

    // Signals first: a SIGTERM while the window is created still ends cleanly.
    // exit() rather than quit(): quit() does nothing outside the message loop
    // (a box at start-up or at the end), and would ask the window to close.
    InstallEndSignals(&Application, [] {
        EndSignalled = true;
        QCoreApplication::exit(0);
    });

    // Another copy with the same settings file shows its window instead.
    TForm1* Shown = nullptr;
    int Status = 0;
    if (HandOverToRunningCopy(
            Options,
            [&Shown] {
                if (Shown) Shown->ShowMaximize1Click();
            },
            Status))
        return Status;

    auto* Form1 =
        new TForm1(std::nullopt, nullptr, {Pictures.Pictures, std::move(ClipboardReader)});
    Shown = Form1;
    QObject::connect(Form1, &TForm1::Terminate, &Application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    LiveForm = Form1;
    std::atexit(SaveAtExit);
    // Windows ends the process soon after telling it the session ends.
    InstallSessionEnd(SaveAtExit);
    // Started minimised (a shortcut set to run minimised), or to run in the
    // tray (at login): straight to the tray, where there is one.
    if (Options.Tray)
        StartInTray(Form1);
    else if (StartsMinimised())
        Form1->showMinimized();
    else
        Form1->show();

    int Result = EndSignalled ? 0 : QApplication::exec();
    // A later start now waits for this copy's end instead of handing over.
    CloseOneCopy();
    LiveForm = nullptr;
    Shown = nullptr;
    // Ended by a signal or by the session, nobody may be at the screen: a
    // failed save is told on standard error. An end the user chose shows it
    // in a box, which an end signal still closes.
    if (!Form1->UserChoseEnd() && !Form1->SaveOnAbnormalEnd() && Result == 0) Result = 1;
    delete Form1; // FormDestroy saves the settings, unless saved just above
    // A clipboard manager keeps the words on the clipboard, if it answers soon.
    HandClipboardToManager(300);
    return Result;
}
