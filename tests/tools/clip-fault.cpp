// clip-fault: clipboard owners that misbehave, and a probe of a window's
// responsiveness, for the tests on a real X server.
//
//   clip-fault stall
//       takes the CLIPBOARD selection and never answers a request for it
//   clip-fault exit-on-read TEXT
//       offers TEXT; answers the question for the formats, then exits without
//       answering when the text itself is asked for
//   clip-fault flood HZ SECONDS LAST
//       changes the content HZ times a second for SECONDS (numbers, words,
//       texts longer than 19 characters, empty texts), then offers LAST
//   clip-fault retake TEXT SECONDS [OTHER DELAY]
//       offers TEXT and takes the selection again every millisecond for
//       SECONDS, each time at the server's current time, so that a copy made
//       with an earlier time stamp does not take; with OTHER and DELAY, the
//       text offered turns from TEXT to OTHER and back every 100 ms, and each
//       request is answered DELAY milliseconds late (so that the selection is
//       taken again during every read). Prints "lost N" at the end, the times
//       another program did take it
//   clip-fault targets N TEXT
//       offers TEXT among N formats, the text formats last (a reader that
//       looks at every offered format is held up for many seconds)
//   clip-fault pieces TEXT N
//       offers TEXT and sends it in pieces of N bytes (the incremental
//       transfer, INCR, that owners use for large texts), whatever its size
//   clip-fault manager answer|silent
//       a clipboard manager: holds CLIPBOARD_MANAGER; asked to keep the
//       clipboard (SAVE_TARGETS), "answer" reads its text, answers, prints
//       "saved TEXT", and once the clipboard has no owner offers that text
//       (printing "owner"); "silent" never answers
//   clip-fault owner-changes N SECONDS
//       watches the CLIPBOARD selection's owner (XFixes) and prints the time
//       each of the next N changes arrives, in milliseconds, one a line
//       ("change MS"), or "timeout" after SECONDS
//   clip-fault ping WINDOW SECONDS
//       sends _NET_WM_PING to WINDOW, one at a time, for SECONDS and prints
//       how long the answers took: "pings N longest_ms M stalls K" (a stall is
//       an answer that took a second or more)
//
// The owners print "owner" on stdout once they hold the selection, log each
// request they receive on stderr ("request TARGETS"), and end when another
// program takes the selection (flood: only once LAST is offered), on SIGTERM,
// or after two minutes.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <poll.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

Display* Dpy = nullptr;
Window Win = 0;
Atom Clipboard, Targets, Utf8String, TextAtom;

[[noreturn]] void Usage() {
    std::fprintf(
        stderr,
        "usage: clip-fault stall | exit-on-read TEXT | pieces TEXT N | flood HZ SECONDS LAST | "
        "retake TEXT SECONDS [OTHER DELAY] | targets N TEXT | manager answer|silent | "
        "owner-changes N SECONDS | ping WINDOW SECONDS\n");
    std::exit(2);
}

void Open() {
    Dpy = XOpenDisplay(nullptr);
    if (!Dpy) {
        std::fprintf(stderr, "clip-fault: cannot open the display\n");
        std::exit(1);
    }
    Clipboard = XInternAtom(Dpy, "CLIPBOARD", False);
    Targets = XInternAtom(Dpy, "TARGETS", False);
    Utf8String = XInternAtom(Dpy, "UTF8_STRING", False);
    TextAtom = XInternAtom(Dpy, "TEXT", False);
    Win = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 1, 1, 0, 0, 0);
}

void TakeSelection() {
    XSetSelectionOwner(Dpy, Clipboard, Win, CurrentTime);
    XFlush(Dpy);
}

bool Owning() {
    return XGetSelectionOwner(Dpy, Clipboard) == Win;
}

std::string AtomName(Atom A) {
    if (A == None) return "None";
    char* Name = XGetAtomName(Dpy, A);
    std::string R = Name ? Name : "?";
    if (Name) XFree(Name);
    return R;
}

void Reply(const XSelectionRequestEvent& Request, Atom Property) {
    XEvent Notify{};
    Notify.xselection.type = SelectionNotify;
    Notify.xselection.display = Request.display;
    Notify.xselection.requestor = Request.requestor;
    Notify.xselection.selection = Request.selection;
    Notify.xselection.target = Request.target;
    Notify.xselection.property = Property;
    Notify.xselection.time = Request.time;
    XSendEvent(Dpy, Request.requestor, False, NoEventMask, &Notify);
    XFlush(Dpy);
}

