#include "VeskClipboardReader.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <poll.h>
#include <vector>
#include <xcb/xcb.h>

#include "VeskClipboard.h"
#include "VeskClipboardWatch.h"

namespace {
using TClock = std::chrono::steady_clock;

// The reader's own connection to the X server: waiting there for an owner's
// answer never holds up the window's connection, which Qt reads.
class TX11Reader final : public TClipboardReader {
public:
    xcb_connection_t* C = nullptr;
    xcb_window_t Root = 0;
    xcb_atom_t Clipboard = 0, Targets = 0, Utf8 = 0, PlainUtf8 = 0, Plain = 0, Latin1 = 0, Incr = 0,
               Hint = 0, Property = 0, Manager = 0, SaveTargets = 0;

    TX11Reader() = default;
    TX11Reader(const TX11Reader&) = delete;
    TX11Reader& operator=(const TX11Reader&) = delete;
    ~TX11Reader() override {
        if (C) xcb_disconnect(C);
    }

    // The display Qt was started on (DISPLAY; a -display argument is not seen).
    bool Open() {
        int Screen = 0;
        C = xcb_connect(nullptr, &Screen);
        if (xcb_connection_has_error(C)) return false;
        xcb_screen_iterator_t It = xcb_setup_roots_iterator(xcb_get_setup(C));
        for (int I = 0; I < Screen && It.rem; ++I) xcb_screen_next(&It);
        if (!It.rem) return false;
        Root = It.data->root;
        const char* Names[] = {"CLIPBOARD",   "TARGETS",
                               "UTF8_STRING", "text/plain;charset=utf-8",
                               "text/plain",  "STRING",
                               "INCR",        SecretHintFormat,
                               "VESKER_CLIP", "CLIPBOARD_MANAGER",
                               "SAVE_TARGETS"};
        xcb_atom_t* Atoms[] = {&Clipboard, &Targets, &Utf8,     &PlainUtf8, &Plain,      &Latin1,
                               &Incr,      &Hint,    &Property, &Manager,   &SaveTargets};
        xcb_intern_atom_cookie_t Cookies[std::size(Names)];
        for (std::size_t I = 0; I < std::size(Names); ++I)
            Cookies[I] =
                xcb_intern_atom(C, 0, static_cast<uint16_t>(std::strlen(Names[I])), Names[I]);
        bool All = true;
        for (std::size_t I = 0; I < std::size(Names); ++I) {
            xcb_intern_atom_reply_t* R = xcb_intern_atom_reply(C, Cookies[I], nullptr);
            if (R) *Atoms[I] = R->atom;
            All = All && R;
            std::free(R);
        }
        // Qt hears of the clipboard's changes through XFixes; a server
        // without it tells nobody, and the watcher polls.
        xcb_query_extension_reply_t* Fixes =
            xcb_query_extension_reply(C, xcb_query_extension(C, 6, "XFIXES"), nullptr);
        HasXFixes = Fixes && Fixes->present;
        std::free(Fixes);
        return All;
    }
    bool Notifies() const override { return HasXFixes; }
    bool HasXFixes = false;

    // A window for one read: the owner's late answers to an abandoned read
    // go to it, and it goes with the read.
    xcb_window_t NewWindow() {
        const xcb_window_t W = xcb_generate_id(C);
        const uint32_t Mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(C, XCB_COPY_FROM_PARENT, W, Root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &Mask);
        return W;
    }

    // Waits until Until for an event Wanted accepts (the caller frees it);
    // other events are dropped. Nothing on a timeout, a stop or a lost server.
    template <class F>
    xcb_generic_event_t* WaitFor(F Wanted, TClock::time_point Until,
                                 const std::atomic<bool>& Stop) {
        xcb_flush(C);
        for (;;) {
            while (xcb_generic_event_t* E = xcb_poll_for_event(C)) {
                if (Wanted(E)) return E;
                std::free(E);
            }
            const auto Left =
                std::chrono::duration_cast<std::chrono::milliseconds>(Until - TClock::now());
            if (Left.count() <= 0 || Stop || xcb_connection_has_error(C)) return nullptr;
            pollfd Fd{xcb_get_file_descriptor(C), POLLIN, 0};
            ::poll(&Fd, 1, static_cast<int>(std::min<long long>(Left.count(), 50)));
        }
    }

