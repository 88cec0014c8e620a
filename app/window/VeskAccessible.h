#pragma once

// What screen readers and other assistive technologies see of the window
// (through AT-SPI on Linux, UI Automation on Windows). Qt's own view of it is
// a nameless pane of unnamed pictures: the skin draws every control, and the
// hot areas are pictures without one. Here the window is a window named
// "Vesker" that holds only what is on screen and means something: the hot
// areas as buttons a screen reader can press (a pair of choices for the
// language and for the clipboard mode, checked as the window shows them), the
// clipboard mode's caption, the input field and the box of words. The skin,
// the markers, the hidden button and pictures and the box's own scroll bars
// are left out; the form's scroll bar is there while it is shown.

class QPlainTextEdit;
class QWidget;
class TImage;

// Installs the window's accessible interfaces. Once per program, before the
// window is made; a second call changes nothing.
void InstallWindowAccessibility();

// A box of words that the user reads but never types into: Qt disables it to
// keep it from input, and a screen reader would then call its words
// unavailable. It is told as read-only text, enabled, whose words can be read.
void MakeReadOnlyWords(QPlainTextEdit* Box);

// The window whose children are told as above (its own accessible name is
// set by the form). After its hot areas (TImage::MakeHotArea) and its box of
// words are made, and before it is shown.
void MakeAccessibleWindow(QWidget* Window);

// Tells a screen reader that a hot area's Chosen may have changed.
void TellChosenChanged(TImage* Area);