void AnswerTargets(const XSelectionRequestEvent& Request) {
    const Atom Property = Request.property != None ? Request.property : Request.target;
    const Atom List[] = {Targets, Utf8String, XA_STRING, TextAtom};
    XChangeProperty(Dpy, Request.requestor, Property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(List), 4);
    Reply(Request, Property);
}

bool IsTextTarget(Atom Target) {
    return Target == Utf8String || Target == XA_STRING || Target == TextAtom;
}

// Answers a request for the formats or the text; refuses anything else. The
// texts here are small: no incremental transfer is needed.
void Answer(const XSelectionRequestEvent& Request, const std::string& Text) {
    const Atom Property = Request.property != None ? Request.property : Request.target;
    if (Request.target == Targets) {
        AnswerTargets(Request);
    } else if (IsTextTarget(Request.target)) {
        XChangeProperty(Dpy, Request.requestor, Property,
                        Request.target == XA_STRING ? XA_STRING : Utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Text.data()),
                        static_cast<int>(Text.size()));
        Reply(Request, Property);
    } else {
        Reply(Request, None);
    }
}

void LogRequest(const XSelectionRequestEvent& Request) {
    std::fprintf(stderr, "request %s\n", AtomName(Request.target).c_str());
    std::fflush(stderr);
}

void SayOwner() {
    std::printf("owner\n");
    std::fflush(stdout);
}

// Waits up to Millis for the X connection to have something to read.
void WaitForEvents(int Millis) {
    if (XPending(Dpy)) return;
    pollfd Fd{ConnectionNumber(Dpy), POLLIN, 0};
    poll(&Fd, 1, Millis < 0 ? 0 : Millis);
}

const TClock::time_point Started = TClock::now();
bool TimeIsUp() {
    return TClock::now() - Started > std::chrono::minutes(2);
}

// Takes the selection and hands each request, logged, to OnRequest until
// another program takes it or the time is up.
int Serve(const std::function<void(const XSelectionRequestEvent&)>& OnRequest) {
    TakeSelection();
    if (!Owning()) return 1;
    SayOwner();
    while (!TimeIsUp()) {
        WaitForEvents(100);
        while (XPending(Dpy)) {
            XEvent E;
            XNextEvent(Dpy, &E);
            if (E.type == SelectionClear) return 0;
            if (E.type != SelectionRequest) continue;
            LogRequest(E.xselectionrequest);
            OnRequest(E.xselectionrequest);
        }
    }
    return 0;
}

int Stall() {
    return Serve([](const XSelectionRequestEvent&) {}); // and no answer
}

int ExitOnRead(const std::string& Text) {
    return Serve([&Text](const XSelectionRequestEvent& R) {
        if (IsTextTarget(R.target)) {
            // The reader is now waiting for our answer: leave without one.
            std::fprintf(stderr, "exiting during the read\n");
            std::_Exit(0);
        }
        Answer(R, Text);
    });
}

std::string FloodText(unsigned I) {
    switch (I % 5) {
    case 0: return std::to_string(100000 + I);
    case 1: return "word " + std::to_string(I);
    case 2: return "a text that is longer than nineteen characters " + std::to_string(I);
    case 3: return "";
    default: return std::to_string(I) + "," + std::to_string(100 + I % 900);
    }
}

// Serves requests until Until; with StopOnClear, ends early (returning false)
// when another program takes the selection. Counts the requests for text.
bool Serve(const std::string& Text, TClock::time_point Until, bool StopOnClear, int& TextRequests) {
    while (TClock::now() < Until) {
        const auto Left =
            std::chrono::duration_cast<std::chrono::milliseconds>(Until - TClock::now()).count();
        WaitForEvents(static_cast<int>(Left));
        while (XPending(Dpy)) {
            XEvent E;
            XNextEvent(Dpy, &E);
            if (E.type == SelectionClear && StopOnClear) return false;
            if (E.type != SelectionRequest) continue;
            if (IsTextTarget(E.xselectionrequest.target)) ++TextRequests;
            Answer(E.xselectionrequest, Text);
        }
    }
    return true;
}

