// A day of the clipboard watcher: Timer1Timer() fired 57,600 times (24 hours
// of 1500 ms ticks) over a scripted clipboard, the watcher's rules checked
// after every tick. Offscreen the clipboard lives in this process, so a read
// can never stall here; stalled and vanishing owners are tried on a real X
// server (e2e/clipboard_faults.sh).
//
// VESKER_SOAK_TICKS sets another number of ticks (bench/soak-memory.sh).

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "VeskU.h"
#include "VeskWidgets.h"

// Failures show the text, not its UTF-16 units.
void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

// One thing the user copies, with what the watcher must make of it.
struct TCopy {
    enum { Text, Picture, Secret } Kind = Text;
    QString Copied;
    // The digits that go into the input field, for a text that is a number.
    std::optional<std::string> Digits;
};

// What the watcher remembers of a clipboard text: the window reads its first
// 42 characters, never half of a surrogate pair; a read of more than 40 may go
// on beyond them and is remembered as it is, anything shorter without the
// spaces and control characters at either end.
std::string RememberedText(const QString& Clipboard) {
    QString T = Clipboard.left(42);
    if (T.size() == 42 && T.at(41).isHighSurrogate()) T.chop(1);
    if (T.size() > 40) return T.toStdString();
    qsizetype Begin = 0, End = T.size();
    while (Begin < End && T.at(Begin).unicode() <= ' ') ++Begin;
    while (End > Begin && T.at(End - 1).unicode() <= ' ') --End;
    return T.mid(Begin, End - Begin).toStdString();
}

class TScript {
public:
    explicit TScript(unsigned Seed) : Random(Seed) {}

    TCopy Next() {
        switch (Pick(12)) {
        case 0: return Number(Pick(1000));
        case 1: return Number(Pick(1000000000));
        case 2: return Grouped(',');
        case 3: return Grouped('.');
        case 4: return Signed();
        case 5: return LongNumber();
        case 6: return Words();
        case 7: return LongWords();
        case 8: return Blank();
        case 9: return TCopy{TCopy::Picture, {}, {}};
        case 10: return TCopy{TCopy::Secret, QStringLiteral("4242"), {}};
        default: return Last; // the same thing copied again
        }
    }
    void Remember(const TCopy& C) { Last = C; }
    unsigned Pick(unsigned N) { return std::uniform_int_distribution<unsigned>(0, N - 1)(Random); }

private:
    TCopy Number(unsigned Value) {
        const std::string D = std::to_string(Value);
        // Spaces and control characters around it are not part of it.
        const char* Around[] = {"", " ", "\t", "\r\n", "  "};
        const QString Copied = QString::fromLatin1(Around[Pick(5)]) + QString::fromStdString(D) +
                               QString::fromLatin1(Around[Pick(5)]);
        return TCopy{TCopy::Text, Copied, D};
    }
    // 1,234,567 or 1.234.567: separators that group thousands are dropped;
    // one group alone is left where its separator is the system's decimal
    // one, where it could as well mark decimals.
    TCopy Grouped(char Separator) {
        std::string D = std::to_string(1 + Pick(999)), Copied = D;
        const unsigned Count = 1 + Pick(4);
        for (unsigned Groups = Count; Groups > 0; --Groups) {
            const std::string G = std::to_string(1000 + Pick(1000)).substr(1);
            D += G;
            Copied += Separator + G;
        }
        const bool Either = Count == 1 && QLocale::system().decimalPoint() == QChar(Separator);
        return TCopy{TCopy::Text, QString::fromStdString(Copied),
                     Either ? std::nullopt : std::optional<std::string>(D)};
    }
    // Numbers without separators go into the field as they are; a separator
    // at an end is no amount.
    TCopy Signed() {
        const char* Forms[] = {"-5", "+12", "1e5", "-2E+3", ".5", "-,7"};
        const char* Digits[] = {"-5", "+12", "1e5", "-2E+3", nullptr, nullptr};
        const unsigned I = Pick(6);
        return TCopy{TCopy::Text, QString::fromLatin1(Forms[I]),
                     Digits[I] ? std::optional<std::string>(Digits[I]) : std::nullopt};
    }
    // Longer than 19 characters: never spelled, neither whole nor cut.
    TCopy LongNumber() {
        std::string D;
        for (int I = 20 + Pick(30); I > 0; --I) D += static_cast<char>('1' + Pick(9));
        return TCopy{TCopy::Text, QString::fromStdString(D), {}};
    }
    TCopy Words() {
        const char* Texts[] = {"hello", "Satu Juta", "12 apples",      "1 2", "5e",
                               "-",     "Rp 5.000",  "dua ratus ribu", "١٢٣", "۵"};
        return TCopy{TCopy::Text, QString::fromUtf8(Texts[Pick(10)]), {}};
    }
    TCopy LongWords() {
        const char* Texts[] = {"The quick brown fox jumps over the lazy dog",
                               "jumlah: Rp 1.250.000,00 (lunas)",
                               "Überweisung über fünfhundert Euro"};
        if (Pick(4) == 0)
            return TCopy{TCopy::Text, QStringLiteral("1234567890123456789 and more words"), {}};
        return TCopy{TCopy::Text, QString::fromUtf8(Texts[Pick(3)]), {}};
    }
    TCopy Blank() {
        const char* Texts[] = {"", " ", "\t\r\n", "   "};
        return TCopy{TCopy::Text, QString::fromLatin1(Texts[Pick(4)]), {}};
    }

