#include "VeskU.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "VeskAboutBox.h"
#include "VeskAccessible.h"
#include "VeskCentred.h"
#include "VeskClipboardWatch.h"
#include "VeskDesktopLogin.h"
#include "VeskFonts.h"
#include "VeskFormRules.h"
#include "VeskLaunch.h"
#include "VeskPictures.h"
#include "VeskSettings.h"
#include "VeskTextBytes.h"
#include "VeskTray.h"
#include "VeskWidgets.h"
#include "ui_VeskU.h"

namespace {

void ShowErrorBox(const QString& Text) {
    QMessageBox Box(QMessageBox::Critical, QStringLiteral("Vesker"), Text, QMessageBox::Ok);
    Box.exec();
}

TForm1::TReporter& Reporter() {
    static TForm1::TReporter Current = ShowErrorBox;
    return Current;
}

// The default error handler: no exception leaves a handler into Qt.
template <class F> void Guard(F&& Body) {
    try {
        Body();
    } catch (const std::exception& E) {
        TForm1::ReportError(E.what());
    } catch (...) {
        TForm1::ReportError("Unexpected error");
    }
}

// Restarts the poll timer however the conversion ends, where it polls.
struct TTimerRestart {
    QTimer* Timer;
    bool Polls;
    ~TTimerRestart() {
        if (Polls) Timer->start();
    }
};

QFont PixelFont(const QString& Family, int Pixels, bool Bold) {
    QFont Font(Family);
    Font.setFamilies(DesktopFaces(Family));
    Font.setPixelSize(Pixels);
    Font.setBold(Bold);
    return Font;
}

const QColor SkinGray(128, 128, 128);
const QColor Navy(0, 0, 128);
const QRect ClipLabelRect(307, 38, 78, 13);
const QRect WordsBoxRect(144, 104, 241, 81);

} // namespace

void TForm1::SetErrorReporter(TReporter NewReporter) {
    Reporter() = NewReporter ? std::move(NewReporter) : TReporter(ShowErrorBox);
}

int TForm1::WatcherAtWork = 0;
bool TForm1::WatcherBoxOpen = false;

void TForm1::ReportError(const std::string& Message) {
    const QString Text = FromBytes(DisplayMessage(Message));
    if (WatcherAtWork == 0) {
        Reporter()(Text);
        return;
    }
    if (WatcherBoxOpen) return; // the conversion ran; only its box is not stacked
    // While the box is open its loop is not the watcher at work: a switch from
    // the tray menu reports as ever, a tick counts itself again.
    struct TBoxOpen {
        int AtWork = std::exchange(WatcherAtWork, 0);
        TBoxOpen() { WatcherBoxOpen = true; }
        ~TBoxOpen() {
            WatcherAtWork = AtWork;
            WatcherBoxOpen = false;
        }
    } Open;
    Reporter()(Text);
}

TForm1::TForm1(std::optional<std::string> SettingsPath, QWidget* Parent, TWindowAhead StartedAhead)
    : QWidget(Parent), Ui(new Ui::TForm1), FixedSettingsPath(std::move(SettingsPath)),
      Ahead(std::move(StartedAhead)) {
    LoadLayout();
    Guard([this] { FormCreate(); });
    StartupPos = pos();
}

TForm1::~TForm1() {
    if (!Destroyed) {
        Destroyed = true;
        Guard([this] { FormDestroy(); });
    }
    delete Ui;
}

std::string TForm1::SettingsFile() const {
    return FixedSettingsPath ? *FixedSettingsPath : SettingsPathFor(ProgramPath());
}