int Flood(int Hz, double Seconds, const std::string& Last) {
    const auto Period = std::chrono::microseconds(1000000 / (Hz > 0 ? Hz : 1));
    const auto End = Started + std::chrono::duration_cast<TClock::duration>(
                                   std::chrono::duration<double>(Seconds));
    unsigned Changes = 0;
    int TextRequests = 0;
    std::string Text;
    auto Next = TClock::now();
    bool Said = false;
    while (TClock::now() < End) {
        Text = FloodText(Changes++);
        TakeSelection();
        if (!Said) SayOwner();
        Said = true;
        Next += Period;
        Serve(Text, Next, false, TextRequests);
    }
    // The reader writes its own result to the clipboard shortly after each
    // read: offer the last text once no read has come for 300 ms, so that it
    // is the latest change and not overwritten by the answer to an earlier one.
    for (int Seen = -1; Seen != TextRequests && !TimeIsUp();) {
        Seen = TextRequests;
        Serve(Text, TClock::now() + std::chrono::milliseconds(300), false, TextRequests);
    }
    TakeSelection();
    std::fprintf(stderr, "changes %u text-requests %d, now offering the last text\n", Changes + 1,
                 TextRequests);
    std::fflush(stderr);
    while (!TimeIsUp())
        if (!Serve(Last, TClock::now() + std::chrono::seconds(1), true, TextRequests)) break;
    return 0;
}

int Retake(const std::string& Text, double Seconds, const std::string& Other, int DelayMs) {
    // A reader may be gone before its answer is sent: not a reason to stop.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const auto End = Started + std::chrono::duration_cast<TClock::duration>(
                                   std::chrono::duration<double>(Seconds));
    long Lost = 0;
    bool Said = false;
    std::vector<std::pair<TClock::time_point, XSelectionRequestEvent>> Due;
    while (TClock::now() < End) {
        TakeSelection();
        if (!Said) SayOwner();
        Said = true;
        WaitForEvents(1);
        while (XPending(Dpy)) {
            XEvent E;
            XNextEvent(Dpy, &E);
            if (E.type == SelectionClear) ++Lost;
            if (E.type == SelectionRequest)
                Due.emplace_back(TClock::now() + std::chrono::milliseconds(DelayMs),
                                 E.xselectionrequest);
        }
        const TClock::time_point Now = TClock::now();
        const long Turns = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Now - Started).count() / 100);
        const std::string& Offered = !Other.empty() && Turns % 2 ? Other : Text;
        while (!Due.empty() && Due.front().first <= Now) {
            Answer(Due.front().second, Offered);
            Due.erase(Due.begin());
        }
    }
    std::printf("lost %ld\n", Lost);
    std::fflush(stdout);
    return 0;
}

int ManyTargets(long N, const std::string& Text) {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::vector<std::string> Names;
    for (long I = 4; I < N; ++I) Names.push_back("clip-fault-format-" + std::to_string(I));
    std::vector<char*> Pointers;
    for (std::string& Name : Names) Pointers.push_back(Name.data());
    std::vector<Atom> List(Pointers.size());
    if (!Pointers.empty())
        XInternAtoms(Dpy, Pointers.data(), static_cast<int>(Pointers.size()), False, List.data());
    for (Atom A : {Targets, Utf8String, XA_STRING, TextAtom}) List.push_back(A);
    return Serve([&List, &Text](const XSelectionRequestEvent& R) {
        if (R.target != Targets) {
            Answer(R, Text);
            return;
        }
        const Atom Property = R.property != None ? R.property : R.target;
        XChangeProperty(Dpy, R.requestor, Property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(List.data()),
                        static_cast<int>(List.size()));
        Reply(R, Property);
    });
}

// Reads the clipboard's text into Saved (small texts only).
bool SaveClipboard(std::string& Saved) {
    const Atom Property = XInternAtom(Dpy, "CLIP_FAULT_SAVED", False);
    XConvertSelection(Dpy, Clipboard, Utf8String, Property, Win, CurrentTime);
    XFlush(Dpy);
    const auto Until = TClock::now() + std::chrono::seconds(1);
    while (TClock::now() < Until) {
        WaitForEvents(20);
        XEvent E;
        if (!XCheckTypedWindowEvent(Dpy, Win, SelectionNotify, &E)) continue;
        if (E.xselection.property == None) return false;
        Atom Type;
        int Format;
        unsigned long Count, After;
        unsigned char* Data = nullptr;
        XGetWindowProperty(Dpy, Win, Property, 0, 1 << 16, True, AnyPropertyType, &Type, &Format,
                           &Count, &After, &Data);
        Saved.assign(Data ? reinterpret_cast<char*>(Data) : "", Data ? Count : 0);
        if (Data) XFree(Data);
        return true;
    }
    return false;
}

