#include "VeskWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>

TImage::TImage(QWidget* Parent) : QLabel(Parent) {
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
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

TNominalEdit::TNominalEdit(QWidget* Parent) : QLineEdit(Parent) {
    // Composed text from an input method would bypass the typing filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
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
    if (KeyPress && !KeyPress(*Event)) {
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}
