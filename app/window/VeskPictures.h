#pragma once

// The window's pictures: the skin, its two highlights, the flags and the
// program's icon, from the program's resources. Decoding needs nothing of
// the window system, and the skin is the largest piece of the window's own
// work before its first paint, so the program decodes them on a thread of
// their own while it creates the window's controls (TPictureWarmUp); the
// window then only takes them.

#include <QImage>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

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

// Decodes every picture on a thread of its own, from its construction; while
// it lives, WindowPicture gives its results. Construct it after the
// application object: the thread reads through Qt.
class TPictureWarmUp {
public:
    TPictureWarmUp();
    ~TPictureWarmUp();
    TPictureWarmUp(const TPictureWarmUp&) = delete;
    TPictureWarmUp& operator=(const TPictureWarmUp&) = delete;

private:
    friend TDecodedPicture WindowPicture(TPicture Which);
    TDecodedPicture Decoded[static_cast<int>(TPicture::Count)];
    int Ready = 0; // the first Ready pictures are decoded
    std::mutex Mutex;
    std::condition_variable Done;
    std::thread Decoder;
};

// The picture as the living TPictureWarmUp decoded it (waiting for it where
// it is not there yet), or decoded now where none lives. Window's thread only.
TDecodedPicture WindowPicture(TPicture Which);
