#pragma once

// TForm1: the one window. Its controls come from the stored layout; its
// handlers read widgets, call the core and write widgets.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NumberConvert.h"
#include "VeskClipboardReader.h"
#include "VeskCore.h"
#include "VeskFormRules.h"
#include "VeskPictures.h"
#include "VeskSettings.h"

class QAction;
class QKeyEvent;
class QMoveEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSystemTrayIcon;
class QTimer;
class TImage;
class TNominalEdit;
class TClipboardWatch;

// What the start began ahead for the window (VeskWarmUp.h): its pictures
// and its clipboard reader. A window made without them (as in the tests)
// decodes its pictures and opens its reader itself.
struct TWindowAhead {
    TWindowPictures Pictures;
    TWarmUp<TReaderAhead> ClipboardReader;
};

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // SettingsPath: the settings file to use; unset, each read and write
    // works out the file from the program's own path.
    explicit TForm1(std::optional<std::string> SettingsPath = std::nullopt,
                    QWidget* Parent = nullptr, TWindowAhead Ahead = {});
    ~TForm1() override;

    // Every exception that leaves a handler goes to the reporter: by default
    // a message box titled "Vesker" with the error icon. Tests record instead.
    using TReporter = std::function<void(const QString&)>;
    static void SetErrorReporter(TReporter Reporter);
    // An error of the clipboard watcher (its tick, and the conversion its
    // change of the input field starts) is not shown while a box of another
    // one is open: the box's loop runs the next ticks, so numbers arriving
    // while nobody is at the screen would open one box inside the other.
    static void ReportError(const std::string& Message);

    // Controls and components, named as in the stored layout.
    TImage* Image1;           // the skin: paints the whole window; dragging it moves the window
    TImage* Image2;           // close hot area (the cross): ends the program
    TImage* Image3;           // hide hot area (the dash): hides the window into the tray
    TImage* Image4;           // "English" hot area
    TImage* Image5;           // "Indonesia" hot area
    TImage* Image6;           // "Check Clipboard" hot area; shows its highlight under the pointer
    TImage* Image7;           // "Don't Check" hot area; shows its highlight under the pointer
    TImage* Image8;           // hidden: holds the "Check Clipboard" highlight picture
    TImage* Image9;           // hidden: holds the "Don't Check" highlight picture
    TImage* imgIna;           // Indonesian marker, shown while Indonesian is selected
    TImage* imgUK;            // English marker, at the same place, shown while English is selected
    QLabel* lblClip;          // the clipboard mode: "Check Clipboard" or "Don't Check"
    QLabel* lblValue;         // hidden and unused
    QPushButton* BitBtn1;     // hidden "Con&vert" button: its click is the conversion
    TNominalEdit* txtNominal; // input field: at most 15 typed digits
    QPlainTextEdit* memVesk;  // output box: the words (disabled for input)
    QScrollBar* scrVesk;      // shown at the box's right edge for words longer than it
    QTimer* Timer1;           // the clipboard poll (1500 ms), where no change notification comes
    QSystemTrayIcon* CoolTrayIcon1 = nullptr; // the icon in the notification area
    QMenu* PopupMenu1;                        // the tray icon's menu
    QAction* ShowMaximize1;      // "Show Window", the default item (double click on the icon)
    QAction* ShowMinimize1;      // "Hide Window"
    QAction* N1;                 // separator
    QAction* SetLanguage1;       // "Set Language" submenu
    QAction* Indonesia1;         // "Indonesia"
    QAction* English1;           // "English"
    QAction* Words1;             // "Words" submenu: the word options, remembered in [Words]
    QAction* Classic1;           // spelling "Classic (Milyar, Trilyun)", a radio item
    QAction* Kbbi1;              // spelling "KBBI (Miliar, Triliun)"
    QAction* TitleCase1;         // case "Title Case", a radio item
    QAction* LowerCase1;         // case "lower case"
    QAction* UpperCase1;         // case "UPPER CASE"
    QAction* SentenceCase1;      // case "Sentence case"
    QAction* PlainAmounts1;      // amounts "Plain Numbers", a radio item
    QAction* IndonesianAmounts1; // amounts "Indonesian Amounts (Rp 1.250.000,00)"
    QAction* Suffix1;            // "Suffix...": asks for the words after the amount
    QAction* N3;                 // separator
    QAction* CheckClipboard1;    // "Check Clipboard", checkable
    QAction* StartAtLogin1;      // "Start at Login", checkable: what the system has
    QAction* N2;                 // separator
    QAction* About1;             // "About Vesker"
    QAction* Exit1;              // "Exit"
    TNumberToText nbr2Text;      // the English speller

    MainWindowState State;
    // The layout's caption ("Ordalo 1.00"), which nothing displays: the
    // window's title, what taskbars and window switchers show, is "Vesker".
    QString Caption;
    // Hover and drag on the skin.
    bool Hover6Armed = false, Hover7Armed = false, HoverShown = false;
    std::int32_t DragStartX = 0, DragStartY = 0;

    // Handlers, public so that tests can run them where the platform would.
    void FormCreate();
    void FormDestroy();
    void BitBtn1Click();
    void txtNominalChange();
    bool txtNominalKeyPress(const QKeyEvent& Key);
    void Timer1Timer();
    void Image1MouseDown(QPoint Pos);
    void Image1MouseMove();
    void Image1MouseUp(QPoint Pos);
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Image6Click();
    void Image7Click();
    void Image6MouseMove();
    void Image7MouseMove();
    void Image6MouseUp();
    void Image7MouseUp();
    void ShowMaximize1Click();
    void ShowMinimize1Click();
    void Indonesia1Click();
    void English1Click();
    // A word option chosen from the Words submenu: spells the input again (and
    // copies it) as a language switch does; saved with the other settings.
    void ChangeWordOptions(const TWordOptions& Options);
    void Suffix1Click();
    void CheckClipboard1Click();
    // Turns starting at login on or off as the item's check mark now says,
    // then shows what the system has; the mark is read anew each time the
    // menu opens (the entry may have been removed by hand).
    void StartAtLogin1Click();
    void ShowStartAtLogin();
    void About1Click();
    void Exit1Click();

    // The settings file in use: the one given, or the program's own.
    std::string SettingsFile() const;
    // Whether a notification area holds the icon, so hiding can be undone.
    bool TrayAvailable() const;
    // The settings save of FormDestroy for an end nobody may be watching (an
    // end signal, the session ending, the X server gone): a failure goes to
    // standard error with its reason instead of waiting on a box. False when
    // the save failed. Destroying the window afterwards saves nothing more.
    bool SaveOnAbnormalEnd();
    // Whether the user ended the program (the close area, "Exit", or closing
    // the window through the window manager); a failed save then shows its box.
    bool UserChoseEnd() const { return UserEnded; }
    // Reads that went to the clipboard itself (the rest used the cached text).
    long long ClipboardReads() const;
    // The tray icon's tip while the window is hidden: the text the watcher
    // last spelled and its words, so that a misreading shows without opening
    // the window; empty while the window is shown.
    QString TrayTip() const;

