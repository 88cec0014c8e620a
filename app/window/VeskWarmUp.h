#pragma once

// Work begun early in the start on a thread of its own, so that it runs
// beside the window system's start or the window's creation instead of on
// the window's thread before the first paint. The one that needs the result
// is given the warm-up (or what it made) and takes it, waiting for it where
// it is not ready; a warm-up let go waits for its thread. Nothing is found
// through a variable of the file: what the start made ahead is passed on.
//
// The program's warm-ups, in the order main() starts them: the font
// configuration (VeskFonts.h) and the clipboard reader's connection
// (VeskClipboardReader.h) while the window system starts, then the session
// bus's connection (VeskSessionBus.h) and the window's pictures
// (VeskPictures.h) while the window's controls are created. The first two
// take the start's environment, so they cannot start before it is set; the
// others read through Qt and take the application object, so they cannot
// start before it exists.

#include <future>
#include <utility>

// The start's environment is set: where the desktop has no session bus,
// D-Bus has been told so (ChooseSessionBus), and the window system is
// chosen (ChooseWindowSystem). Both change the process's environment, which
// a thread started before might be reading. Only ChooseStartEnvironment
// (VeskWindowSystem.h) makes one.
class TStartEnvironment {
private:
    TStartEnvironment() = default;
    friend TStartEnvironment ChooseStartEnvironment(int argc, char** argv);
};

template <class T> class TWarmUp {
public:
    // Nothing begun ahead (where the system needs no warm-up): Take gives a
    // default-made result at once.
    TWarmUp() = default;
    // Work runs on a thread of its own from here on.
    template <class F>
    explicit TWarmUp(F Work) : Result(std::async(std::launch::async, std::move(Work))) {}

    // The result, once: waits for the thread where it is still at work.
    T Take() {
        if (!Result.valid()) return T();
        return Result.get();
    }

private:
    std::future<T> Result; // its end waits for the thread
};
