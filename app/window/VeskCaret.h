#pragma once

class QWidget;

// The system's own text caret. Qt on Windows keeps an invisible one at the
// text cursor of a focused field (for input methods, the touch keyboard and
// the screen magnifier), and the system blinks it on a timer of the window's
// thread, twice a second for as long as it is shown, even while the field's
// own cursor stands still. HideSystemCaret hides it while Field's cursor
// stands still and says whether it did (not where Field's window has no
// caret, nor elsewhere than on Windows); ShowSystemCaret shows it again. The
// caret stays where it is, so whatever follows it finds it there.
bool HideSystemCaret(const QWidget* Field);
void ShowSystemCaret(const QWidget* Field);