// Loading the stored layout: controls, their stored properties and pictures,
// the components, the window at the top-left corner.
void TForm1::LoadLayout() {
    // The layout's face before its controls exist: they inherit it, and no
    // other face is ever loaded for them.
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));
    Ui->setupUi(this);
    Caption = windowTitle();
    setWindowTitle(QStringLiteral("Vesker"));
    Image1 = Ui->Image1;
    Image2 = Ui->Image2;
    Image3 = Ui->Image3;
    Image4 = Ui->Image4;
    Image5 = Ui->Image5;
    Image6 = Ui->Image6;
    Image7 = Ui->Image7;
    Image8 = Ui->Image8;
    Image9 = Ui->Image9;
    imgIna = Ui->imgIna;
    imgUK = Ui->imgUK;
    lblClip = Ui->lblClip;
    lblValue = Ui->lblValue;
    BitBtn1 = Ui->BitBtn1;
    txtNominal = Ui->txtNominal;
    memVesk = Ui->memVesk;

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(400, 201);
    QPalette Window = palette();
    Window.setColor(QPalette::Window, SkinGray);
    setPalette(Window);
    setAutoFillBackground(true);

    for (QLabel* Label : {lblClip, lblValue}) {
        QPalette P = Label->palette();
        P.setColor(QPalette::WindowText, Qt::white);
        Label->setPalette(P);
        Label->setAutoFillBackground(false);
    }
    // The stored caption is whole too, should start-up stop before the mode is shown.
    SetClipCaption(lblClip->text());
    BitBtn1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    QPalette Button = BitBtn1->palette();
    Button.setColor(QPalette::ButtonText, Qt::blue);
    BitBtn1->setPalette(Button);

    txtNominal->setFont(PixelFont(QStringLiteral("Courier"), 16, true));
    // The field is white with black digits, on the skin's white box,
    // whatever the desktop's colours (a dark theme would make it a dark field
    // on the light skin).
    QPalette Field = txtNominal->palette();
    for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        Field.setColor(Group, QPalette::Text, Qt::black);
        Field.setColor(Group, QPalette::Base, Qt::white);
    }
    txtNominal->setPalette(Field);
    // A disabled memo greys its text: keep it navy and readable in every state.
    memVesk->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    QPalette Memo = memVesk->palette();
    for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        Memo.setColor(Group, QPalette::Text, Navy);
        Memo.setColor(Group, QPalette::Base, Qt::transparent);
    }
    memVesk->setPalette(Memo);
    // A memo without scroll bars, as stored (disabled, it could not be
    // scrolled anyway), its words close to the edges as in an edit control:
    // the longest words of both languages then fit its 241 x 81.
    memVesk->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memVesk->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memVesk->document()->setDocumentMargin(2);
    memVesk->viewport()->setAutoFillBackground(false);
    // The scroll bar for words too long for the box: the form's own, over the
    // box's right edge, moving the box's hidden one.
    scrVesk = new QScrollBar(Qt::Vertical, this);
    scrVesk->setObjectName(QStringLiteral("scrVesk"));
    scrVesk->hide();
    QScrollBar* Inner = memVesk->verticalScrollBar();
    connect(Inner, &QScrollBar::rangeChanged, scrVesk, [this, Inner](int Min, int Max) {
        scrVesk->setRange(Min, Max);
        scrVesk->setPageStep(Inner->pageStep());
    });
    connect(Inner, &QScrollBar::valueChanged, scrVesk, &QScrollBar::setValue);
    connect(scrVesk, &QScrollBar::valueChanged, Inner, &QScrollBar::setValue);

    LoadPictures();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1500);
    Clipboard = new TClipboardWatch(std::move(Ahead.ClipboardReader), this);

    ApplyStoredSpeller(nbr2Text);
    CreateMenu();
    CreateTrayIconSoon();
    ConnectHandlers();
    MakeAccessible();
    // Where the clipboard's change notification comes, it drives the
    // watcher's tick (and a first tick looks at what the clipboard holds at
    // start); elsewhere Timer1 polls.
    if (Clipboard->Notifies())
        Clipboard->Recheck();
    else
        Timer1->start();
    move(0, 0);
}

void TForm1::LoadPictures() {
    // The program's icon, every window's: set with the window's pictures, so
    // that its own is decoded beside the start too. The one box before the
    // window (another copy does not answer) sets it itself.
    QApplication::setWindowIcon(ProgramIcon(Ahead.Pictures));
    const auto Put = [this](TImage* Image, TPicture Which) {
        const TDecodedPicture Picture = Ahead.Pictures.Get(Which);
        if (!Picture.Error.empty()) ReportError(Picture.Error);
        if (!Picture.Image.isNull()) Image->setPixmap(QPixmap::fromImage(Picture.Image));
    };
    Put(Image1, TPicture::Skin);
    Put(Image8, TPicture::Lit6);
    Put(Image9, TPicture::Lit7);
    Put(imgIna, TPicture::Ina);
    Put(imgUK, TPicture::Uk);
}

