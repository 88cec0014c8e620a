#include "VeskClipboardReader.h"

#include <QGuiApplication>
#include <cstring>
#include <iterator>
#include <utility>

void CutText(QString& Text, int MaxChars) {
    if (Text.size() <= MaxChars) return;
    int Keep = MaxChars;
    if (Keep > 0 && Text.at(Keep - 1).isHighSurrogate()) --Keep;
    Text.truncate(Keep);
}

namespace {
// The readers of this build, each with the Qt platform it reads for; the
// first whose platform Qt runs on is taken.
struct TReaderChoice {
    const char* Platform;
    std::unique_ptr<TClipboardReader> (*Open)();
    bool OpensAhead; // before the application object, on a thread of its own
};
const TReaderChoice Readers[] = {
#ifdef VESKER_XCB
    {"xcb", OpenX11ClipboardReader, true},
#endif
#ifdef _WIN32
    {"windows", OpenWindowsClipboardReader, false},
#endif
    {nullptr, nullptr, false}, // the end of the list
};
} // namespace

TWarmUp<TReaderAhead> OpenClipboardReaderAhead(const TStartEnvironment&) {
    for (const TReaderChoice* R = Readers; R->Platform; ++R)
        if (R->OpensAhead)
            return TWarmUp<TReaderAhead>([R] { return TReaderAhead{R->Platform, R->Open()}; });
    return {};
}

std::unique_ptr<TClipboardReader> ChooseClipboardReader(TWarmUp<TReaderAhead> Ahead) {
    const QString Platform = QGuiApplication::platformName();
    for (const TReaderChoice* R = Readers; R->Platform; ++R) {
        if (Platform != QLatin1String(R->Platform)) continue;
        TReaderAhead Opened = Ahead.Take();
        if (Opened.Platform && std::strcmp(Opened.Platform, R->Platform) == 0)
            return std::move(Opened.Reader);
        return R->Open();
    }
    return nullptr;
}
