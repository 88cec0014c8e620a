// TForm1 as the program creates it, driven offscreen by real key and mouse
// events where a user acts and by Timer1Timer() where the timer would.

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <png.h>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "VeskCore.h"
#include "VeskEnding.h"
#include "VeskJpeg.h"
#include "VeskPictures.h"
#include "VeskU.h"
#include "VeskWidgets.h"

namespace {

QString ReadFile(const QString& Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(File.readAll());
}

void WriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}
void SetClipboard(const QString& Text) {
    QGuiApplication::clipboard()->setText(Text);
}

// A JPEG resource decoded by the program's own decoder, as the window shows it.
QImage JpegResource(const char* Name) {
    QFile File(QString::fromLatin1(Name));
    if (!File.open(QIODevice::ReadOnly)) return QImage();
    const QByteArray Bytes = File.readAll();
    TJpegImage Decoded;
    std::string Error;
    if (!DecodeJpeg(reinterpret_cast<const std::uint8_t*>(Bytes.constData()),
                    static_cast<std::size_t>(Bytes.size()), Decoded, Error))
        return QImage();
    QImage Image(Decoded.Width, Decoded.Height, QImage::Format_RGB32);
    for (int Row = 0; Row < Decoded.Height; ++Row)
        std::memcpy(Image.scanLine(Row),
                    Decoded.Pixels.data() + static_cast<std::size_t>(Row) * Decoded.Width * 4,
                    static_cast<std::size_t>(Decoded.Width) * 4);
    return Image;
}

// A PNG resource decoded by libpng, not by Qt: the reference a painted
// marker is compared with, whatever Qt makes of the file.
QImage PngResource(const char* Name) {
    QFile File(QString::fromLatin1(Name));
    if (!File.open(QIODevice::ReadOnly)) return QImage();
    const QByteArray Bytes = File.readAll();
    png_image Png{};
    Png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&Png, Bytes.constData(),
                                          static_cast<std::size_t>(Bytes.size())))
        return QImage();
    Png.format = PNG_FORMAT_BGRA; // a QImage::Format_ARGB32 pixel on a little-endian machine
    QImage Image(static_cast<int>(Png.width), static_cast<int>(Png.height), QImage::Format_ARGB32);
    if (!png_image_finish_read(&Png, nullptr, Image.bits(),
                               static_cast<png_int_32>(Image.bytesPerLine()), nullptr)) {
        png_image_free(&Png);
        return QImage();
    }
    return Image;
}

// Lays Picture (with its alpha) on Under at Where, clipped to Clip, by
// the plain blending formula: what a window painting it right shows.
QImage Overlay(QImage Under, const QImage& Picture, QPoint Where, QRect Clip) {
    const QImage Source = Picture.convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Source.height(); ++Y)
        for (int X = 0; X < Source.width(); ++X) {
            const QPoint At = Where + QPoint(X, Y);
            if (!Clip.contains(At) || !Under.rect().contains(At)) continue;
            const QRgb S = Source.pixel(X, Y), U = Under.pixel(At);
            const int A = qAlpha(S);
            const auto Mix = [A](int Top, int Bottom) {
                return (Top * A + Bottom * (255 - A) + 127) / 255;
            };
            Under.setPixel(At, qRgb(Mix(qRed(S), qRed(U)), Mix(qGreen(S), qGreen(U)),
                                    Mix(qBlue(S), qBlue(U))));
        }
    return Under;
}

// The pixels of Area in Painted that differ from Expected (at the same
// place) by more than Tolerance in some channel; the first few are listed.
int DifferentPixels(const QImage& Painted, const QImage& Expected, QRect Area, int Tolerance,
                    std::string& First) {
    int Count = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const QRgb P = Painted.pixel(X, Y), E = Expected.pixel(X, Y);
            if (std::abs(qRed(P) - qRed(E)) <= Tolerance &&
                std::abs(qGreen(P) - qGreen(E)) <= Tolerance &&
                std::abs(qBlue(P) - qBlue(E)) <= Tolerance)
                continue;
            if (++Count <= 3)
                First += QStringLiteral(" (%1,%2) painted #%3 want #%4")
                             .arg(X)
                             .arg(Y)
                             .arg(P & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                             .arg(E & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                             .toStdString();
        }
    return Count;
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Ini = Dir.filePath(QStringLiteral("vesker.ini"));
        TForm1::SetErrorReporter([this](const QString& Text) { Errors << Text; });
        SetClipboard(QStringLiteral("start"));
    }
    void TearDown() override {
        Form.reset();
        TForm1::SetErrorReporter(nullptr);
    }
    TForm1& Create(TWindowAhead Ahead = {}) {
        Form = std::make_unique<TForm1>(Ini.toStdString(), nullptr, std::move(Ahead));
        Form->show();
        return *Form;
    }
    void Type(const QString& Keys) { QTest::keyClicks(Form->txtNominal, Keys); }
    QString Words() const { return Form->memVesk->toPlainText(); }
    void Tick() { Form->Timer1Timer(); }

    QTemporaryDir Dir;
    QString Ini;
    QStringList Errors;
    std::unique_ptr<TForm1> Form;
};

TEST_F(FormTest, LayoutHasEveryControlWhereItIsStored) {
    TForm1& F = Create();
    struct TRow {
        const char* Name;
        QRect Geometry;
        bool Visible;
        bool Hand;
    };
    const TRow Rows[] = {
        {"Image1", {0, 0, 401, 201}, true, false},
        {"Image2", {368, 8, 25, 25}, true, true},
        {"Image3", {344, 8, 25, 25}, true, true},
        {"Image4", {280, 8, 49, 25}, true, true},
        {"Image5", {192, 8, 65, 25}, true, true},
        {"Image6", {16, 101, 100, 30}, true, true},
        {"Image7", {16, 147, 100, 30}, true, true},
        {"imgIna", {128, 8, 33, 18}, true, false},
        {"imgUK", {128, 8, 33, 18}, false, false},
        {"Image8", {160, 85, 100, 30}, false, true},
        {"Image9", {272, 85, 100, 30}, false, true},
        {"lblValue", {147, 38, 110, 13}, false, false},
        {"BitBtn1", {8, 80, 81, 33}, false, false},
        {"txtNominal", {144, 60, 241, 24}, true, false},
        {"memVesk", {144, 104, 241, 81}, true, false},
    };
    for (const TRow& R : Rows) {
        auto* W = F.findChild<QWidget*>(QString::fromLatin1(R.Name));
        ASSERT_NE(W, nullptr) << R.Name;
        EXPECT_EQ(W->geometry(), R.Geometry) << R.Name;
        EXPECT_EQ(W->isVisible(), R.Visible) << R.Name;
        EXPECT_EQ(W->cursor().shape() == Qt::PointingHandCursor, R.Hand) << R.Name;
    }
    // The clip label keeps its right edge and grows left to fit its caption.
    EXPECT_EQ(F.lblClip->geometry().right(), 384);
    EXPECT_GE(F.lblClip->width(), F.lblClip->fontMetrics().horizontalAdvance(F.lblClip->text()));
    EXPECT_EQ(F.lblClip->text(), "Check Clipboard");
    EXPECT_EQ(F.size(), QSize(400, 201));
    EXPECT_TRUE(F.windowFlags() & Qt::FramelessWindowHint);
    // The taskbar's text is the program's name; the layout keeps its caption.
    EXPECT_EQ(F.windowTitle(), "Vesker");
    EXPECT_EQ(F.Caption, "Ordalo 1.00");
    EXPECT_EQ(F.BitBtn1->text(), "Con&vert");
    EXPECT_FALSE(F.txtNominal->hasFrame());
    EXPECT_FALSE(F.memVesk->isEnabled());
    EXPECT_EQ(F.memVesk->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 128));
    EXPECT_EQ(F.txtNominal->font().pixelSize(), 16);
    EXPECT_TRUE(F.txtNominal->font().bold());
    EXPECT_EQ(F.Timer1->interval(), 1500);
    EXPECT_TRUE(F.Timer1->isActive());
    // Tab order: BitBtn1, txtNominal, memVesk.
    QList<QWidget*> Chain;
    for (QWidget* W = F.nextInFocusChain(); W != &F; W = W->nextInFocusChain())
        if (W == F.BitBtn1 || W == F.txtNominal || W == F.memVesk) Chain << W;
    EXPECT_EQ(Chain, (QList<QWidget*>{F.BitBtn1, F.txtNominal, F.memVesk}));
    EXPECT_EQ(F.Image1->pixmap().size(), QSize(400, 200));
    EXPECT_EQ(F.Image8->pixmap().size(), QSize(100, 31));
    EXPECT_EQ(F.Image9->pixmap().size(), QSize(100, 30));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