signals:
    // The program should end; the entry quits the message loop.
    void Terminate();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void LoadLayout();
    // The screen's free area (less its panels), and following it while the
    // window stays at the default place it opened at.
    TScreenArea FreeArea() const;
    void FollowFreeArea(QPoint Opened);
    // Every place the program itself puts the window goes through here, so
    // that a window manager that puts it elsewhere is seen.
    void PlaceWindow(TWindowPos Where);
    void LoadPictures();
    void ConnectHandlers();
    void MakeAccessible();
    void CreateMenu();
    void CreateTrayIcon();
    void CreateTrayIconSoon();
    void HideIfMinimised();
    void SetClipCaption(const QString& Caption);
    void ShowLanguageMarker(bool Indonesian);
    void ApplyCheckMark();
    void CreateWordsMenu(QMenu* Words);
    // The Words menu's radio items and the value each chooses.
    std::vector<std::pair<const TWordValueRow*, QAction*>> WordActions;
    // The Words submenu's radio items show State.Words.
    void ShowWordOptions();
    // The twin handlers of the hot areas and the menu share these.
    void SwitchLanguage(
        TLanguageId Language); // Image4Click, Image5Click, English1Click, Indonesia1Click
    void SetClipboardMode(bool Checking); // Image6Click, Image7Click
    void HideWindow();                    // Image3Click, ShowMinimize1Click
    // The conversion itself; throws, so that a language switch stops before
    // changing the markers. BitBtn1Click is the guarded handler around it.
    void Convert();
    // The words in the output box, smaller only where they would not fit.
    void ShowWords(const QString& Words);
    // Puts TrayTip() on the icon.
    void ShowTrayTip();
    QString LastSpelled; // the text the watcher last spelled, and its words
    bool WordsFitTheBox() const;

    Ui::TForm1* Ui;
    std::optional<std::string> FixedSettingsPath;
    TWindowAhead Ahead; // its reader goes to the clipboard watch
    TClipboardWatch* Clipboard;
    bool Destroyed = false;
    bool UserEnded = false;
    // Whether FormCreate applied the settings read, where it left the window,
    // and which values the user has chosen since: after a start-up that
    // stopped at a bad value only those are saved over the file's own, and
    // of the word options only those changed are ever saved.
    bool StartupApplied = false;
    QPoint StartupPos;
    TSettingsKeys Chosen = TSettingsKeys::None();
    // How many ticks of the watcher are at work (not waiting in a box), and
    // whether a box of a watcher error is open. For ReportError, which is
    // static as the reporter is.
    static int WatcherAtWork;
    static bool WatcherBoxOpen;
    bool AskingSuffix = false; // the suffix dialog is open
    // Where the program last put the window, until the window system tells
    // where it is; whether the window manager put it elsewhere (then a drag
    // on the skin is the window manager's), and whether it moves it now.
    QPoint AskedPlace;
    bool PlaceAsked = false;
    bool WindowManagerPlaces = false;
    bool MovedByWindowManager = false;
};