void TForm1::CreateMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto Item = [](QMenu* Menu, const char* Name, const QString& Caption) {
        QAction* Action = Menu->addAction(Caption);
        Action->setObjectName(QString::fromLatin1(Name));
        return Action;
    };
    const auto Separator = [](QMenu* Menu, const char* Name) {
        QAction* Action = Menu->addSeparator();
        Action->setObjectName(QString::fromLatin1(Name));
        return Action;
    };
    ShowMaximize1 = Item(PopupMenu1, "ShowMaximize1", QStringLiteral("Show Window"));
    QFont Bold = ShowMaximize1->font();
    Bold.setBold(true);
    ShowMaximize1->setFont(Bold);
    PopupMenu1->setDefaultAction(ShowMaximize1);
    ShowMinimize1 = Item(PopupMenu1, "ShowMinimize1", QStringLiteral("Hide Window"));
    N1 = Separator(PopupMenu1, "N1");
    QMenu* Languages = PopupMenu1->addMenu(QStringLiteral("Set Language"));
    Languages->setObjectName(QStringLiteral("SetLanguageMenu"));
    SetLanguage1 = Languages->menuAction();
    SetLanguage1->setObjectName(QStringLiteral("SetLanguage1"));
    Indonesia1 = Item(Languages, "Indonesia1", QStringLiteral("Indonesia"));
    English1 = Item(Languages, "English1", QStringLiteral("English"));
    // Radio items, as in the Words submenu: the mark shows the language in use.
    auto* LanguageGroup = new QActionGroup(Languages);
    for (QAction* Language : {Indonesia1, English1}) {
        Language->setCheckable(true);
        LanguageGroup->addAction(Language);
    }
    QMenu* Words = PopupMenu1->addMenu(QStringLiteral("Words"));
    Words->setObjectName(QStringLiteral("WordsMenu"));
    Words1 = Words->menuAction();
    Words1->setObjectName(QStringLiteral("Words1"));
    CreateWordsMenu(Words);
    N3 = Separator(PopupMenu1, "N3");
    CheckClipboard1 = Item(PopupMenu1, "CheckClipboard1", QStringLiteral("Check Clipboard"));
    CheckClipboard1->setCheckable(true);
    CheckClipboard1->setChecked(true);
    StartAtLogin1 = Item(PopupMenu1, "StartAtLogin1", QStringLiteral("Start at Login"));
    StartAtLogin1->setCheckable(true);
    ShowStartAtLogin();
    N2 = Separator(PopupMenu1, "N2");
    About1 = Item(PopupMenu1, "About1", QStringLiteral("About Vesker"));
    Exit1 = Item(PopupMenu1, "Exit1", QStringLiteral("Exit"));
}

void TForm1::CreateWordsMenu(QMenu* Words) {
    // The options in the order of their one table: a group of radio items
    // for each option with named values, each item setting its value, and
    // the suffix's dialog where its row stands; separators between them.
    for (const TWordChoiceRow& C : WordChoices) {
        if (!Words->actions().isEmpty()) Words->addSeparator();
        if (!HasNamedValues(C.Choice)) {
            Suffix1 = Words->addAction(QStringLiteral("Suffix..."));
            Suffix1->setObjectName(QStringLiteral("Suffix1"));
            connect(Suffix1, &QAction::triggered, this, &TForm1::Suffix1Click);
            continue;
        }
        auto* Group = new QActionGroup(Words);
        for (const TWordValueRow& V : WordValues) {
            if (V.Choice != C.Choice) continue;
            QAction* Action = Words->addAction(QString::fromUtf8(V.Caption));
            Action->setObjectName(QString::fromLatin1(V.Action));
            Action->setCheckable(true);
            Group->addAction(Action);
            WordActions.push_back({&V, Action});
            connect(Action, &QAction::triggered, this, [this, Row = &V] {
                TWordOptions Options = State.Words;
                SetWordChoiceValue(Options, Row->Choice, Row->Value);
                ChangeWordOptions(Options);
            });
        }
    }
    const auto Named = [Words](const char* Name) {
        return Words->findChild<QAction*>(QString::fromLatin1(Name));
    };
    Classic1 = Named("Classic1");
    Kbbi1 = Named("Kbbi1");
    TitleCase1 = Named("TitleCase1");
    LowerCase1 = Named("LowerCase1");
    UpperCase1 = Named("UpperCase1");
    SentenceCase1 = Named("SentenceCase1");
    PlainAmounts1 = Named("PlainAmounts1");
    IndonesianAmounts1 = Named("IndonesianAmounts1");
    ShowWordOptions();
}

void TForm1::ShowWordOptions() {
    for (const auto& [Row, Action] : WordActions)
        Action->setChecked(WordChoiceValue(State.Words, Row->Choice) == Row->Value);
}

