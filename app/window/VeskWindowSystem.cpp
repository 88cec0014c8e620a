#include "VeskWindowSystem.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VeskSessionBus.h"

void ChooseWindowSystem(int argc, char** argv) {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // Wayland lets a background program neither read the clipboard nor place
    // its own window: X11 always (XWayland inside a Wayland session), also
    // where the session sets QT_QPA_PLATFORM=wayland for every Qt program.
    // Only a platform named on the command line is taken as the user's choice.
    for (int I = 1; I < argc; ++I)
        if (std::strcmp(argv[I], "-platform") == 0 || std::strncmp(argv[I], "-platform=", 10) == 0)
            return;
    qputenv("QT_QPA_PLATFORM", "xcb");
#else
    (void)argc;
    (void)argv;
#endif
}

TStartEnvironment ChooseStartEnvironment(int argc, char** argv) {
    ChooseSessionBus();
    ChooseWindowSystem(argc, argv);
    return TStartEnvironment();
}

namespace {
// What the window system start saw: the display asked for, and Qt's messages
// held back until it is known whether the start failed.
std::string DisplayTried;
std::string PlatformTried;
bool WaylandOnly = false;
QtMessageHandler PreviousHandler = nullptr;
struct THeldMessage {
    QtMsgType Type;
    // The context's strings are literals of Qt's; they outlive the start.
    const char *File, *Function, *Category;
    int Line;
    QString Text;
};
std::vector<THeldMessage>* HeldMessages = nullptr;

void HoldStartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    if (Type != QtFatalMsg) {
        HeldMessages->push_back(
            {Type, Context.file, Context.function, Context.category, Context.line, Text});
        return;
    }
    // Qt would abort here (no platform plugin could be started).
    std::string Tried;
    std::string Needs = "Vesker needs a graphical session (an X server, or XWayland in a "
                        "Wayland session)";
    if (PlatformTried.empty())
        Tried = "cannot start the window system";
    else if (PlatformTried != "xcb")
        Tried = "cannot start on the window system \"" + PlatformTried + "\"";
    else if (DisplayTried.empty() && WaylandOnly) {
        Tried = "this Wayland session has no XWayland (DISPLAY is not set)";
        Needs = "Vesker needs XWayland on Wayland, where a program in the background may "
                "neither read nor set the clipboard";
    } else if (DisplayTried.empty())
        Tried = "no display to open (DISPLAY is not set)";
    else
        Tried = "cannot open the display \"" + DisplayTried + "\"";
    std::fprintf(stderr, "vesker: %s: %s\n", Tried.c_str(), Needs.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}
} // namespace

TWindowSystemStart::TWindowSystemStart(const TStartEnvironment&, int argc, char** argv) {
    PlatformTried = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    const char* Display = std::getenv("DISPLAY");
    DisplayTried = Display ? Display : "";
    WaylandOnly = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    for (int I = 1; I + 1 < argc; ++I) {
        if (std::strcmp(argv[I], "-platform") == 0) PlatformTried = argv[I + 1];
        if (std::strcmp(argv[I], "-display") == 0) DisplayTried = argv[I + 1];
    }
    // "xcb:option" names the platform before the colon.
    PlatformTried = PlatformTried.substr(0, PlatformTried.find(':'));
    HeldMessages = new std::vector<THeldMessage>();
    PreviousHandler = qInstallMessageHandler(HoldStartMessage);
}

TWindowSystemStart::~TWindowSystemStart() {
    qInstallMessageHandler(PreviousHandler);
    for (const THeldMessage& M : *HeldMessages)
        qt_message_output(M.Type, QMessageLogContext(M.File, M.Line, M.Function, M.Category),
                          M.Text);
    delete HeldMessages;
    HeldMessages = nullptr;
}
