#include "VeskStartup.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VeskDesktopOneCopy.h"
#include "VeskLaunch.h"
#include "VeskOneCopy.h"
#include "VeskSettings.h"
#include "VeskStartAtLogin.h"
#include "VeskU.h"
#include "VeskWidgets.h"

namespace {
constexpr const char* VersionArgument = "--version";
constexpr const char* HelpArgument = "--help";
} // namespace

TStartOptions ReadStartOptions(int argc, char** argv) {
    TStartOptions Options;
    for (int I = 1; I < argc; ++I) {
        if (std::strcmp(argv[I], VersionArgument) == 0) Options.Version = true;
        if (std::strcmp(argv[I], HelpArgument) == 0 || std::strcmp(argv[I], "-h") == 0)
            Options.Help = true;
        if (std::strcmp(argv[I], TrayArgument) == 0) Options.Tray = true;
    }
#ifndef _WIN32
    // As Qt's X11 platform chooses it.
    if (const char* Display = std::getenv("DISPLAY")) Options.Display = Display;
    for (int I = 1; I + 1 < argc; ++I)
        if (std::strcmp(argv[I], "-display") == 0 || std::strcmp(argv[I], "--display") == 0)
            Options.Display = argv[I + 1];
#endif
    return Options;
}

std::string UsageText() {
    return "Usage: vesker [--tray]\n"
           "       vesker --version | --help\n"
           "Spells amounts copied to the clipboard in words, in Indonesian or English,\n"
           "from a small window and the notification area.\n"
           "\n"
           "  --tray     start hidden in the notification area, as at login\n"
           "  --version  print the version, the licence and where the source is\n"
           "  --help     print this help\n"
           "\n"
           "Qt's own options (such as -platform or -display) are taken too.\n";
}

const char* UnknownArgument(int argc, char** argv) {
    for (int I = 1; I < argc; ++I)
        if (std::strcmp(argv[I], TrayArgument) != 0) return argv[I];
    return nullptr;
}

bool HandOverToRunningCopy(const TStartOptions& Options, std::function<void()> ShowWindow,
                           int& Status) {
    const bool Tray = Options.Tray;
    const std::string Settings = SettingsPathFor(ProgramPath());
    std::string Why;
    TellLaterStartsTheDisplay(Options.Display);
    switch (ClaimOneCopy(OneCopyName(Settings, OneCopyUser()), !Tray, std::move(ShowWindow), Why)) {
    case TCopyClaim::First: return false;
    case TCopyClaim::HandedOver: {
        // Nobody at this display would see anything happen.
        const std::string There = RunningCopyDisplay();
        if (!There.empty() && !Options.Display.empty() && There != Options.Display)
            PrintError("vesker: Vesker already runs on display " + There +
                       " with the settings file " + Settings +
                       (Tray ? "" : "; its window is shown there") + "\n");
        Status = 0;
        return true;
    }
    case TCopyClaim::Ended: Status = 0; return true;
    case TCopyClaim::Unguarded:
        // Rare (no private runtime folder): better two copies than none.
        PrintError("vesker: cannot make sure that only one copy runs: " + Why + "\n");
        return false;
    case TCopyClaim::TookOver:
        // Stopped, or a process that kept what it inherited from a copy:
        // better a copy that answers than none.
        PrintError("vesker: Vesker seems to be running with the settings file " + Settings +
                   ", but it does not answer (" + Why + "); this copy runs in its place\n");
        return false;
    }
    return false;
}

void StartInTray(TForm1* Form) {
    // Hidden, never mapped: a window mapped iconic and then hidden comes back
    // iconic from the tray on some window managers (xfwm4 keeps it unmapped
    // for good). Its window exists from the start, withdrawn, so that opening
    // it from the tray only maps it.
    Form->winId();
    auto* Wait = new QTimer(Form);
    Wait->setInterval(250);
    QElapsedTimer Since;
    Since.start();
    QObject::connect(Wait, &QTimer::timeout, Form, [Form, Wait, Since] {
        // Shown meanwhile (a later start asked), or the icon docked: it stays
        // where it is.
        if (Form->isVisible() || Form->TrayAvailable()) {
            Wait->deleteLater();
        } else if (Since.hasExpired(TrayWaitMs)) {
            Wait->deleteLater();
            Form->showMinimized();
        }
    });
    Wait->start();
}
