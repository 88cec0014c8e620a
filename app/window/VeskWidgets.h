#pragma once

// The two kinds of control the window needs beyond Qt's own: an image that
// reports its mouse events (the skin and its hot areas), and the input field
// that filters what is typed into it.

#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <functional>
#include <optional>

#include "VeskPictures.h"

class QFocusEvent;
class QKeyEvent;
class QTimer;
class QMouseEvent;

// The program's icon: its windows', the tray's and the About box's, from
// Pictures (decoded now where none were decoded ahead).
QIcon ProgramIcon(const TWindowPictures& Pictures = {});

// An image control. With no picture it is an invisible hot area over the
// skin; mouse tracking is on so moves without a pressed button are reported.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* Parent = nullptr);

    // What a hot area is to a screen reader (VeskAccessible.h): a button
    // named by what it does, pressed as if clicked. Key is the window's
    // shortcut that does the same, if any. Chosen, where set, makes it one of
    // a pair of choices, checked while it says so (the language shown, the
    // clipboard mode). An image that is no hot area is a picture on the skin
    // and tells a screen reader nothing.
    struct THotArea {
        QString Name;
        QKeySequence Key;
        std::function<bool()> Chosen;
    };
    void MakeHotArea(THotArea Area);
    const std::optional<THotArea>& HotArea() const { return Hot; }
    // A click without the mouse: a screen reader's press, the area's shortcut.
    void Press() { emit Click(); }

signals:
    // Positions are in the control's own coordinates.
    void MouseDown(Qt::MouseButton Button, QPoint Pos);
    void MouseMove(QPoint Pos);
    void MouseUp(Qt::MouseButton Button, QPoint Pos);
    // A left press and release inside the control.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool LeftPressed = false;
    std::optional<THotArea> Hot;
};

// The input field. KeyPress decides for every key whether it reaches the
// field; pasting and text set by the program are not filtered.
// Its text cursor blinks for BlinkFor after the field gets the focus, a key
// or a click, then stays lit without blinking until the next one, as GTK's
// fields do: a focused window left alone wakes nobody twice a second.
class TNominalEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNominalEdit(QWidget* Parent = nullptr);
    static constexpr int BlinkForMs = 10000;
    // For tests: how long the cursor blinks after the last key or click.
    void SetBlinkFor(int Ms);
    std::function<bool(const QKeyEvent&)> KeyPress;
    // Whether the field, given Key, would insert the key's text: anything
    // printable, whatever modifiers are held (Alt+V inserts "v"), except with
    // Ctrl alone or Ctrl+Shift, which are commands (Ctrl+V arrives as "v"
    // under test tools, as a control character from X11).
    static bool InsertsText(const QKeyEvent& Key);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    // Blinking again for BlinkFor from now.
    void Blink();
    QTimer* BlinkStop;
    // The system's caret was hidden when the cursor stopped blinking.
    bool SystemCaretHidden = false;
};
