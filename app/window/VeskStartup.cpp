#include "VeskStartup.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "VeskDesktopOneCopy.h"
#include "VeskOneCopy.h"
#include "VeskSettings.h"
#include "VeskStartAtLogin.h"
#include "VeskU.h"
#include "VeskWidgets.h"

TStartOptions ReadStartOptions(int argc, char** argv) {
    TStartOptions Options;
    for (int I = 1; I < argc; ++I) {
        if (std::strcmp(argv[I], "--version") == 0) Options.Version = true;
        if (std::strcmp(argv[I], TrayArgument) == 0) Options.Tray = true;
    }
    return Options;
}

bool HandOverToRunningCopy(bool Tray, std::function<void()> ShowWindow, int& Status) {
    const std::string Settings = SettingsPathFor(ProgramPath());
    std::string Why;
    switch (ClaimOneCopy(OneCopyName(Settings, OneCopyUser()), !Tray, std::move(ShowWindow), Why)) {
    case TCopyClaim::First: return false;
    case TCopyClaim::HandedOver: Status = 0; return true;
    case TCopyClaim::Ended: Status = 0; return true;
    case TCopyClaim::Unguarded:
        // Rare (no private runtime folder): better two copies than none.
        std::fprintf(stderr, "vesker: cannot make sure that only one copy runs: %s\n", Why.c_str());
        return false;
    case TCopyClaim::TookOver:
        // Stopped, or a process that kept what it inherited from a copy:
        // better a copy that answers than none.
        std::fprintf(stderr,
                     "vesker: Vesker seems to be running with the settings file %s, but it does "
                     "not answer (%s); this copy runs in its place\n",
                     Settings.c_str(), Why.c_str());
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