    std::mt19937 Random;
    TCopy Last{TCopy::Text, QStringLiteral("hello"), {}};
};

void PutOnClipboard(const TCopy& C) {
    auto* Data = new QMimeData;
    if (C.Kind == TCopy::Picture) {
        Data->setImageData(QImage(8, 8, QImage::Format_RGB32));
    } else {
        Data->setText(C.Copied);
        if (C.Kind == TCopy::Secret)
            Data->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    }
    QGuiApplication::clipboard()->setMimeData(Data);
}

int SoakTicks() {
    const char* Env = std::getenv("VESKER_SOAK_TICKS");
    return Env && *Env ? std::atoi(Env) : 57600;
}

TEST(Soak, ADayOfTicksOverAScriptedClipboard) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // Counters rather than lists, so that the test itself keeps nothing per
    // tick and a memory measurement of it shows the program's own.
    long long Errors = 0;
    QString OtherError;
    TForm1::SetErrorReporter([&](const QString& Text) {
        ++Errors;
        // Only English can fail here, and only by a number beyond its range.
        if (!Text.endsWith(QStringLiteral("' is not a valid floating point value.")))
            OtherError = Text;
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("start"));
    TForm1 F(Dir.filePath(QStringLiteral("vesker.ini")).toStdString());
    F.show();

    // A conversion always ends in the output box or in an error.
    long long Shown = 0, ClipboardChanges = 0;
    QObject::connect(F.memVesk, &QPlainTextEdit::textChanged, [&Shown] { ++Shown; });
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                     [&ClipboardChanges] { ++ClipboardChanges; });
    TScript Script(20240601);

    const int Ticks = SoakTicks();
    // The model: what the watcher has seen last and what the field holds.
    std::string Last = F.State.LastClipboardText;
    QString Field = F.txtNominal->text();
    TCopy Current{TCopy::Text, QStringLiteral("start"), {}};
    bool Changed = true; // since the last tick
    long long Examined = 0, Conversions = 0, Copies = 0;

    for (int Tick = 1; Tick <= Ticks; ++Tick) {
        // Half the day in English, where too large a number is an error.
        if (Tick == Ticks / 2) {
            const long long Before = Shown + Errors;
            ClipboardChanges = 0;
            F.Image4Click();
            ASSERT_EQ(Shown + Errors - Before, 1);
            if (ClipboardChanges > 0) {
                Current = TCopy{TCopy::Text, QGuiApplication::clipboard()->text(), {}};
                Changed = true;
            }
        }
        // The user copies something at about one tick in four.
        if (Script.Pick(4) == 0) {
            Current = Script.Next();
            Script.Remember(Current);
            PutOnClipboard(Current);
            Changed = true;
            ++Copies;
        }
        const long long Reads = F.ClipboardReads();
        const long long ConvertedBefore = Shown + Errors;
        ClipboardChanges = 0;

        F.Timer1Timer();
        QCoreApplication::processEvents();

        // What the rules say this tick does.
        int ExpectedConversions = 0;
        const std::string T =
            Current.Kind == TCopy::Picture ? std::string() : RememberedText(Current.Copied);
        if (Current.Kind != TCopy::Secret && !T.empty() && T != Last) {
            Last = T;
            ++Examined;
            if (Current.Digits) {
                const QString Digits = QString::fromStdString(*Current.Digits);
                // Setting a different text converts, then the watcher converts once more.
                ExpectedConversions = Field != Digits ? 2 : 1;
                Field = Digits;
            }
        }
        Conversions += ExpectedConversions;

        ASSERT_EQ(F.ClipboardReads() - Reads, Changed ? 1 : 0) << "tick " << Tick;
        ASSERT_EQ(F.State.LastClipboardText, Last) << "tick " << Tick;
        ASSERT_LE(QString::fromStdString(F.State.LastClipboardText).size(), 42) << "tick " << Tick;
        ASSERT_EQ(F.txtNominal->text(), Field) << "tick " << Tick;
        ASSERT_EQ(Shown + Errors - ConvertedBefore, ExpectedConversions)
            << "tick " << Tick << ", copied " << Current.Copied.toStdString();
        ASSERT_TRUE(F.Timer1->isActive()) << "tick " << Tick;

        // The words the program put on the clipboard are what the next tick sees.
        Changed = ClipboardChanges > 0;
        if (Changed) Current = TCopy{TCopy::Text, QGuiApplication::clipboard()->text(), {}};
    }
    // The script must have reached every rule, not just idled.
    EXPECT_GT(Copies, Ticks / 5);
    EXPECT_GT(Examined, Ticks / 10);
    EXPECT_GT(Conversions, Ticks / 20);
    EXPECT_EQ(F.State.CurrentLanguage, 2);
    EXPECT_GT(Errors, 0);
    EXPECT_TRUE(OtherError.isEmpty()) << OtherError.toStdString();
    RecordProperty("Examined", static_cast<int>(Examined));
    RecordProperty("Conversions", static_cast<int>(Conversions));
    RecordProperty("Errors", static_cast<int>(Errors));
    TForm1::SetErrorReporter(nullptr);
}

} // namespace
