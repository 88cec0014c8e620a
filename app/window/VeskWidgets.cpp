#include "VeskWidgets.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <utility>

#include "VeskCaret.h"

QIcon ProgramIcon(const TWindowPictures& Pictures) {
    return QIcon(QPixmap::fromImage(Pictures.Get(TPicture::Program).Image));
}

TImage::TImage(QWidget* Parent) : QLabel(Parent) {
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::MakeHotArea(THotArea Area) {
    setAccessibleName(Area.Name);
    Hot = std::move(Area);
}

void TImage::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton) LeftPressed = true;
    emit MouseDown(Event->button(), Event->position().toPoint());
}

void TImage::mouseMoveEvent(QMouseEvent* Event) {
    emit MouseMove(Event->position().toPoint());
}

void TImage::mouseReleaseEvent(QMouseEvent* Event) {
    const QPoint Pos = Event->position().toPoint();
    const bool Clicked = Event->button() == Qt::LeftButton && LeftPressed && rect().contains(Pos);
    if (Event->button() == Qt::LeftButton) LeftPressed = false;
    emit MouseUp(Event->button(), Pos);
    if (Clicked) emit Click();
}

namespace {
// The platform's blink period, before the program ever stopped the blinking.
int PlatformFlashTime() {
    static const int Time = QGuiApplication::styleHints()->cursorFlashTime();
    return Time;
}
} // namespace

TNominalEdit::TNominalEdit(QWidget* Parent) : QLineEdit(Parent), BlinkStop(new QTimer(this)) {
    // Composed text from an input method would bypass the typing filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    PlatformFlashTime();
    BlinkStop->setSingleShot(true);
    BlinkStop->setInterval(BlinkForMs);
    // A flash time of 0 is Qt's cursor that is lit and never blinks; the
    // field takes a new flash time at once. It is the application's setting,
    // which only this field uses while the program runs.
    connect(BlinkStop, &QTimer::timeout, this, [this] {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        // The system's caret would go on blinking unseen (Windows).
        if (!SystemCaretHidden) SystemCaretHidden = HideSystemCaret(this);
    });
}

void TNominalEdit::SetBlinkFor(int Ms) {
    BlinkStop->setInterval(Ms);
    if (BlinkStop->isActive()) BlinkStop->start();
}

void TNominalEdit::Blink() {
    if (SystemCaretHidden) {
        SystemCaretHidden = false;
        ShowSystemCaret(this);
    }
    QGuiApplication::styleHints()->setCursorFlashTime(PlatformFlashTime());
    BlinkStop->start();
}

void TNominalEdit::mousePressEvent(QMouseEvent* Event) {
    Blink();
    QLineEdit::mousePressEvent(Event);
}

void TNominalEdit::focusInEvent(QFocusEvent* Event) {
    Blink();
    QLineEdit::focusInEvent(Event);
}

void TNominalEdit::focusOutEvent(QFocusEvent* Event) {
    // Other fields (the suffix dialog's) blink as the platform has them.
    BlinkStop->stop();
    QGuiApplication::styleHints()->setCursorFlashTime(PlatformFlashTime());
    // The field's system caret stays with its window, blinking, when the
    // window is left (Windows): until the field has the focus again.
    if (!SystemCaretHidden) SystemCaretHidden = HideSystemCaret(this);
    QLineEdit::focusOutEvent(Event);
}

bool TNominalEdit::InsertsText(const QKeyEvent& Key) {
    const QString Text = Key.text();
    if (Text.isEmpty()) return false;
    const QChar First = Text.at(0);
    // Joiners and direction marks go in even with Ctrl+Shift, which some
    // keyboards use to type them.
    if (First.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers Held = Key.modifiers();
    if (Held == Qt::ControlModifier || Held == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return First.isPrint() || First.category() == QChar::Other_PrivateUse ||
           (First.isHighSurrogate() && Text.size() > 1 && Text.at(1).isLowSurrogate());
}

void TNominalEdit::keyPressEvent(QKeyEvent* Event) {
    Blink();
    if (KeyPress && !KeyPress(*Event)) {
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}