// The icon is not part of the window's first picture: it is made once the
// window has been painted (asking the session bus whether a StatusNotifier
// host runs takes a round trip), or a moment after the start when no paint
// comes (started minimised, hidden).
void TForm1::CreateTrayIconSoon() {
    // The menu is the window's from the start, whenever the icon comes.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        ShowStartAtLogin();
        // Bring the window forward before the menu opens, as the tray does.
        if (isVisible()) {
            raise();
            activateWindow();
        }
    });
    struct TFirstPaint : QObject {
        explicit TFirstPaint(TForm1* Form) : QObject(Form), Form(Form) {
            Form->installEventFilter(this);
            QTimer::singleShot(250, this, [this] { Create(); });
        }
        bool eventFilter(QObject*, QEvent* Event) override {
            if (Event->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { Create(); });
            return false;
        }
        void Create() {
            if (!Form->CoolTrayIcon1) {
                Form->CreateTrayIcon();
                // Started minimised, the window goes into the tray now.
                Form->HideIfMinimised();
            }
            deleteLater();
        }
        TForm1* Form;
    };
    new TFirstPaint(this);
}

void TForm1::CreateTrayIcon() {
    CoolTrayIcon1 = ::CreateTrayIcon(this, ProgramIcon(Ahead.Pictures), PopupMenu1,
                                     [this] { ShowMaximize1Click(); });
    CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
    ShowTrayTip();
}

bool TForm1::TrayAvailable() const {
    return TrayIconDocked(CoolTrayIcon1);
}