int Manager(bool Answers) {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Atom ManagerAtom = XInternAtom(Dpy, "CLIPBOARD_MANAGER", False);
    const Atom SaveTargets = XInternAtom(Dpy, "SAVE_TARGETS", False);
    XSetSelectionOwner(Dpy, ManagerAtom, Win, CurrentTime);
    XFlush(Dpy);
    if (XGetSelectionOwner(Dpy, ManagerAtom) != Win) return 1;
    std::printf("manager\n");
    std::fflush(stdout);
    std::string Saved;
    bool Keeping = false, Offering = false;
    while (!TimeIsUp()) {
        WaitForEvents(20);
        while (XPending(Dpy)) {
            XEvent E;
            XNextEvent(Dpy, &E);
            if (E.type == SelectionClear && E.xselectionclear.selection == Clipboard)
                Offering = false;
            if (E.type != SelectionRequest) continue;
            const XSelectionRequestEvent& R = E.xselectionrequest;
            LogRequest(R);
            if (R.selection == Clipboard) {
                Answer(R, Saved);
            } else if (R.target == SaveTargets && Answers && SaveClipboard(Saved)) {
                Keeping = true;
                std::printf("saved %s\n", Saved.c_str());
                std::fflush(stdout);
                Reply(R, R.property);
            } else if (R.target != SaveTargets) {
                Reply(R, None);
            }
        }
        // The owner has gone: the kept text takes its place.
        if (Keeping && !Offering && XGetSelectionOwner(Dpy, Clipboard) == None) {
            TakeSelection();
            Offering = Owning();
            if (Offering) SayOwner();
        }
    }
    return 0;
}

int OwnerChanges(int N, double Seconds) {
    int EventBase = 0, ErrorBase = 0;
    if (!XFixesQueryExtension(Dpy, &EventBase, &ErrorBase)) {
        std::fprintf(stderr, "clip-fault: the X server has no XFixes\n");
        return 1;
    }
    XFixesSelectSelectionInput(Dpy, Win, Clipboard, XFixesSetSelectionOwnerNotifyMask);
    XSync(Dpy, False);
    std::printf("watching\n");
    std::fflush(stdout);
    const auto End = TClock::now() + std::chrono::duration_cast<TClock::duration>(
                                         std::chrono::duration<double>(Seconds));
    for (int Seen = 0; Seen < N;) {
        const auto Left =
            std::chrono::duration_cast<std::chrono::milliseconds>(End - TClock::now()).count();
        if (Left <= 0) {
            std::printf("timeout\n");
            return 1;
        }
        WaitForEvents(static_cast<int>(Left));
        while (XPending(Dpy) && Seen < N) {
            XEvent E;
            XNextEvent(Dpy, &E);
            if (E.type != EventBase + XFixesSelectionNotify) continue;
            ++Seen;
            std::printf("change %.2f\n",
                        std::chrono::duration<double, std::milli>(TClock::now().time_since_epoch())
                            .count());
            std::fflush(stdout);
        }
    }
    return 0;
}

