#pragma once

// The window's pictures: the skin, its two highlights, the flags and the
// program's icon, from the program's resources. Decoding needs nothing of
// the window system, and the skin is the largest piece of the window's own
// work before its first paint, so the program decodes them on a thread of
// their own while it creates the window's controls (TPictureWarmUp); the
// window is given them and only takes them.

#include <QGuiApplication>
#include <QImage>
#include <future>
#include <string>

#include "VeskWarmUp.h"

// In the order they are decoded ahead: the program's icon is wanted first.
enum class TPicture { Program, Skin, Lit6, Lit7, Ina, Uk, Count };

struct TDecodedPicture {
    QImage Image; // null when it could not be decoded
    // Why a JPEG picture could not be decoded: "Cannot decode picture: ...";
    // empty for the PNG pictures, which are left empty without a word.
    std::string Error;
};

// Reads and decodes the picture now, on any thread.
TDecodedPicture DecodePicture(TPicture Which);

// The window's pictures: each one decoded ahead (Get waits for it where it
// is not there yet), or, where none was decoded ahead, decoded when asked.
// Copies share the pictures decoded ahead.
class TWindowPictures {
public:
    TWindowPictures() = default; // none ahead: each decoded when asked, on any thread
    TDecodedPicture Get(TPicture Which) const;

private:
    friend struct TPictureWarmUp;
    std::shared_future<TDecodedPicture> Ahead[static_cast<int>(TPicture::Count)];
};

// Decodes every picture, in order, on a thread of its own from its
// construction; Pictures gives them to the window as they come. Construct it
// after the application object (the thread reads through Qt), and pass
// Pictures to the window.
struct TPictureWarmUp {
    explicit TPictureWarmUp(const QGuiApplication& Application);
    TWindowPictures Pictures;
    TWarmUp<void> Decoder;
};