void TForm1::ConnectHandlers() {
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // Queued: the clipboard also changes inside a conversion (its own copy).
    connect(Clipboard, &TClipboardWatch::Changed, this, &TForm1::Timer1Timer, Qt::QueuedConnection);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(txtNominal, &QLineEdit::textChanged, this, &TForm1::txtNominalChange);
    txtNominal->KeyPress = [this](const QKeyEvent& Key) { return txtNominalKeyPress(Key); };

    connect(Image1, &TImage::MouseDown, this,
            [this](Qt::MouseButton, QPoint Pos) { Image1MouseDown(Pos); });
    connect(Image1, &TImage::MouseMove, this, &TForm1::Image1MouseMove);
    connect(Image1, &TImage::MouseUp, this,
            [this](Qt::MouseButton, QPoint Pos) { Image1MouseUp(Pos); });
    connect(Image2, &TImage::Click, this, &TForm1::Image2Click);
    connect(Image3, &TImage::Click, this, &TForm1::Image3Click);
    connect(Image4, &TImage::Click, this, &TForm1::Image4Click);
    connect(Image5, &TImage::Click, this, &TForm1::Image5Click);
    // The hidden highlight pictures carry the handlers of the "Check Clipboard" area.
    for (TImage* Image : {Image6, Image8, Image9}) {
        connect(Image, &TImage::Click, this, &TForm1::Image6Click);
        connect(Image, &TImage::MouseMove, this, &TForm1::Image6MouseMove);
        connect(Image, &TImage::MouseUp, this, &TForm1::Image6MouseUp);
    }
    connect(Image7, &TImage::Click, this, &TForm1::Image7Click);
    connect(Image7, &TImage::MouseMove, this, &TForm1::Image7MouseMove);
    connect(Image7, &TImage::MouseUp, this, &TForm1::Image7MouseUp);

    connect(ShowMaximize1, &QAction::triggered, this, &TForm1::ShowMaximize1Click);
    connect(ShowMinimize1, &QAction::triggered, this, &TForm1::ShowMinimize1Click);
    connect(Indonesia1, &QAction::triggered, this, &TForm1::Indonesia1Click);
    connect(English1, &QAction::triggered, this, &TForm1::English1Click);
    // Choosing the item has already flipped its check mark; apply it.
    connect(CheckClipboard1, &QAction::triggered, this,
            [this] { Guard([this] { ApplyCheckMark(); }); });
    connect(StartAtLogin1, &QAction::triggered, this, &TForm1::StartAtLogin1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
}

// What a screen reader tells of the window, and the keys that do what the
// hot areas do. The keys are Alt with a letter of the area's caption: the
// field uses none of them (its commands are Ctrl ones and the keys that move
// and delete), and a letter typed with Alt is not typing it would take.
void TForm1::MakeAccessible() {
    InstallWindowAccessibility();
    setAccessibleName(QStringLiteral("Vesker"));
    txtNominal->setAccessibleName(QStringLiteral("Amount"));
    memVesk->setAccessibleName(QStringLiteral("Words"));
    MakeReadOnlyWords(memVesk);
    const auto Shows = [](const QWidget* Marker) {
        return [Marker] { return !Marker->isHidden(); };
    };
    const auto Mode = [this](bool Checking) {
        return [this, Checking] { return State.ClipboardChecking == Checking; };
    };
    Image2->MakeHotArea({QStringLiteral("Close"), {}, {}});
    Image3->MakeHotArea({QStringLiteral("Hide Window"), {}, {}});
    Image4->MakeHotArea(
        {QStringLiteral("English"), QKeySequence(Qt::ALT | Qt::Key_E), Shows(imgUK)});
    Image5->MakeHotArea(
        {QStringLiteral("Indonesia"), QKeySequence(Qt::ALT | Qt::Key_I), Shows(imgIna)});
    Image6->MakeHotArea(
        {QStringLiteral("Check Clipboard"), QKeySequence(Qt::ALT | Qt::Key_C), Mode(true)});
    Image7->MakeHotArea(
        {QStringLiteral("Don't Check"), QKeySequence(Qt::ALT | Qt::Key_D), Mode(false)});
    MakeAccessibleWindow(this);
    for (TImage* Area : {Image4, Image5, Image6, Image7}) {
        auto* Key = new QShortcut(Area->HotArea()->Key, this);
        connect(Key, &QShortcut::activated, Area, &TImage::Press);
    }
}

void TForm1::FormCreate() {
    State.ClipboardChecking = true;
    State.CurrentLanguage = LangIndonesian;
    State.LastClipboardText = AbsolutelyUnaware;
    // Flat and borderless: they sit on the boxes painted on the skin.
    txtNominal->setFrame(false);
    memVesk->setFrameShape(QFrame::NoFrame);
    imgUK->move(128, imgUK->y());
    Hover6Armed = Hover7Armed = HoverShown = true;

    // The file is read once for every group. The word options before the
    // position: a bad position must not cost them.
    const std::optional<TIniText> Ini = ReadSettingsFile(SettingsFile());
    ReadSettings(State, TSettingsGroup::General, Ini);
    ReadSettings(State, TSettingsGroup::Words, Ini);
    if (Ini) {
        const std::string Cut = WordOptionsMessage(*Ini, SettingsFile());
        if (!Cut.empty()) ReportError(Cut); // said once; the file keeps its text
    }
    ShowWordOptions();
    ReadSettings(State, TSettingsGroup::Form, Ini);

    if (SettingMeansIndonesian(State.LanguageSetting)) {
        State.CurrentLanguage = LangIndonesian;
        ShowLanguageMarker(true);
    } else {
        State.CurrentLanguage = LangEnglish;
        ShowLanguageMarker(false);
    }
    if (SettingMeansChecking(State.CheckClipboardSetting)) {
        State.ClipboardChecking = true;
        SetClipCaption(QStringLiteral("Check Clipboard"));
    } else {
        State.ClipboardChecking = false;
        SetClipCaption(QStringLiteral("Don't Check"));
    }
    CheckClipboard1->setChecked(State.ClipboardChecking);
    const bool PositionSaved = SettingsHoldPosition(Ini);
    const TWindowPos Open =
        OpeningPosition(PositionSaved, {State.SavedLeft, State.SavedTop}, FreeArea());
    PlaceWindow(Open);
    if (!PositionSaved) FollowFreeArea(pos());
    StartupApplied = true;
}

TScreenArea TForm1::FreeArea() const {
    const QScreen* Screen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!Screen) return {0, 0, 0, 0};
    const QRect Free = Screen->availableGeometry();
    return {Free.x(), Free.y(), Free.width(), Free.height()};
}

// A panel that starts after the program (at login) shrinks the free area
// later: a window still where it opened moves with it. Once the user has
// moved it, it stays where it is.
void TForm1::FollowFreeArea(QPoint Opened) {
    QScreen* Screen = screen();
    if (!Screen) return;
    connect(Screen, &QScreen::availableGeometryChanged, this, [this, Opened]() mutable {
        if (pos() != Opened) return;
        PlaceWindow(OpeningPosition(false, {}, FreeArea()));
        Opened = pos();
    });
}

