// session-end: the smallest X session manager (XSMP, through libSM), for the
// tests of how the program ends with the desktop session.
//
//   session-end TRIGGER
//
// Prints "SESSION_MANAGER=<address>" and listens there. It answers the first
// client's registration and its first save as a session manager does; then,
// once the file TRIGGER exists, it ends the session: a save with shutdown,
// then, when the client has saved, the order to die. It prints "registered",
// "saved" and "closed" as the client gets there, and gives up after a minute.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/stat.h>
#include <vector>

namespace {

struct TClient {
    SmsConn Conn = nullptr;
    bool Registered = false;
    int SavesDone = 0;
    bool Closed = false;
};
TClient Client;

void Say(const char* Text) {
    std::printf("%s\n", Text);
    std::fflush(stdout);
}

Status RegisterClient(SmsConn Conn, SmPointer, char* PreviousId) {
    if (PreviousId) std::free(PreviousId);
    char* Id = SmsGenerateClientID(Conn);
    if (!Id) return 0;
    SmsRegisterClientReply(Conn, Id);
    std::free(Id);
    Client.Registered = true;
    // A new client is asked for a first save at once, as the protocol says.
    SmsSaveYourself(Conn, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

void InteractRequest(SmsConn Conn, SmPointer, int) {
    SmsInteract(Conn);
}
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn Conn, SmPointer) {
    SmsSaveYourselfPhase2(Conn);
}
void SaveYourselfDone(SmsConn, SmPointer, Bool) {
    ++Client.SavesDone;
}
void CloseConnection(SmsConn Conn, SmPointer, int Count, char** Reasons) {
    SmFreeReasons(Count, Reasons);
    IceConn Ice = SmsGetIceConnection(Conn);
    SmsCleanUp(Conn);
    IceSetShutdownNegotiation(Ice, False);
    IceCloseConnection(Ice);
    Client.Closed = true;
}
void SetProperties(SmsConn, SmPointer, int Count, SmProp** Props) {
    for (int I = 0; I < Count; ++I) SmFreeProperty(Props[I]);
    std::free(Props);
}
void DeleteProperties(SmsConn, SmPointer, int Count, char** Names) {
    for (int I = 0; I < Count; ++I) std::free(Names[I]);
    std::free(Names);
}
void GetProperties(SmsConn Conn, SmPointer) {
    SmsReturnProperties(Conn, 0, nullptr);
}

Status NewClient(SmsConn Conn, SmPointer, unsigned long* Mask, SmsCallbacks* Callbacks,
                 char** Failure) {
    if (Client.Conn) {
        *Failure = static_cast<char*>(std::malloc(16));
        if (*Failure) std::snprintf(*Failure, 16, "one client only");
        return 0;
    }
    Client.Conn = Conn;
    *Mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    Callbacks->register_client.callback = RegisterClient;
    Callbacks->interact_request.callback = InteractRequest;
    Callbacks->interact_done.callback = InteractDone;
    Callbacks->save_yourself_request.callback = SaveYourselfRequest;
    Callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    Callbacks->save_yourself_done.callback = SaveYourselfDone;
    Callbacks->close_connection.callback = CloseConnection;
    Callbacks->set_properties.callback = SetProperties;
    Callbacks->delete_properties.callback = DeleteProperties;
    Callbacks->get_properties.callback = GetProperties;
    return 1;
}

// Anyone on this machine may connect: the test's own client has no ICE
// authority entry.
Bool AnyHost(char*) {
    return True;
}

bool Exists(const char* Path) {
    struct stat S;
    return stat(Path, &S) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: session-end TRIGGER\n");
        return 2;
    }
    const char* Trigger = argv[1];
    char Error[256] = "";
    if (!SmsInitialize("vesker-tests", "1.0", NewClient, nullptr, AnyHost, sizeof Error, Error)) {
        std::fprintf(stderr, "session-end: %s\n", Error);
        return 1;
    }
    int Count = 0;
    IceListenObj* Listeners = nullptr;
    if (!IceListenForConnections(&Count, &Listeners, sizeof Error, Error) || Count == 0) {
        std::fprintf(stderr, "session-end: %s\n", Error);
        return 1;
    }
    for (int I = 0; I < Count; ++I) IceSetHostBasedAuthProc(Listeners[I], AnyHost);
    char* Address = IceComposeNetworkIdList(Count, Listeners);
    std::printf("SESSION_MANAGER=%s\n", Address);
    std::fflush(stdout);
    std::free(Address);

    std::vector<IceConn> Connections;
    const auto Start = std::chrono::steady_clock::now();
    bool Announced = false, Ending = false, DieSent = false;
    while (!Client.Closed) {
        if (std::chrono::steady_clock::now() - Start > std::chrono::minutes(1)) {
            std::fprintf(stderr, "session-end: gave up waiting\n");
            return 1;
        }
        std::vector<pollfd> Fds;
        for (int I = 0; I < Count; ++I)
            Fds.push_back({IceGetListenConnectionNumber(Listeners[I]), POLLIN, 0});
        for (IceConn C : Connections) Fds.push_back({IceConnectionNumber(C), POLLIN, 0});
        poll(Fds.data(), Fds.size(), 100);
        // The connections polled first; one accepted now is polled next time.
        for (std::size_t I = Connections.size(); I-- > 0;) {
            if (!(Fds[static_cast<std::size_t>(Count) + I].revents & (POLLIN | POLLHUP))) continue;
            IceConn C = Connections[I];
            if (IceProcessMessages(C, nullptr, nullptr) != IceProcessMessagesIOError) continue;
            if (!Client.Closed && Client.Conn && SmsGetIceConnection(Client.Conn) == C) {
                SmsCleanUp(Client.Conn);
                Client.Closed = true;
            }
            IceSetShutdownNegotiation(C, False);
            IceCloseConnection(C);
            Connections.erase(Connections.begin() + static_cast<long>(I));
        }
        for (int I = 0; I < Count; ++I) {
            if (!(Fds[static_cast<std::size_t>(I)].revents & POLLIN)) continue;
            IceAcceptStatus Accepted;
            IceConn C = IceAcceptConnection(Listeners[I], &Accepted);
            if (C && Accepted == IceAcceptSuccess) Connections.push_back(C);
        }
        if (Client.Registered && Client.SavesDone >= 1 && !Announced) {
            Say("registered");
            Announced = true;
        }
        if (Announced && !Ending && Exists(Trigger)) {
            SmsSaveYourself(Client.Conn, SmSaveBoth, True, SmInteractStyleNone, False);
            Ending = true;
        }
        if (Ending && Client.SavesDone >= 2 && !DieSent) {
            Say("saved");
            SmsDie(Client.Conn);
            DieSent = true;
        }
    }
    Say("closed");
    IceFreeListenObjs(Count, Listeners);
    return 0;
}
