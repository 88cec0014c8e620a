#pragma once

// TForm1: the one window. Its controls come from the stored layout; its
// handlers read widgets, call the core and write widgets.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "NumberConvert.h"
#include "VeskCore.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class TImage;
class TNominalEdit;
class TClipboardWatch;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // SettingsPath: the settings file to use; unset, each read and write
    // works out the file from the program's own path.
    explicit TForm1(std::optional<std::string> SettingsPath = std::nullopt,
                    QWidget* Parent = nullptr);
    ~TForm1() override;

    // Every exception that leaves a handler goes to the reporter: by default
    // a message box titled "Vesker" with the error icon. Tests record instead.
    using TReporter = std::function<void(const QString&)>;
    static void SetErrorReporter(TReporter Reporter);
    static void ReportError(const std::string& Message);

    // Controls and components, named as in the stored layout.
    TImage *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9;
    TImage *imgIna, *imgUK;
    QLabel *lblClip, *lblValue;
    QPushButton* BitBtn1;
    TNominalEdit* txtNominal;
    QPlainTextEdit* memVesk;
    QTimer* Timer1;
    QSystemTrayIcon* CoolTrayIcon1 = nullptr;
    QMenu* PopupMenu1;
    QAction *ShowMaximize1, *ShowMinimize1, *N1, *SetLanguage1, *Indonesia1, *English1, *N3,
        *CheckClipboard1, *N2, *Exit1;
    TNumberToText nbr2Text;

    MainWindowState State;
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
    void CheckClipboard1Click();
    void Exit1Click();

    // The settings file in use: the one given, or the program's own.
    std::string SettingsFile() const;
    // Whether a notification area holds the icon, so hiding can be undone.
    bool TrayAvailable() const;
    // The settings save of FormDestroy when the program ends without the
    // window being destroyed (the X server went away); errors go to stderr.
    void SaveOnAbnormalEnd();
    // Reads that went to the clipboard itself (the rest used the cached text).
    long long ClipboardReads() const;

signals:
    // The program should end; the entry quits the message loop.
    void Terminate();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void LoadLayout();
    void LoadPictures();
    void ConnectHandlers();
    void CreateMenu();
    void CreateTrayIcon();
    void SetClipCaption(const QString& Caption);
    void ShowLanguageMarker(bool Indonesian);
    void ApplyCheckMark();
    // The conversion itself; throws, so that a language switch stops before
    // changing the markers. BitBtn1Click is the guarded handler around it.
    void Convert();

    Ui::TForm1* Ui;
    std::optional<std::string> FixedSettingsPath;
    TClipboardWatch* Clipboard;
    bool Destroyed = false;
};