// Every picture of the window, painted where it belongs, against its
// resource decoded here.
void ExpectEveryPicturePaintedAsItsSource(TForm1& F) {
    const QImage Skin = JpegResource(":/skin.jpg");
    ASSERT_EQ(Skin.size(), QSize(400, 200));
    // What the window system shows: the window's own backing store, not a
    // grab() into a fresh pixmap (which paints by another path).
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    const auto Painted = [&F] {
        F.repaint();
        return F.screen()->grabWindow(F.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto Check = [](const QImage& Got, const QImage& Want, QRect Area, const char* What) {
        std::string First;
        EXPECT_EQ(DifferentPixels(Got, Want, Area, 2, First), 0) << What << ":" << First;
    };
    // The bare skin, away from the controls that paint over it.
    QImage Got = Painted();
    const QRect Controls[] = {F.imgIna->geometry(), F.lblClip->geometry(),
                              F.txtNominal->geometry()};
    for (const QRect& Band : {QRect(0, 0, 400, 8), QRect(0, 26, 400, 12), QRect(0, 51, 144, 149),
                              QRect(0, 86, 400, 114), QRect(0, 0, 128, 200)}) {
        for (const QRect& Control : Controls) ASSERT_FALSE(Band.intersects(Control));
        Check(Got, Skin, Band, "skin");
    }
    // Each marker shows its picture from the frame's top-left corner, over the skin.
    const QRect Marker(128, 8, 33, 18);
    Check(Got, Overlay(Skin, PngResource(":/ina.png"), Marker.topLeft(), Marker), Marker,
          "Indonesian marker");
    F.Image4Click();
    Got = Painted();
    Check(Got, Overlay(Skin, PngResource(":/uk.png"), Marker.topLeft(), Marker), Marker,
          "English marker");
    // The highlights under the pointer: the top 100 x 30 of each lit picture.
    QTest::mouseMove(F.Image6, QPoint(10, 10));
    Got = Painted();
    Check(Got, Overlay(Skin, JpegResource(":/lit6.jpg"), {16, 101}, {16, 101, 100, 30}),
          {16, 101, 100, 30}, "Check Clipboard highlight");
    QTest::mouseMove(F.Image7, QPoint(10, 10));
    Got = Painted();
    Check(Got, Overlay(Skin, JpegResource(":/lit7.jpg"), {16, 147}, {16, 147, 100, 30}),
          {16, 147, 100, 30}, "Don't Check highlight");
    // The program's icon, as the window and the tray get it.
    const QImage Icon = PngResource(":/vesker.png");
    ASSERT_EQ(Icon.size(), QSize(32, 32));
    const QImage Shown = F.windowIcon().pixmap(32, 32).toImage();
    const QImage Flat(32, 32, QImage::Format_RGB32);
    QImage Black = Flat;
    Black.fill(Qt::black);
    QImage White = Flat;
    White.fill(Qt::white);
    // Over black and over white, so that the alpha is compared too.
    for (const QImage& Ground : {Black, White})
        Check(Overlay(Ground, Shown, {0, 0}, Ground.rect()),
              Overlay(Ground, Icon, {0, 0}, Ground.rect()), Ground.rect(), "icon");
}

TEST_F(FormTest, EveryPictureIsPaintedAsItsSource) {
    ExpectEveryPicturePaintedAsItsSource(Create());
}

// As the program starts: the pictures decoded ahead on their own thread, each
// reaching its own control.
TEST_F(FormTest, PicturesDecodedAheadArePaintedAsTheirSources) {
    const TPictureWarmUp Pictures(*qApp);
    ExpectEveryPicturePaintedAsItsSource(Create({Pictures.Pictures, {}}));
}

// The window is skinned: under a dark desktop theme (its palette the
// application's before the window is made) both boxes look as they do under
// the default light one, pixel for pixel: the field white with black digits,
// the words navy on the skin's own box.
TEST_F(FormTest, BoxesKeepTheSkinsColoursUnderADarkTheme) {
    const QImage Skin = JpegResource(":/skin.jpg");
    QRect Field, Box;
    // The window with an amount typed, as painted (no text cursor drawn).
    const auto Shot = [&](const char* Theme) {
        TForm1& F = Create();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&F)) << Theme;
        QTest::keyClicks(F.txtNominal, QStringLiteral("1250"));
        F.txtNominal->clearFocus();
        EXPECT_EQ(Words(), "Seribu Dua Ratus Lima Puluh") << Theme;
        Field = F.txtNominal->geometry();
        Box = F.memVesk->geometry();
        F.repaint();
        QImage Painted =
            F.screen()->grabWindow(F.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        Form.reset();
        return Painted;
    };
    const QImage Light = Shot("light");

    const QPalette Default = QApplication::palette();
    struct TRestore {
        QPalette Palette;
        ~TRestore() { QApplication::setPalette(Palette); }
    } Restore{Default};
    QPalette Dark(QColor(0x35, 0x35, 0x35));
    Dark.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    Dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    Dark.setColor(QPalette::WindowText, Qt::white);
    Dark.setColor(QPalette::ButtonText, Qt::white);
    Dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    QApplication::setPalette(Dark);
    const QImage Got = Shot("dark");

    for (const QRect& Area : {Field, Box}) {
        std::string First;
        EXPECT_EQ(DifferentPixels(Got, Light, Area, 0, First), 0) << First;
    }
    // The ink: the field's darkest pixel black, the words' bluest navy; the
    // field white right of its digits, the box the skin's below its line.
    int Darkest = 255, Bluest = 0;
    for (int Y = Field.top(); Y <= Field.bottom(); ++Y)
        for (int X = Field.left(); X <= Field.right(); ++X) {
            const QRgb P = Got.pixel(X, Y);
            Darkest = std::min(Darkest, std::max({qRed(P), qGreen(P), qBlue(P)}));
        }
    for (int Y = Box.top(); Y <= Box.bottom(); ++Y)
        for (int X = Box.left(); X <= Box.right(); ++X) {
            const QRgb P = Got.pixel(X, Y);
            if (qRed(P) < 40 && qGreen(P) < 40) Bluest = std::max(Bluest, qBlue(P));
        }
    EXPECT_LE(Darkest, 40);
    EXPECT_GE(Bluest, 100);
    QImage White(Got.size(), QImage::Format_RGB32);
    White.fill(Qt::white);
    std::string First;
    EXPECT_EQ(DifferentPixels(Got, White, Field.adjusted(120, 0, 0, 0), 0, First), 0) << First;
    EXPECT_EQ(DifferentPixels(Got, Skin, Box.adjusted(0, 40, 0, 0), 2, First), 0) << First;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

#ifdef Q_OS_LINUX
// Qt reads PNG itself: pictures asked for by name alone would first load each
// of Qt's image plugins to ask whether it reads them, before the first paint.
TEST_F(FormTest, PicturesLoadNoImagePlugin) {
    TForm1& F = Create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    ASSERT_FALSE(F.imgIna->pixmap().isNull());
    ASSERT_FALSE(F.windowIcon().isNull());
    const QString Maps = ReadFile(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(Maps.contains(QStringLiteral("libQt6Gui")));
    EXPECT_FALSE(Maps.contains(QStringLiteral("/imageformats/")));
}
#endif

// The window's faces are those that the layout's names get from Qt itself
// (its substitutions where a name is missing), each at its size and weight.
TEST_F(FormTest, FacesAreThoseTheLayoutNamesGet) {
    TForm1& F = Create();
    struct TRow {
        QWidget* Control;
        const char* Name;
        int Pixels;
        bool Bold;
    };
    for (const TRow& R :
         {TRow{F.lblClip, "MS Sans Serif", 11, false}, TRow{F.txtNominal, "Courier", 16, true},
          TRow{F.memVesk, "MS Sans Serif", 11, true}, TRow{F.BitBtn1, "MS Sans Serif", 11, true}}) {
        QFont ByName(QString::fromLatin1(R.Name));
        ByName.setPixelSize(R.Pixels);
        ByName.setBold(R.Bold);
        const QFontInfo Want(ByName), Got(R.Control->font());
        EXPECT_EQ(Got.family(), Want.family()) << R.Name;
        EXPECT_EQ(Got.styleName(), Want.styleName()) << R.Name;
        EXPECT_EQ(Got.pixelSize(), R.Pixels) << R.Name;
    }
}

TEST_F(FormTest, NoSettingsFileStartsIndonesianCheckingAtOriginAndWritesOnExit) {
    TForm1& F = Create();
    EXPECT_EQ(F.State.CurrentLanguage, 1);
    EXPECT_TRUE(F.State.ClipboardChecking);
    EXPECT_EQ(F.State.LastClipboardText, "Absolutely Unaware");
    EXPECT_EQ(F.pos(), QPoint(0, 0));
    EXPECT_TRUE(F.imgIna->isVisible());
    EXPECT_FALSE(F.imgUK->isVisible());
    EXPECT_TRUE(F.CheckClipboard1->isChecked());
    EXPECT_EQ(F.txtNominal->text(), "");
    EXPECT_EQ(Words(), "");
    EXPECT_FALSE(QFile::exists(Ini)); // reading creates nothing
    F.move(-20, 35);
    Form.reset();
    EXPECT_EQ(ReadFile(Ini), "[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n"
                             "[Form]\r\nZTop=35\r\nZLeft=-20\r\n");
}

TEST_F(FormTest, StartsFromTheSettingsFile) {
    WriteFile(Ini, "[General]\r\nLanguage=english\r\nCheckClipboard=false\r\n[Form]\r\nZTop=120\r\n"
                   "ZLeft=300\r\n");
    TForm1& F = Create();
    EXPECT_EQ(F.State.CurrentLanguage, 2);
    EXPECT_FALSE(F.State.ClipboardChecking);
    EXPECT_FALSE(F.imgIna->isVisible());
    EXPECT_TRUE(F.imgUK->isVisible());
    EXPECT_EQ(F.imgUK->pos(), QPoint(128, 8));
    EXPECT_EQ(F.lblClip->text(), "Don't Check");
    EXPECT_FALSE(F.CheckClipboard1->isChecked());
    EXPECT_EQ(F.pos(), QPoint(300, 120));
    F.Image6Click();
    Form.reset();
    EXPECT_EQ(ReadFile(Ini), "[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n[Form]\r\n"
                             "ZTop=120\r\nZLeft=300\r\n");
}

TEST_F(FormTest, BadTopIsReportedAndTheRestOfStartUpSkipped) {
    WriteFile(Ini,
              "[General]\nLanguage=English\nCheckClipboard=FALSE\n[Form]\nZTop=abc\nZLeft=5\n");
    TForm1& F = Create();
    ASSERT_EQ(Errors, QStringList{"'abc' is not a valid integer value."});
    EXPECT_EQ(F.State.CurrentLanguage, 1);
    EXPECT_TRUE(F.State.ClipboardChecking);
    EXPECT_TRUE(F.imgIna->isVisible());
    EXPECT_EQ(F.lblClip->text(), "Check Clipboard");
    // The caption is whole, its right edge where it is stored.
    EXPECT_GE(F.lblClip->width(), F.lblClip->fontMetrics().horizontalAdvance(F.lblClip->text()));
    EXPECT_EQ(F.lblClip->geometry().right(), 384);
    EXPECT_TRUE(F.CheckClipboard1->isChecked());
    EXPECT_EQ(F.pos(), QPoint(0, 0));
    // The program runs on: typing converts.
    Type("12");
    EXPECT_EQ(Words(), "Dua Belas");
}

// After a start-up stopped by a bad value none of the values read was
// applied: the save at the end writes what the user chose while running and
// replaces the bad value, and keeps the file's other values.
TEST_F(FormTest, SaveAfterABadValueKeepsTheValuesNeverApplied) {
    const QByteArray Stored = "; mine\n[General]\nLanguage=english\nCheckClipboard=FALSE\n[Form]\n";
    struct TCase {
        const char* Name;
        const char* Position; // the [Form] lines
        std::function<void(TForm1&)> User;
        const char* Saved;
    };
    const TCase Cases[] = {
        {"nothing chosen", "ZTop=abc\nZLeft=5\n", [](TForm1&) {},
         "; mine\n[General]\nLanguage=english\nCheckClipboard=FALSE\n[Form]\nZTop=0\nZLeft=5\n"},
        {"language chosen, window moved", "ZTop=abc\nZLeft=5\n",
         [](TForm1& F) {
             F.Image5Click();
             F.move(30, 40);
         },
         "; "
         "mine\n[General]\nLanguage=Indonesia\nCheckClipboard=FALSE\n[Form]\nZTop=40\nZLeft=30\n"},
        {"bad left, mode chosen from the menu", "ZTop=7\nZLeft=0x\n",
         [](TForm1& F) {
             F.CheckClipboard1Click(); // off, then on again
             F.CheckClipboard1Click();
         },
         "; mine\n[General]\nLanguage=english\nCheckClipboard=TRUE\n[Form]\nZTop=7\nZLeft=0\n"},
    };
    for (const TCase& C : Cases) {
        WriteFile(Ini, Stored + C.Position);
        Errors.clear();
        TForm1& F = Create();
        EXPECT_EQ(Errors.size(), 1) << C.Name;
        C.User(F);
        Form.reset();
        EXPECT_EQ(ReadFile(Ini).toStdString(), C.Saved) << C.Name;
    }
    // A start-up that applied the settings saves all four, as ever.
    WriteFile(Ini, Stored + "ZTop=3\nZLeft=4\n");
    Create();
    Form.reset();
    EXPECT_EQ(
        ReadFile(Ini).toStdString(),
        "; mine\n[General]\nLanguage=English\nCheckClipboard=FALSE\n[Form]\nZTop=3\nZLeft=4\n");
}

TEST_F(FormTest, TypingFilterAndLimit) {
    TForm1& F = Create();
    Type("1a2 b,3.-");
    EXPECT_EQ(F.txtNominal->text(), "123");
    Type("4567890123456789");
    EXPECT_EQ(F.txtNominal->text(), "123456789012345"); // 15 typed at most
    QTest::keyClick(F.txtNominal, Qt::Key_Backspace);
    EXPECT_EQ(F.txtNominal->text(), "12345678901234");
    // A digit replacing a selection fits.
    F.txtNominal->setText("123456789012345");
    F.txtNominal->setSelection(0, 3);
    Type("9");
    EXPECT_EQ(F.txtNominal->text(), "9456789012345");
    // Text set by the program and pasted text are not filtered or cut.
    F.txtNominal->setText("1,234,567,890,123");
    EXPECT_EQ(F.txtNominal->text(), "1,234,567,890,123");
    SetClipboard("1,250,000");
    F.txtNominal->selectAll();
    QTest::keyClick(F.txtNominal, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(F.txtNominal->text(), "1,250,000");
    EXPECT_EQ(Words(), "Satu Juta Dua Ratus Lima Puluh Ribu");
}

// Alt and Super (Meta) combinations insert their text into a QLineEdit: they
// are typing, filtered like any key; Ctrl combinations stay commands.
TEST_F(FormTest, ModifiedKeysTypeOnlyDigitsAndCommandsStillWork) {
    TForm1& F = Create();
    F.Image4Click(); // English: a letter in the field would raise an error
    Type("12");
    struct TKey {
        Qt::Key Key;
        Qt::KeyboardModifiers Held;
    };
    const TKey Refused[] = {
        {Qt::Key_V, Qt::AltModifier},
        {Qt::Key_A, Qt::MetaModifier},
        {Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier}, // AltGr on Windows
        {Qt::Key_Minus, Qt::AltModifier},
        {Qt::Key_Comma, Qt::MetaModifier},
    };
    for (const TKey& K : Refused) {
        QTest::keyClick(F.txtNominal, K.Key, K.Held);
        EXPECT_EQ(F.txtNominal->text(), "12")
            << QKeySequence(K.Key | K.Held).toString().toStdString();
    }
    EXPECT_EQ(Words(), "Twelve");
    // A digit with Alt is still a digit, and counts against the 15.
    QTest::keyClick(F.txtNominal, Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(F.txtNominal->text(), "123");
    Type("456789012345");
    ASSERT_EQ(F.txtNominal->text(), "123456789012345");
    QTest::keyClick(F.txtNominal, Qt::Key_6, Qt::AltModifier);
    QTest::keyClick(F.txtNominal, Qt::Key_6, Qt::MetaModifier);
    EXPECT_EQ(F.txtNominal->text(), "123456789012345");
    // The field's own commands work as before.
    QTest::keyClick(F.txtNominal, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(F.txtNominal, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(F.txtNominal->text(), "");
    EXPECT_EQ(ClipboardText(), "123456789012345");
    QTest::keyClick(F.txtNominal, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(F.txtNominal->text(), "123456789012345");
    QTest::keyClick(F.txtNominal, Qt::Key_Home);
    QTest::keyClick(F.txtNominal, Qt::Key_Delete);
    QTest::keyClick(F.txtNominal, Qt::Key_End);
    QTest::keyClick(F.txtNominal, Qt::Key_Left);
    QTest::keyClick(F.txtNominal, Qt::Key_Backspace);
    EXPECT_EQ(F.txtNominal->text(), "2345678901235");
    QTest::keyClick(F.txtNominal, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(F.txtNominal, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "2345678901235");
    SetClipboard("7");
    QTest::keyClick(F.txtNominal, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(F.txtNominal->text(), "7");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

TEST_F(FormTest, ConversionInBothLanguagesAndTheClipboard) {
    TForm1& F = Create();
    Type("0");
    EXPECT_EQ(Words(), "");
    EXPECT_EQ(ClipboardText(), "start"); // an empty result copies nothing
    F.Image4Click();                     // English
    EXPECT_EQ(Words(), "Zero");
    EXPECT_EQ(ClipboardText(), "Zero");
    F.txtNominal->setText("12.5");
    EXPECT_EQ(Words(), "Twelve Point Five");
    F.txtNominal->setText("-5");
    EXPECT_EQ(Words(), "minus Five");
    F.Image5Click(); // Indonesian: not a number it spells
    EXPECT_EQ(Words(), "");
    EXPECT_EQ(ClipboardText(), "minus Five");
    F.Image7Click(); // checking off: shown, never copied
    F.txtNominal->setText("21");
    EXPECT_EQ(Words(), "Dua Puluh Satu");
    EXPECT_EQ(ClipboardText(), "minus Five");
    F.txtNominal->clear();
    EXPECT_EQ(Words(), "");
    EXPECT_TRUE(Errors.isEmpty());
}

// The output box is disabled, so its scrollbar cannot be used: the longest
// words the window can show must fit it whole, in the box's own font. An
// amount's width comes from its groups: the widest spellings of each group,
// combined, give the longest texts; with a fraction, its spoken digits (up to
// twelve after any leading zeros) come from the extended value, so every
// fraction of four digits is spelled for the widest amounts.
TEST_F(FormTest, LongestWordsFitTheOutputBox) {
    TForm1& F = Create();
    // No scroll bar takes its width: the words have the whole box.
    ASSERT_EQ(F.memVesk->viewport()->size(), QSize(241, 81));
    const QFontMetrics Metrics(F.memVesk->font());
    const auto Width = [&Metrics](const std::string& Words) {
        return Metrics.horizontalAdvance(QString::fromStdString(Words));
    };
    std::string Worst;
    int WorstBottom = 0, Checked = 0;
    std::vector<std::string> Clipped; // the amounts whose words do not fit
    const auto Show = [&](const std::string& Amount, const std::string& Words) {
        F.memVesk->setPlainText(QString::fromStdString(Words));
        QCoreApplication::processEvents(); // the layout as it settles on the screen
        QTextCursor End(F.memVesk->document());
        End.movePosition(QTextCursor::End);
        const int Bottom = F.memVesk->cursorRect(End).bottom();
        if (Bottom > WorstBottom) {
            WorstBottom = Bottom;
            Worst = Words;
        }
        if (Bottom >= F.memVesk->viewport()->height()) Clipped.push_back(Amount);
        ++Checked;
    };
    const auto English = [&F](const std::string& Amount) {
        return ConvertInput(Amount, LangEnglish, F.nbr2Text, ".");
    };
    // The three widest spellings of a group, as digits, from First to Last.
    const auto Widest = [&Width](int First, int Last, auto Spell) {
        std::vector<std::pair<int, int>> Groups;
        for (int G = First; G <= Last; ++G) Groups.push_back({Width(Spell(G)), G});
        std::sort(Groups.rbegin(), Groups.rend());
        std::vector<std::string> Digits;
        for (int I = 0; I < 3; ++I)
            Digits.push_back(
                QStringLiteral("%1").arg(Groups[I].second, 3, 10, QLatin1Char('0')).toStdString());
        return Digits;
    };
    const auto SpellEnglish = [&English](int G) { return English(std::to_string(G)); };
    const auto SpellId = [](int G) { return SpellIndonesian(std::to_string(G)); };
    // 15 digits: the leading group from 100 (English: to 921, so that any
    // other groups stay within the currency range).
    const auto Amounts = [](const std::vector<std::string>& Lead,
                            const std::vector<std::string>& Rest) {
        std::vector<std::string> All;
        for (const auto& A : Lead)
            for (const auto& B : Rest)
                for (const auto& C : Rest)
                    for (const auto& D : Rest)
                        for (const auto& E : Rest) All.push_back(A + B + C + D + E);
        return All;
    };
    const std::vector<std::string> EnglishAmounts =
        Amounts(Widest(100, 921, SpellEnglish), Widest(0, 999, SpellEnglish));
    const std::vector<std::string> IndonesianAmounts =
        Amounts(Widest(100, 999, SpellId), Widest(0, 999, SpellId));
    for (const std::string& Amount : IndonesianAmounts) Show(Amount, SpellIndonesian(Amount));
    std::vector<std::pair<int, std::string>> Widths;
    for (const std::string& Amount : EnglishAmounts)
        for (const char* Sign : {"", "-"}) {
            const std::string Words = English(Sign + Amount);
            Show(Sign + Amount, Words);
            Widths.push_back({Width(Words), Sign + Amount});
        }
    // With a fraction: every one of four digits for the three widest amounts.
    std::sort(Widths.rbegin(), Widths.rend());
    std::vector<std::pair<int, std::string>> Fractions;
    for (int I = 0; I < 3; ++I)
        for (int Fraction = 1; Fraction <= 9999; ++Fraction) {
            const std::string Amount =
                Widths[I].second + "." +
                QStringLiteral("%1").arg(Fraction, 4, 10, QLatin1Char('0')).toStdString();
            Fractions.push_back({Width(English(Amount)), Amount});
        }
    std::sort(Fractions.rbegin(), Fractions.rend());
    for (int I = 0; I < 50; ++I) Show(Fractions[I].second, English(Fractions[I].second));
    std::printf("laid out %d of the longest texts; the lowest last line ends at %d of %d px: %s\n",
                Checked, WorstBottom, F.memVesk->viewport()->height(), Worst.c_str());
    std::string Listed;
    for (std::size_t I = 0; I < Clipped.size() && I < 5; ++I) Listed += " " + Clipped[I];
    EXPECT_TRUE(Clipped.empty()) << Clipped.size() << " cut off, among them" << Listed;
}

// Capitals with a suffix make the longest amounts a line longer than the box
// holds at 11 px: those words are shown at 10 px, never smaller, whole. Words
// longer still (a long suffix) keep 10 px and get a scroll bar beside the box
// that reaches their end. Short words are back at 11 px across the whole box.
TEST_F(FormTest, WordsTooLongForTheBoxStayReadableAndReachable) {
    TForm1& F = Create();
    F.English1Click();
    QTextCursor End(F.memVesk->document());
    const auto LastLineShown = [&F, &End] {
        QCoreApplication::processEvents(); // the layout as it settles on the screen
        End.movePosition(QTextCursor::End);
        const QRect Last = F.memVesk->cursorRect(End);
        return Last.top() >= 0 && Last.bottom() < F.memVesk->viewport()->height();
    };
    const auto FirstLineShown = [&F] {
        return F.memVesk->cursorRect(QTextCursor(F.memVesk->document())).top() >= 0;
    };
    const auto ShowsWholeBox = [&F] {
        EXPECT_FALSE(F.scrVesk->isVisible());
        EXPECT_EQ(F.memVesk->geometry(), QRect(144, 104, 241, 81));
    };
    F.txtNominal->setText(QStringLiteral("-777777777777777.7777"));
    EXPECT_EQ(F.memVesk->font().pixelSize(), 11);
    EXPECT_TRUE(LastLineShown());
    ShowsWholeBox();

    F.State.Words.Case = TWordCase::Upper;
    F.State.Words.Suffix = "DOLLARS ONLY, PAID IN FULL WITH THANKS";
    F.BitBtn1Click();
    EXPECT_TRUE(Words().startsWith(QStringLiteral("MINUS SEVEN HUNDRED"))) << Words().toStdString();
    EXPECT_TRUE(Words().endsWith(QStringLiteral(" DOLLARS ONLY, PAID IN FULL WITH THANKS")))
        << Words().toStdString();
    EXPECT_EQ(F.memVesk->font().pixelSize(), 10);
    EXPECT_TRUE(LastLineShown()) << Words().toStdString();
    ShowsWholeBox();

    // A suffix of 100 characters, with spaces and without.
    for (const std::string& Suffix :
         {std::string("RUPIAH SAJA DAN SERATUS TUJUH PULUH ENAM KOMA LIMA ") + "DIBAYAR LUNAS " +
              "OLEH PEMBELI KEPADA PENJUAL PADA HARI INI",
          std::string(100, 'W')}) {
        F.State.Words.Suffix = Suffix;
        F.BitBtn1Click();
        EXPECT_TRUE(Words().endsWith(QString::fromStdString(" " + Suffix)));
        EXPECT_EQ(F.memVesk->font().pixelSize(), 10);
        ASSERT_TRUE(F.scrVesk->isVisible());
        const QRect Bar = F.scrVesk->geometry();
        EXPECT_EQ(Bar.right(), 384);
        EXPECT_EQ(Bar.top(), 104);
        EXPECT_EQ(Bar.height(), 81);
        EXPECT_GE(Bar.width(), 8);
        EXPECT_EQ(F.memVesk->geometry(), QRect(144, 104, 241 - Bar.width(), 81));
        EXPECT_TRUE(F.scrVesk->isEnabled());
        // From the top the last line is out of sight; the bar brings it in.
        EXPECT_TRUE(FirstLineShown());
        EXPECT_FALSE(LastLineShown());
        ASSERT_GT(F.scrVesk->maximum(), 0);
        QTest::mouseClick(F.scrVesk, Qt::LeftButton, {}, QPoint(Bar.width() / 2, Bar.height() - 4));
        F.scrVesk->setValue(F.scrVesk->maximum());
        EXPECT_TRUE(LastLineShown()) << Suffix;
        EXPECT_FALSE(FirstLineShown());
        // No line runs past the box's right edge.
        for (QTextBlock Block = F.memVesk->document()->begin(); Block.isValid();
             Block = Block.next())
            for (int I = 0; I < Block.layout()->lineCount(); ++I) {
                const QTextLine Line = Block.layout()->lineAt(I);
                const QString Text =
                    Block.text().mid(Line.textStart(), Line.textLength()).trimmed();
                const int Right =
                    2 + qRound(Line.x()) + QFontMetrics(F.memVesk->font()).horizontalAdvance(Text);
                EXPECT_LE(Right, F.memVesk->viewport()->width()) << Text.toStdString();
            }
    }

    // Short words again: the stored size, the whole box, no bar.
    F.State.Words.Suffix = "ONLY";
    F.txtNominal->setText(QStringLiteral("5"));
    EXPECT_EQ(Words(), "FIVE ONLY");
    EXPECT_EQ(F.memVesk->font().pixelSize(), 11);
    ShowsWholeBox();
    EXPECT_TRUE(FirstLineShown());
}

TEST_F(FormTest, LanguageHotAreasConvertAndSwapTheMarker) {
    TForm1& F = Create();
    Type("1250000");
    QTest::mouseClick(F.Image4, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(F.State.CurrentLanguage, 2);
    EXPECT_EQ(Words(), "One Million Two Hundred Fifty Thousand");
    EXPECT_TRUE(F.imgUK->isVisible());
    EXPECT_FALSE(F.imgIna->isVisible());
    // Set Language's radio items mark the language in use, however chosen.
    ASSERT_TRUE(F.Indonesia1->isCheckable() && F.English1->isCheckable());
    ASSERT_NE(F.English1->actionGroup(), nullptr);
    EXPECT_EQ(F.English1->actionGroup(), F.Indonesia1->actionGroup());
    EXPECT_TRUE(F.English1->actionGroup()->isExclusive());
    EXPECT_TRUE(F.English1->isChecked());
    EXPECT_FALSE(F.Indonesia1->isChecked());
    QTest::mouseClick(F.Image5, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(Words(), "Satu Juta Dua Ratus Lima Puluh Ribu");
    EXPECT_TRUE(F.imgIna->isVisible());
    EXPECT_TRUE(F.Indonesia1->isChecked());
    EXPECT_FALSE(F.English1->isChecked());
    F.English1->trigger();
    EXPECT_TRUE(F.English1->isChecked());
    EXPECT_FALSE(F.Indonesia1->isChecked());
    F.Indonesia1->trigger();
    EXPECT_TRUE(F.Indonesia1->isChecked());
    // An empty field: the box is cleared and nothing copied.
    F.txtNominal->clear();
    SetClipboard("kept");
    F.English1Click();
    EXPECT_EQ(Words(), "");
    EXPECT_EQ(ClipboardText(), "kept");
}

TEST_F(FormTest, EnglishErrorKeepsTheBoxAndRestartsTheTimer) {
    TForm1& F = Create();
    F.Image4Click();
    Type("42");
    ASSERT_EQ(Words(), "Forty Two");
    F.txtNominal->setText(",,");
    EXPECT_EQ(Errors, QStringList{"'' is not a valid floating point value."});
    EXPECT_EQ(Words(), "Forty Two");
    EXPECT_TRUE(F.Timer1->isActive());
    F.txtNominal->setText("922,337,203,685,478");
    EXPECT_EQ(Errors.last(), "'922337203685478' is not a valid floating point value.");
    // A switch whose conversion fails changes the language, not the markers.
    F.Image5Click();
    F.txtNominal->setText("1e99");
    Errors.clear();
    F.Image4Click();
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(F.State.CurrentLanguage, 2);
    EXPECT_TRUE(F.imgIna->isVisible());
    EXPECT_FALSE(F.imgUK->isVisible());
    // Chosen from the menu, the radio mark goes back to the markers too.
    F.English1->trigger();
    EXPECT_TRUE(F.imgIna->isVisible());
    EXPECT_TRUE(F.Indonesia1->isChecked());
    EXPECT_FALSE(F.English1->isChecked());
}

// While the window is hidden, the icon's tip says what the watcher read and
// what it made of it, so that a misreading shows without opening the window.
TEST_F(FormTest, TrayTipShowsTheLastTextReadAndItsWords) {
    TForm1& F = Create();
    F.hide();
    EXPECT_EQ(F.TrayTip(), "");
    SetClipboard("1.250.000,00");
    Tick();
    EXPECT_EQ(F.TrayTip(),
              QString::fromUtf8("1.250.000,00 \u2192 Satu Juta Dua Ratus Lima Puluh Ribu"));
    SetClipboard("999,999,999,999,999");
    Tick();
    EXPECT_EQ(F.TrayTip().size(), 127);
    EXPECT_TRUE(F.TrayTip().endsWith("..."));
    F.show();
    EXPECT_EQ(F.TrayTip(), "");
}

TEST_F(FormTest, WatcherExaminesEachTextOnce) {
    TForm1& F = Create();
    SetClipboard("1,250,000");
    Tick();
    EXPECT_EQ(F.txtNominal->text(), "1250000");
    EXPECT_EQ(ClipboardText(), "Satu Juta Dua Ratus Lima Puluh Ribu");
    Tick(); // sees its own words, remembers them, does nothing
    EXPECT_EQ(F.State.LastClipboardText, "Satu Juta Dua Ratus Lima Puluh Ribu");
    EXPECT_EQ(F.txtNominal->text(), "1250000");
    // The same number copied again converts again.
    SetClipboard("1,250,000");
    Tick();
    EXPECT_EQ(ClipboardText(), "Satu Juta Dua Ratus Lima Puluh Ribu");

    struct TCase {
        const char* Copied;
        const char* Field; // what the field holds afterwards
    };
    const TCase Cases[] = {
        // Cents have no Indonesian words: the amount is left alone.
        {"12.50", "1250000"},
        {"2.500.000,00", "2500000"},
        {"  7\t\n", "7"},
        {"-5", "-5"},
        {"1e5", "1e5"},
        // No amounts.
        {", 5", "1e5"},
        {"081234567890", "1e5"},
        {"1,2,3", "1e5"},
        // Longer than the 19 characters examined: left alone, never cut.
        {"1,234,567,890,123,456", "1e5"},
        {"hello", "1e5"},
        {"", "1e5"},
        {"1 2", "1e5"},
    };
    for (const TCase& C : Cases) {
        SetClipboard(QString::fromLatin1(C.Copied));
        Tick();
        EXPECT_EQ(F.txtNominal->text(), C.Field) << C.Copied;
    }
    // Zero in Indonesian: nothing replaces it, so copying it again is ignored.
    SetClipboard("0");
    Tick();
    EXPECT_EQ(F.txtNominal->text(), "0");
    F.txtNominal->setText("3");
    SetClipboard("0");
    Tick();
    EXPECT_EQ(F.txtNominal->text(), "3");
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(FormTest, WatcherOffReadsNothingAndPicturesChangeNothing) {
    TForm1& F = Create();
    F.Image7Click();
    EXPECT_EQ(F.lblClip->text(), "Don't Check");
    SetClipboard("77");
    const long long Before = F.ClipboardReads();
    Tick();
    EXPECT_EQ(F.ClipboardReads(), Before);
    EXPECT_EQ(F.txtNominal->text(), "");
    QTest::mouseClick(F.Image6, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(F.lblClip->text(), "Check Clipboard");
    Tick();
    EXPECT_EQ(F.txtNominal->text(), "77");

    auto* Picture = new QMimeData;
    Picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(Picture);
    Tick();
    EXPECT_EQ(F.txtNominal->text(), "77");
    // Unchanged clipboard: the tick looks at the text it already read.
    const long long Reads = F.ClipboardReads();
    Tick();
    Tick();
    EXPECT_EQ(F.ClipboardReads(), Reads);
}

TEST_F(FormTest, SecretClipboardIsNeverExamined) {
    TForm1& F = Create();
    auto* Secret = new QMimeData;
    Secret->setText(QStringLiteral("123456"));
    Secret->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    QGuiApplication::clipboard()->setMimeData(Secret);
    Tick();
    EXPECT_EQ(F.txtNominal->text(), "");
    EXPECT_EQ(ClipboardText(), "123456");
    EXPECT_EQ(F.State.LastClipboardText, "Absolutely Unaware");
}

TEST_F(FormTest, WatcherConversionErrorIsReportedTwice) {
    TForm1& F = Create();
    F.Image4Click();
    SetClipboard("9999999999999999");
    Tick();
    EXPECT_EQ(Errors, QStringList({"'9999999999999999' is not a valid floating point value.",
                                   "'9999999999999999' is not a valid floating point value."}));
    EXPECT_TRUE(F.Timer1->isActive());
}

// Refused numbers keep arriving while nobody is at the screen, and each error
// box's loop runs the next ticks: the real boxes, closed only at the end.
TEST_F(FormTest, WatcherErrorBoxesAreNeverStacked) {
    TForm1::SetErrorReporter(nullptr); // the program's own message box
    TForm1& F = Create();
    F.Image4Click(); // English: 16 digits are beyond its range
    F.Timer1->setInterval(10);
    int Copied = 0, MostOpen = 0;
    QTimer User;
    User.setInterval(5);
    QObject::connect(&User, &QTimer::timeout, [&] {
        int Open = 0;
        for (QWidget* W : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(W) && W->isVisible()) ++Open;
        MostOpen = std::max(MostOpen, Open);
        if (Copied < 40)
            SetClipboard(QString::number(9000000000000000LL + ++Copied));
        else if (auto* Box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            Box->done(QDialog::Accepted); // somebody came back and closes them
    });
    User.start();
    SetClipboard(QStringLiteral("9999999999999999"));
    F.Timer1Timer(); // returns once every box it led to is closed
    User.stop();
    EXPECT_EQ(MostOpen, 1);
    EXPECT_GE(Copied, 40);
    // The conversions went on behind the box: the field has a later number.
    EXPECT_NE(F.txtNominal->text(), "9999999999999999");
    EXPECT_TRUE(F.Timer1->isActive());
    // A switch still reports as before.
    TForm1::SetErrorReporter([this](const QString& Text) { Errors << Text; });
    F.Image5Click();
    F.Image4Click();
    EXPECT_EQ(Errors.size(), 1);
}

TEST_F(FormTest, CheckClipboardMenuItemFlipsItsMarkThenApplies) {
    TForm1& F = Create();
    F.CheckClipboard1Click();
    EXPECT_FALSE(F.CheckClipboard1->isChecked());
    EXPECT_FALSE(F.State.ClipboardChecking);
    EXPECT_EQ(F.lblClip->text(), "Don't Check");
    // The hot areas leave the mark alone; the next menu click flips it first.
    F.Image6Click();
    EXPECT_FALSE(F.CheckClipboard1->isChecked());
    F.CheckClipboard1Click();
    EXPECT_TRUE(F.CheckClipboard1->isChecked());
    EXPECT_TRUE(F.State.ClipboardChecking);
    F.CheckClipboard1->trigger(); // chosen from the menu
    EXPECT_FALSE(F.CheckClipboard1->isChecked());
    EXPECT_FALSE(F.State.ClipboardChecking);
}

TEST_F(FormTest, HoverHighlightFollowsThePointer) {
    TForm1& F = Create();
    const auto Lit = [](TImage* Image) { return !Image->pixmap().isNull(); };
    QTest::mouseMove(F.Image6, QPoint(10, 10));
    EXPECT_TRUE(Lit(F.Image6));
    EXPECT_EQ(F.Image6->pixmap().size(), QSize(100, 31)); // a copy of Image8's picture
    QTest::mouseClick(F.Image6, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(Lit(F.Image6)); // released: cleared
    QTest::mouseMove(F.Image6, QPoint(12, 12));
    EXPECT_TRUE(Lit(F.Image6)); // back on the next move
    QTest::mouseMove(F.Image7, QPoint(10, 10));
    EXPECT_TRUE(Lit(F.Image7));
    QTest::mouseMove(F.Image1, QPoint(60, 140)); // bare skin between the buttons
    EXPECT_FALSE(Lit(F.Image6));
    EXPECT_FALSE(Lit(F.Image7));
    // Straight out of the window from a lit area: it goes dark, and lights
    // again when the pointer comes back.
    QTest::mouseMove(F.Image7, QPoint(10, 10));
    ASSERT_TRUE(Lit(F.Image7));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&F, &Leave);
    EXPECT_FALSE(Lit(F.Image7));
    QTest::mouseMove(F.Image7, QPoint(11, 11));
    EXPECT_TRUE(Lit(F.Image7));
}

TEST_F(FormTest, DragOnTheSkinMovesTheWindowOnRelease) {
    TForm1& F = Create();
    F.move(100, 50);
    QTest::mousePress(F.Image1, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseRelease(F.Image1, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(F.pos(), QPoint(100, 50));
    QTest::mousePress(F.Image1, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseRelease(F.Image1, Qt::LeftButton, {}, QPoint(90, 60));
    EXPECT_EQ(F.pos(), QPoint(130, 50));
}

TEST_F(FormTest, CloseAreaAndExitEndTheProgram) {
    TForm1& F = Create();
    QSignalSpy Ends(&F, &TForm1::Terminate);
    QTest::mouseClick(F.Image2, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Ends.count(), 1);
    F.Exit1->trigger();
    EXPECT_EQ(Ends.count(), 2);
    Form.reset();
    EXPECT_TRUE(QFile::exists(Ini));
}

// The list the e2e tests choose the icon's menu items from, counting keys
// (tests/e2e/tray-menu.txt), is the menu the window makes: its captions,
// separators and submenus in order, every item enabled (a disabled one
// would be passed over by the keys).
TEST_F(FormTest, TheE2eMenuListIsTheMenu) {
    TForm1& F = Create();
    const auto Line = [](const QAction* A) {
        if (A->isSeparator()) return QStringLiteral("-");
        return A->isEnabled() ? A->text() : A->text() + QStringLiteral(" (disabled)");
    };
    QStringList Made;
    for (const QAction* A : F.PopupMenu1->actions()) {
        Made << Line(A);
        if (A->menu())
            for (const QAction* B : A->menu()->actions()) Made << QStringLiteral("  ") + Line(B);
    }
    QFile List(QStringLiteral(VESKER_TRAY_MENU));
    ASSERT_TRUE(List.open(QIODevice::ReadOnly | QIODevice::Text)) << VESKER_TRAY_MENU;
    QStringList Listed;
    for (const QString& L : QString::fromUtf8(List.readAll()).split(QLatin1Char('\n')))
        if (!L.isEmpty() && !L.startsWith(QLatin1Char('#'))) Listed << L;
    // As lines, to read where they part.
    EXPECT_EQ(Listed.join(QLatin1Char('\n')).toStdString(),
              Made.join(QLatin1Char('\n')).toStdString());
}

TEST_F(FormTest, PopupMenuItems) {
    TForm1& F = Create();
    QStringList Items;
    for (QAction* A : F.PopupMenu1->actions())
        Items << (A->isSeparator() ? QStringLiteral("-") : A->text());
    EXPECT_EQ(Items,
              QStringList({"Show Window", "Hide Window", "-", "Set Language", "Words", "-",
                           "Check Clipboard", "Start at Login", "-", "About Vesker", "Exit"}));
    EXPECT_EQ(F.PopupMenu1->defaultAction(), F.ShowMaximize1);
    EXPECT_TRUE(F.ShowMaximize1->font().bold());
    QStringList Languages;
    for (QAction* A : F.SetLanguage1->menu()->actions()) Languages << A->text();
    EXPECT_EQ(Languages, QStringList({"Indonesia", "English"}));
    EXPECT_TRUE(F.CheckClipboard1->isCheckable());
    EXPECT_TRUE(F.StartAtLogin1->isCheckable());
    for (const char* Name :
         {"ShowMaximize1", "ShowMinimize1", "N1", "SetLanguage1", "Indonesia1", "English1", "N3",
          "CheckClipboard1", "StartAtLogin1", "N2", "About1", "Exit1"})
        EXPECT_NE(F.findChild<QAction*>(QString::fromLatin1(Name)), nullptr) << Name;
}

TEST_F(FormTest, HideAndShowFromTheMenu) {
    TForm1& F = Create();
    // Offscreen there is no notification area: hiding minimises instead.
    ASSERT_FALSE(F.TrayAvailable());
    F.ShowMinimize1->trigger();
    EXPECT_TRUE(F.isMinimized());
    F.ShowMaximize1->trigger();
    EXPECT_FALSE(F.isMinimized());
    EXPECT_TRUE(F.isVisible());
    F.ShowMaximize1->trigger(); // shown already: nothing changes
    EXPECT_TRUE(F.isVisible());
    // While hidden, a language switch from the menu converts and copies.
    F.txtNominal->setText("15");
    F.hide();
    F.English1->trigger();
    EXPECT_EQ(Words(), "Fifteen");
    EXPECT_EQ(ClipboardText(), "Fifteen");
    F.Indonesia1->trigger();
    EXPECT_EQ(ClipboardText(), "Lima Belas");
}

// Counts the paint events of a widget: the field repaints its cursor at each
// blink.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* Widget) { Widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// Paints of the focused field over Ms of nothing happening.
int PaintsOver(TPaintCounter& Counter, int Ms) {
    Counter.Paints = 0;
    QTest::qWait(Ms);
    return Counter.Paints;
}

// The focused field's cursor blinks for a while after the focus, a key or a
// click, then stays lit without repainting, until the next key or click.
TEST_F(FormTest, CursorStopsBlinkingWhenLeftAlone) {
    TForm1& F = Create();
    F.activateWindow();
    F.txtNominal->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&F] { return F.txtNominal->hasFocus(); }));
    QStyleHints* Hints = QGuiApplication::styleHints();
    const int Flash = Hints->cursorFlashTime();
    ASSERT_GT(Flash, 0);
    // Long enough for one blink.
    const int BlinkFor = Flash * 3 / 4;
    F.txtNominal->SetBlinkFor(BlinkFor);
    TPaintCounter Counter(F.txtNominal);
    QTest::qWait(BlinkFor + 50);
    EXPECT_EQ(Hints->cursorFlashTime(), 0);
    EXPECT_EQ(PaintsOver(Counter, Flash), 0) << "still blinking when left alone";

    // A key brings the blinking back, for a while, and so does a click.
    QTest::keyClick(F.txtNominal, Qt::Key_1);
    EXPECT_EQ(F.txtNominal->text(), "1");
    EXPECT_EQ(Hints->cursorFlashTime(), Flash);
    EXPECT_GE(PaintsOver(Counter, BlinkFor - 50), 1) << "blinking after a key";
    QTest::qWait(100);
    EXPECT_EQ(PaintsOver(Counter, Flash), 0) << "still blinking after a key";
    QTest::mouseClick(F.txtNominal, Qt::LeftButton);
    EXPECT_GE(PaintsOver(Counter, BlinkFor - 50), 1) << "blinking after a click";
    // Leaving the field gives other fields the platform's blinking back.
    F.txtNominal->clearFocus();
    EXPECT_EQ(Hints->cursorFlashTime(), Flash);
}

#ifdef Q_OS_UNIX
// With no descriptor left for its pipe the end signals cannot be watched: one
// line on standard error says so, and the signals keep their default action.
TEST(EndSignals, SaysOnceWhenItCannotMakeItsPipe) {
    std::FILE* Log = std::tmpfile();
    ASSERT_TRUE(Log);
    std::fflush(stderr);
    const int Stderr = ::dup(2);
    ASSERT_GE(Stderr, 0);
    ::dup2(::fileno(Log), 2);
    // The limit at the lowest free descriptor: no new one can be opened.
    const int Lowest = ::open("/dev/null", O_RDONLY);
    ::close(Lowest);
    rlimit Before{};
    ::getrlimit(RLIMIT_NOFILE, &Before);
    rlimit None = Before;
    None.rlim_cur = static_cast<rlim_t>(Lowest);
    const bool Limited = Lowest >= 0 && ::setrlimit(RLIMIT_NOFILE, &None) == 0;
    QObject Context;
    if (Limited) InstallEndSignals(&Context, [] {});
    ::setrlimit(RLIMIT_NOFILE, &Before);
    std::fflush(stderr);
    ::dup2(Stderr, 2);
    ::close(Stderr);
    ASSERT_TRUE(Limited);

    std::rewind(Log);
    char Buffer[512] = {};
    const std::size_t Size = std::fread(Buffer, 1, sizeof Buffer - 1, Log);
    std::fclose(Log);
    EXPECT_EQ(std::string(Buffer, Size),
              "vesker: cannot watch for SIGTERM, SIGINT and SIGHUP (Too many open files); ending "
              "the program by one of them will not save its settings\n");
    struct sigaction Now {};
    ::sigaction(SIGTERM, nullptr, &Now);
    EXPECT_EQ(Now.sa_handler, SIG_DFL);
}
#endif

} // namespace