void TForm1::FormDestroy() {
    State.SavedLeft = x();
    State.SavedTop = y();
    // Every group in one save: another copy saving at the same moment can
    // never leave a mix of its values and these. A start-up stopped by a bad
    // value applied none of the user's values: they are not saved over with
    // defaults the user never chose.
    std::function<TSettingsKeys(const TIniText&)> Keys;
    if (!StartupApplied) {
        TSettingsKeys Since = Chosen;
        Since.Top = Since.Left = pos() != StartupPos;
        Keys = [Since](const TIniText& Ini) { return KeysToSaveAfterFailedStart(Since, Ini); };
    } else {
        TSettingsKeys Every = TSettingsKeys::All();
        Every.Words = Chosen.Words;
        Keys = [Every](const TIniText&) { return Every; };
    }
    // Only the word options changed in this run are written, where the file
    // says otherwise: the file may have been edited by hand since the start,
    // and an option the user left alone keeps what it says now.
    SaveSettings(State, {TSettingsGroup::General, TSettingsGroup::Form, TSettingsGroup::Words},
                 SettingsFile(), Keys);
}

bool TForm1::SaveOnAbnormalEnd() {
    if (Destroyed) return true;
    Destroyed = true;
    try {
        FormDestroy();
        return true;
    } catch (const EWriteRefused& E) {
        PrintError(std::string("vesker: ") + E.what() + ": " + E.Reason() + "\n");
    } catch (const std::exception& E) {
        PrintError("vesker: " + DisplayMessage(E.what()) + "\n");
    }
    return false;
}

void TForm1::Convert() {
    Timer1->stop();
    const TTimerRestart Restart{Timer1, !Clipboard->Notifies()};
    const std::string Input = ToBytes(txtNominal->text());
    std::string Words;
    if (!Input.empty()) {
        Words = ConvertInput(Input, State.CurrentLanguage, nbr2Text,
                             ToBytes(QLocale::system().decimalPoint()), State.Words);
        if (!Words.empty() && State.ClipboardChecking) TClipboardWatch::Put(FromBytes(Words));
    }
    // Set after the copy: a failed conversion leaves the last words in place.
    ShowWords(FromBytes(Words));
}

// Words that would run past the box's bottom at the stored 11 px (only some
// word options make them that long: capitals with a suffix on the longest
// amounts) are shown at 10 px, the smallest size that stays readable in these
// faces. Where even that is too long (a long suffix), the box keeps 10 px and
// gets a scroll bar at its right edge: the box itself is disabled, and so
// would be a scroll bar of its own. Every other text keeps the stored size
// and the whole width.
void TForm1::ShowWords(const QString& Words) {
    constexpr int StoredPixels = 11, SmallestPixels = 10;
    QFont Font = memVesk->font();
    const auto ShowAt = [this, &Font, &Words](int Pixels, bool Scrolling) {
        if (Font.pixelSize() != Pixels) {
            Font.setPixelSize(Pixels);
            memVesk->setFont(Font);
        }
        const int BarWidth = Scrolling ? scrVesk->sizeHint().width() : 0;
        memVesk->setGeometry(WordsBoxRect.adjusted(0, 0, -BarWidth, 0));
        scrVesk->setGeometry(WordsBoxRect.right() + 1 - BarWidth, WordsBoxRect.y(), BarWidth,
                             WordsBoxRect.height());
        scrVesk->setVisible(Scrolling);
        memVesk->setPlainText(Words);
    };
    ShowAt(StoredPixels, false);
    if (WordsFitTheBox()) return;
    ShowAt(SmallestPixels, false);
    if (WordsFitTheBox()) return;
    ShowAt(SmallestPixels, true);
}

bool TForm1::WordsFitTheBox() const {
    QTextCursor End(memVesk->document());
    End.movePosition(QTextCursor::End);
    return memVesk->cursorRect(End).bottom() < memVesk->viewport()->height();
}

void TForm1::BitBtn1Click() {
    Guard([this] { Convert(); });
}

void TForm1::txtNominalChange() {
    BitBtn1Click();
}

bool TForm1::txtNominalKeyPress(const QKeyEvent& Key) {
    return NominalKeyAllowed(ToBytes(Key.text()), TNominalEdit::InsertsText(Key),
                             static_cast<int>(txtNominal->text().size()),
                             static_cast<int>(txtNominal->selectedText().size()));
}

