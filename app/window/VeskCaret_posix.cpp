#include "VeskCaret.h"

// No system caret to hide: Qt draws the field's own only.
bool HideSystemCaret(const QWidget*) {
    return false;
}

void ShowSystemCaret(const QWidget*) {}