int Ping(Window Target, double Seconds) {
    const Window Root = DefaultRootWindow(Dpy);
    // The window answers by sending the message back to the root window.
    // (Qt versions differ in the mask they send it with.)
    XSelectInput(Dpy, Root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom Protocols = XInternAtom(Dpy, "WM_PROTOCOLS", False);
    const Atom NetWmPing = XInternAtom(Dpy, "_NET_WM_PING", False);
    const auto End = TClock::now() + std::chrono::duration_cast<TClock::duration>(
                                         std::chrono::duration<double>(Seconds));
    long Pings = 0, Stalls = 0;
    double Longest = 0;
    unsigned long Serial = 1;
    while (TClock::now() < End) {
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = Target;
        E.xclient.message_type = Protocols;
        E.xclient.format = 32;
        E.xclient.data.l[0] = static_cast<long>(NetWmPing);
        E.xclient.data.l[1] = static_cast<long>(++Serial); // our mark, echoed back
        E.xclient.data.l[2] = static_cast<long>(Target);
        const auto Sent = TClock::now();
        XSendEvent(Dpy, Target, False, NoEventMask, &E);
        XFlush(Dpy);
        bool Answered = false;
        // Wait for the answer as long as it takes (at most a minute).
        while (!Answered && TClock::now() - Sent < std::chrono::minutes(1)) {
            WaitForEvents(100);
            while (XPending(Dpy)) {
                XEvent R;
                XNextEvent(Dpy, &R);
                if (R.type == ClientMessage && R.xclient.window == Root &&
                    R.xclient.message_type == Protocols &&
                    static_cast<unsigned long>(R.xclient.data.l[1]) == Serial)
                    Answered = true;
            }
        }
        if (!Answered) {
            std::fprintf(stderr, "clip-fault: no answer to a ping for a minute\n");
            return 1;
        }
        const double Millis =
            std::chrono::duration<double, std::milli>(TClock::now() - Sent).count();
        ++Pings;
        if (Millis > Longest) Longest = Millis;
        if (Millis >= 1000) {
            ++Stalls;
            std::fprintf(stderr, "stall of %.0f ms at %.1f s\n", Millis,
                         std::chrono::duration<double>(Sent - Started).count());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("pings %ld longest_ms %.0f stalls %ld\n", Pings, Longest, Stalls);
    return 0;
}

// One incremental send of Text to the requestor, Size bytes a piece: each
// piece goes once the requestor has deleted the one before, an empty piece
// ends it. Gives up when the requestor stops taking pieces for a second.
void SendInPieces(const XSelectionRequestEvent& Request, const std::string& Text,
                  std::size_t Size) {
    const Atom Property = Request.property != None ? Request.property : Request.target;
    const Atom Incr = XInternAtom(Dpy, "INCR", False);
    XSelectInput(Dpy, Request.requestor, PropertyChangeMask);
    const long Total = static_cast<long>(Text.size());
    XChangeProperty(Dpy, Request.requestor, Property, Incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&Total), 1);
    Reply(Request, Property);
    std::size_t Sent = 0;
    bool Ended = false;
    while (!Ended) {
        const TClock::time_point Until = TClock::now() + std::chrono::seconds(1);
        bool Deleted = false;
        while (!Deleted) {
            if (TClock::now() > Until) return;
            WaitForEvents(50);
            while (XPending(Dpy) && !Deleted) {
                XEvent E;
                XNextEvent(Dpy, &E);
                Deleted = E.type == PropertyNotify && E.xproperty.window == Request.requestor &&
                          E.xproperty.atom == Property && E.xproperty.state == PropertyDelete;
            }
        }
        const std::size_t N = std::min(Size, Text.size() - Sent);
        XChangeProperty(Dpy, Request.requestor, Property, Utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Text.data() + Sent),
                        static_cast<int>(N));
        XFlush(Dpy);
        Sent += N;
        Ended = N == 0;
    }
    XSelectInput(Dpy, Request.requestor, NoEventMask);
}

int Pieces(const std::string& Text, long Size) {
    if (Size < 1) Usage();
    return Serve([&Text, Size](const XSelectionRequestEvent& R) {
        if (IsTextTarget(R.target))
            SendInPieces(R, Text, static_cast<std::size_t>(Size));
        else
            Answer(R, Text);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) Usage();
    const std::string Mode = argv[1];
    Open();
    if (Mode == "stall" && argc == 2) return Stall();
    if (Mode == "exit-on-read" && argc == 3) return ExitOnRead(argv[2]);
    if (Mode == "flood" && argc == 5) return Flood(std::atoi(argv[2]), std::atof(argv[3]), argv[4]);
    if (Mode == "retake" && argc == 4) return Retake(argv[2], std::atof(argv[3]), "", 0);
    if (Mode == "retake" && argc == 6)
        return Retake(argv[2], std::atof(argv[3]), argv[4], std::atoi(argv[5]));
    if (Mode == "targets" && argc == 4) return ManyTargets(std::atol(argv[2]), argv[3]);
    if (Mode == "pieces" && argc == 4) return Pieces(argv[2], std::atol(argv[3]));
    if (Mode == "manager" && argc == 3 &&
        (std::strcmp(argv[2], "answer") == 0 || std::strcmp(argv[2], "silent") == 0))
        return Manager(std::strcmp(argv[2], "answer") == 0);
    if (Mode == "owner-changes" && argc == 4)
        return OwnerChanges(std::atoi(argv[2]), std::atof(argv[3]));
    if (Mode == "ping" && argc == 4)
        return Ping(static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), std::atof(argv[3]));
    Usage();
}