void TForm1::Timer1Timer() {
    struct TAtWork {
        TAtWork() { ++WatcherAtWork; }
        ~TAtWork() { --WatcherAtWork; }
    } AtWork;
    Guard([this] {
        if (!State.ClipboardChecking) return;
        const TClipboardText Read = Clipboard->Text(ClipboardCharsToRead);
        if (Read.Secret) return; // a password manager's secret is never looked at
        const std::optional<std::string> Digits =
            ClipboardTick(State, Read.Text, ToBytes(QLocale::system().decimalPoint()));
        if (!Digits) return;
        txtNominal->setText(FromBytes(*Digits));
        Convert();
        // What was read and what it became, for the icon's tip.
        LastSpelled = FromBytes(State.LastClipboardText) + QStringLiteral(" \u2192 ") +
                      memVesk->toPlainText();
        ShowTrayTip();
    });
}

QString TForm1::TrayTip() const {
    if (isVisible() || LastSpelled.isEmpty()) return QString();
    // Windows' notification area shows at most 127 characters of a tip.
    constexpr qsizetype Most = 127;
    return LastSpelled.size() <= Most ? LastSpelled : LastSpelled.left(Most - 3) + "...";
}

void TForm1::ShowTrayTip() {
    if (CoolTrayIcon1) CoolTrayIcon1->setToolTip(TrayTip());
}

void TForm1::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    ShowTrayTip();
}

void TForm1::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    ShowTrayTip();
}

long long TForm1::ClipboardReads() const {
    return Clipboard->Reads();
}

void TForm1::ShowLanguageMarker(bool Indonesian) {
    imgIna->setVisible(Indonesian);
    imgUK->setVisible(!Indonesian);
    TellChosenChanged(Image4);
    TellChosenChanged(Image5);
    Indonesia1->setChecked(Indonesian);
    English1->setChecked(!Indonesian);
}

void TForm1::SetClipCaption(const QString& Caption) {
    lblClip->setText(Caption);
    // Right-aligned: a caption wider than the stored label grows to the left.
    const int Width =
        std::max(ClipLabelRect.width(), lblClip->fontMetrics().horizontalAdvance(Caption) + 2);
    lblClip->setGeometry(ClipLabelRect.right() + 1 - Width, ClipLabelRect.y(), Width,
                         ClipLabelRect.height());
}

// A language switch spells the input again; the markers change only after
// the conversion, so a failed one leaves them as they were.
void TForm1::SwitchLanguage(TLanguageId Language) {
    Guard([this, Language] {
        Chosen.Language = true;
        State.CurrentLanguage = Language;
        Convert();
        ShowLanguageMarker(Language == LangIndonesian);
    });
    // A failed conversion keeps the markers: the menu's mark (moved by the
    // choice itself) goes back to them.
    ShowLanguageMarker(!imgIna->isHidden());
}

void TForm1::Image4Click() {
    SwitchLanguage(LangEnglish);
}
void TForm1::Image5Click() {
    SwitchLanguage(LangIndonesian);
}
void TForm1::English1Click() {
    SwitchLanguage(LangEnglish);
}
void TForm1::Indonesia1Click() {
    SwitchLanguage(LangIndonesian);
}

void TForm1::ChangeWordOptions(const TWordOptions& Options) {
    Guard([this, &Options] {
        Chosen.Words.Note(State.Words, Options);
        State.Words = Options;
        ShowWordOptions();
        Convert();
    });
}

void TForm1::Suffix1Click() {
    if (AskingSuffix) return; // the tray menu can be opened again while the dialog is
    AskingSuffix = true;
    TCentred<QInputDialog> Dialog(this);
    Dialog.setWindowTitle(QStringLiteral("Vesker"));
    Dialog.setLabelText(QStringLiteral("Words after the amount, such as Rupiah or Rupiah Saja\n"
                                       "(empty for none):"));
    Dialog.setTextValue(FromBytes(State.Words.Suffix));
    if (auto* Field = Dialog.findChild<QLineEdit*>())
        Field->setMaxLength(static_cast<int>(MaxSuffixChars));
    const QString Shown = Dialog.textValue();
    const bool Ok = Dialog.exec() == QDialog::Accepted;
    AskingSuffix = false;
    if (!Ok) return;
    TWordOptions Options = State.Words;
    // Unchanged, it keeps its bytes, also those the dialog could not show.
    if (Dialog.textValue() != Shown) Options.Suffix = KeptSuffix(ToBytes(Dialog.textValue()));
    ChangeWordOptions(Options);
}

