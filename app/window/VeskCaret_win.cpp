#include "VeskCaret.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <windows.h>

namespace {
// Field's top-level window, which Qt gives the caret; none on Qt's
// offscreen platform (the window tests), whose windows are not the system's.
HWND WindowOf(const QWidget* Field) {
    if (QGuiApplication::platformName() != QLatin1String("windows")) return nullptr;
    const QWidget* Top = Field ? Field->window() : nullptr;
    const QWindow* Window = Top ? Top->windowHandle() : nullptr;
    return Window ? reinterpret_cast<HWND>(Window->winId()) : nullptr;
}
} // namespace

bool HideSystemCaret(const QWidget* Field) {
    // Fails where the caret is not this window's (none, or another window's).
    const HWND Window = WindowOf(Field);
    return Window && HideCaret(Window);
}

void ShowSystemCaret(const QWidget* Field) {
    if (const HWND Window = WindowOf(Field)) ShowCaret(Window);
}