    xcb_generic_event_t* WaitForNotify(xcb_window_t W, xcb_atom_t Target, TClock::time_point Until,
                                       const std::atomic<bool>& Stop) {
        return WaitFor(
            [W, Target](xcb_generic_event_t* E) {
                if ((E->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
                const auto* N = reinterpret_cast<xcb_selection_notify_event_t*>(E);
                return N->requestor == W && N->target == Target;
            },
            Until, Stop);
    }

    xcb_generic_event_t* WaitForNewValue(xcb_window_t W, TClock::time_point Until,
                                         const std::atomic<bool>& Stop) {
        const xcb_atom_t P = Property;
        return WaitFor(
            [W, P](xcb_generic_event_t* E) {
                if ((E->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
                const auto* N = reinterpret_cast<xcb_property_notify_event_t*>(E);
                return N->window == W && N->atom == P && N->state == XCB_PROPERTY_NEW_VALUE;
            },
            Until, Stop);
    }

    // At most MaxBytes of the property, and what it held in all.
    struct TProperty {
        xcb_atom_t Type = XCB_NONE;
        std::string Bytes;
        bool More = false;
    };
    TProperty GetProperty(xcb_window_t W, uint32_t MaxBytes) {
        TProperty P;
        xcb_get_property_reply_t* R = xcb_get_property_reply(
            C,
            xcb_get_property(C, 0, W, Property, XCB_GET_PROPERTY_TYPE_ANY, 0, (MaxBytes + 3) / 4),
            nullptr);
        if (!R) return P;
        P.Type = R->type;
        const int Length = xcb_get_property_value_length(R);
        if (Length > 0)
            P.Bytes.assign(static_cast<const char*>(xcb_get_property_value(R)),
                           std::min<std::size_t>(static_cast<std::size_t>(Length), MaxBytes));
        P.More = R->bytes_after > 0 || static_cast<uint32_t>(Length) > MaxBytes;
        std::free(R);
        return P;
    }

    // The owner's answer for Target, at most MaxBytes of it: nothing when the
    // owner did not answer in time, a property of type None when it refused.
    // A text sent in pieces (INCR) is gathered until MaxBytes are there, so
    // that a long text sent in small pieces is never taken for a short one
    // (its first piece alone would be spelled as a cut number); the rest is
    // let through without being kept, so that the owner finishes its send.
    std::optional<TProperty> Convert(xcb_window_t W, xcb_atom_t Target, uint32_t MaxBytes,
                                     const std::atomic<bool>& Stop) {
        xcb_delete_property(C, W, Property);
        xcb_convert_selection(C, W, Clipboard, Target, Property, XCB_CURRENT_TIME);
        xcb_generic_event_t* E = WaitForNotify(W, Target, TClock::now() + AnswerWait, Stop);
        if (!E) return std::nullopt;
        const bool Refused =
            reinterpret_cast<xcb_selection_notify_event_t*>(E)->property == XCB_ATOM_NONE;
        std::free(E);
        if (Refused) return TProperty{};
        TProperty P = GetProperty(W, MaxBytes);
        if (P.Type != Incr) return P;
        return GatherPieces(W, MaxBytes, Stop);
    }

    // Deleting the property asks for the next piece; an empty piece ends the
    // text. The pieces together get as long as one answer may take.
    std::optional<TProperty> GatherPieces(xcb_window_t W, uint32_t MaxBytes,
                                          const std::atomic<bool>& Stop) {
        TProperty Whole;
        const TClock::time_point Until = TClock::now() + 4 * AnswerWait;
        for (;;) {
            xcb_delete_property(C, W, Property);
            xcb_generic_event_t* E =
                WaitForNewValue(W, std::min(Until, TClock::now() + AnswerWait), Stop);
            if (!E) return std::nullopt;
            std::free(E);
            const TProperty Piece =
                GetProperty(W, MaxBytes - static_cast<uint32_t>(Whole.Bytes.size()));
            if (Piece.Bytes.empty() && !Piece.More) return Whole; // the whole text is here
            Whole.Type = Piece.Type;
            Whole.Bytes += Piece.Bytes;
            if (Piece.More || Whole.Bytes.size() >= MaxBytes) {
                Whole.More = true;
                LetThrough(W, Stop);
                return Whole;
            }
        }
    }

    // Asks for the pieces after the first until the empty last one, reading
    // only their sizes; gives up after a second without a piece.
    void LetThrough(xcb_window_t W, const std::atomic<bool>& Stop) {
        for (;;) {
            xcb_delete_property(C, W, Property);
            xcb_generic_event_t* E =
                WaitForNewValue(W, TClock::now() + std::chrono::seconds(1), Stop);
            if (!E) return;
            std::free(E);
            xcb_get_property_reply_t* R = xcb_get_property_reply(
                C, xcb_get_property(C, 0, W, Property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
            const bool Last = !R || R->bytes_after == 0;
            std::free(R);
            if (Last) return;
        }
    }

    TReadResult Read(int MaxChars, const std::atomic<bool>& Stop) override {
        TReadResult R;
        const xcb_window_t W = NewWindow();
        struct TGone {
            TX11Reader& L;
            xcb_window_t W;
            ~TGone() {
                xcb_destroy_window(L.C, W);
                xcb_flush(L.C);
            }
        } Gone{*this, W};
        const std::optional<TProperty> Formats =
            Convert(W, Targets, MaxFormats * sizeof(xcb_atom_t), Stop);
        if (!Formats) {
            R.Outcome = TReadOutcome::TimedOut;
            return R;
        }
        std::vector<xcb_atom_t> Offered(Formats->Bytes.size() / sizeof(xcb_atom_t));
        if (!Offered.empty())
            std::memcpy(Offered.data(), Formats->Bytes.data(), Offered.size() * sizeof(xcb_atom_t));
        const auto Offers = [&Offered](xcb_atom_t A) {
            return std::find(Offered.begin(), Offered.end(), A) != Offered.end();
        };
        if (Offers(Hint)) {
            const std::optional<TProperty> Value = Convert(W, Hint, 64, Stop);
            if (!Value) {
                R.Outcome = TReadOutcome::TimedOut;
                return R;
            }
            if (ClipboardIsSecret(false, Value->Bytes)) {
                R.Secret = true;
                return R;
            }
        }
        // An owner that answers no TARGETS may still give text.
        const bool Listed = Formats->Type != XCB_NONE;
        xcb_atom_t Target = XCB_NONE;
        for (xcb_atom_t A : {Utf8, PlainUtf8, Latin1, Plain})
            if (!Listed || Offers(A)) {
                Target = A;
                break;
            }
        if (Target == XCB_NONE) return R; // no text: a picture, say
        // Up to four bytes a character in UTF-8.
        const std::optional<TProperty> Text =
            Convert(W, Target, static_cast<uint32_t>(MaxChars) * 4, Stop);
        if (!Text) {
            R.Outcome = TReadOutcome::TimedOut;
            return R;
        }
        if (Text->Type == Latin1)
            R.Text =
                QString::fromLatin1(Text->Bytes.data(), static_cast<qsizetype>(Text->Bytes.size()));
        else if (Text->Type != XCB_NONE)
            R.Text =
                QString::fromUtf8(Text->Bytes.data(), static_cast<qsizetype>(Text->Bytes.size()));
        CutText(R.Text, MaxChars);
        return R;
    }
};
} // namespace

std::unique_ptr<TClipboardReader> OpenX11ClipboardReader() {
    auto Reader = std::make_unique<TX11Reader>();
    if (!Reader->Open()) return nullptr;
    return Reader;
}

void HandClipboardToManager(int MaxMillis) {
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !Clipboard->ownsClipboard())
        return;
    TX11Reader Link;
    if (!Link.Open()) return;
    xcb_get_selection_owner_reply_t* Owner = xcb_get_selection_owner_reply(
        Link.C, xcb_get_selection_owner(Link.C, Link.Manager), nullptr);
    const bool Managed = Owner && Owner->owner != XCB_NONE;
    std::free(Owner);
    if (!Managed) return; // the words go with the program
    // The manager asks Qt (this thread) for the words while we wait: Qt's
    // events are let through between short waits for the manager's answer.
    const xcb_window_t W = Link.NewWindow();
    xcb_convert_selection(Link.C, W, Link.Manager, Link.SaveTargets, Link.Property,
                          XCB_CURRENT_TIME);
    const std::atomic<bool> Stop{false};
    const auto Until = TClock::now() + std::chrono::milliseconds(MaxMillis);
    bool Answered = false;
    while (!Answered && TClock::now() < Until) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        xcb_generic_event_t* E =
            Link.WaitForNotify(W, Link.SaveTargets,
                               std::min(Until, TClock::now() + std::chrono::milliseconds(5)), Stop);
        Answered = E != nullptr;
        std::free(E);
    }
    // Qt would wait 5 s for a manager that does not answer: give up the
    // clipboard instead, so that it has nothing to hand over.
    if (!Answered) Clipboard->clear(QClipboard::Clipboard);
}