// The hot areas set the mode without touching the menu item's check mark.
void TForm1::SetClipboardMode(bool Checking) {
    Chosen.CheckClipboard = true;
    State.ClipboardChecking = Checking;
    SetClipCaption(Checking ? QStringLiteral("Check Clipboard") : QStringLiteral("Don't Check"));
    TellChosenChanged(Image6);
    TellChosenChanged(Image7);
    // What was copied while checking was off is looked at now.
    if (Checking) Clipboard->Recheck();
}

void TForm1::Image6Click() {
    SetClipboardMode(true);
}
void TForm1::Image7Click() {
    SetClipboardMode(false);
}

void TForm1::ApplyCheckMark() {
    if (CheckClipboard1->isChecked())
        Image6Click();
    else
        Image7Click();
}

void TForm1::CheckClipboard1Click() {
    CheckClipboard1->setChecked(!CheckClipboard1->isChecked());
    ApplyCheckMark();
}

void TForm1::StartAtLogin1Click() {
    Guard([this] {
        // Whatever happens, the item ends up showing what the system has.
        struct TShowAfter {
            TForm1* Form;
            ~TShowAfter() { Form->ShowStartAtLogin(); }
        } ShowAfter{this};
        SetSystemStartAtLogin(StartAtLogin1->isChecked());
    });
}

void TForm1::ShowStartAtLogin() {
    StartAtLogin1->setChecked(SystemStartsAtLogin());
}

void TForm1::About1Click() {
    ShowAboutBox(this, ProgramIcon(Ahead.Pictures));
}

void TForm1::Image6MouseMove() {
    if (!Hover6Armed) return;
    Hover6Armed = false;
    HoverShown = true;
    Image6->setPixmap(Image8->pixmap());
}

void TForm1::Image7MouseMove() {
    if (!Hover7Armed) return;
    Hover7Armed = false;
    HoverShown = true;
    Image7->setPixmap(Image9->pixmap());
}

void TForm1::Image6MouseUp() {
    Hover6Armed = true;
    Image6->clear();
}

void TForm1::Image7MouseUp() {
    Hover7Armed = true;
    Image7->clear();
}

// The pointer left the window: no hot area stays lit (it would until the
// pointer next crossed the bare skin).
void TForm1::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    Image1MouseMove();
}

void TForm1::Image1MouseMove() {
    Hover6Armed = Hover7Armed = true;
    if (!HoverShown) return;
    HoverShown = false;
    Image6->clear();
    Image7->clear();
}

void TForm1::Image1MouseDown(QPoint Pos) {
    DragStartX = Pos.x();
    DragStartY = Pos.y();
    // Where the window manager does not let the program place its window
    // (sway), the window manager moves it, following the pointer; elsewhere
    // the window moves when the button is let go.
    MovedByWindowManager = WindowManagerPlaces &&
                           (QGuiApplication::mouseButtons() & Qt::LeftButton) && windowHandle() &&
                           windowHandle()->startSystemMove();
}

void TForm1::Image1MouseUp(QPoint Pos) {
    if (std::exchange(MovedByWindowManager, false)) return;
    PlaceWindow(DragTarget({x(), y()}, DragStartX, DragStartY, Pos.x(), Pos.y()));
}

void TForm1::PlaceWindow(TWindowPos Where) {
    move(Where.Left, Where.Top);
    AskedPlace = pos();
    PlaceAsked = true;
}

void TForm1::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    if (!Event->spontaneous()) return;
    // The window system tells where the window is after the program asked
    // for a place: elsewhere, the window manager places it itself.
    if (PlaceAsked && isVisible() && pos() != AskedPlace) WindowManagerPlaces = true;
    PlaceAsked = false;
}

void TForm1::Image2Click() {
    UserEnded = true;
    emit Terminate();
}

void TForm1::Image3Click() {
    HideWindow();
}

void TForm1::ShowMaximize1Click() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm1::ShowMinimize1Click() {
    HideWindow();
}

void TForm1::HideWindow() {
    // Without a notification area a hidden window could not be brought back.
    if (TrayAvailable())
        hide();
    else
        showMinimized();
}

void TForm1::Exit1Click() {
    UserEnded = true;
    close();
}

void TForm1::closeEvent(QCloseEvent* Event) {
    // The window manager's close is the user's; the session's end is not.
    if (Event->spontaneous()) UserEnded = true;
    Event->accept();
    emit Terminate();
}

void TForm1::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::WindowStateChange) HideIfMinimised();
}

// Minimising hides the window into the tray, when there is one.
void TForm1::HideIfMinimised() {
    if (isMinimized() && TrayAvailable())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) hide();
        });
}
