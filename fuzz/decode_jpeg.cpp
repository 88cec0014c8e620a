// DecodeJpeg on any bytes: a picture or an error, never an exit or a crash.
// A picture has the size its frame header gives, at most MaxJpegPixels
// pixels, and exactly Width * Height * 4 bytes, every fourth one 0xFF; an
// error leaves the picture empty and says "Cannot decode picture: " and why.
// Decoding the same bytes again gives the same result.
//
// As libjpeg-turbo's own fuzzers do, pictures of more than 2^20 pixels that
// the decoder would accept, and files of more than 500 scans, are not
// decoded: they only make each run slow. Pictures above MaxJpegPixels are
// passed on, since the decoder must refuse them before decoding anything.

#include "FuzzCommon.h"
#include "VeskJpeg.h"

namespace {

// The size in the first frame header, found by walking the markers from the
// start of the file as a decoder does; false when the walk meets anything
// else first.
bool FrameSize(const std::uint8_t* D, std::size_t N, std::uint64_t& Width, std::uint64_t& Height) {
    if (N < 4 || D[0] != 0xFF || D[1] != 0xD8) return false;
    std::size_t I = 2;
    while (I + 4 <= N) {
        if (D[I] != 0xFF) return false;
        const std::uint8_t M = D[I + 1];
        if (M == 0xFF) { // fill byte
            ++I;
            continue;
        }
        if (M == 0x01 || (M >= 0xD0 && M <= 0xD8)) { // markers without a length
            I += 2;
            continue;
        }
        const bool Frame = M >= 0xC0 && M <= 0xCF && M != 0xC4 && M != 0xC8 && M != 0xCC;
        if (Frame) {
            if (I + 9 > N) return false;
            Height = std::uint64_t(D[I + 5]) << 8 | D[I + 6];
            Width = std::uint64_t(D[I + 7]) << 8 | D[I + 8];
            return true;
        }
        if (M == 0xDA || M == 0xD9) return false; // a scan or the end before any frame
        I += 2 + (std::size_t(D[I + 2]) << 8 | D[I + 3]);
    }
    return false;
}

std::size_t Scans(const std::uint8_t* D, std::size_t N) {
    std::size_t Count = 0;
    for (std::size_t I = 0; I + 1 < N; ++I) Count += D[I] == 0xFF && D[I + 1] == 0xDA;
    return Count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::uint64_t Width = 0, Height = 0;
    const bool Known = FrameSize(Data, Size, Width, Height);
    const std::uint64_t Pixels = Width * Height;
    if (Known && Pixels > (1u << 20) && Pixels <= MaxJpegPixels) return 0;
    if (Scans(Data, Size) > 500) return 0;

    // What the caller had in its picture and error must not survive.
    TJpegImage Image{3, 5, std::vector<std::uint8_t>(60, 7)};
    std::string Error = "stale";
    const bool Ok = DecodeJpeg(Data, Size, Image, Error);
    const std::string Case =
        std::to_string(Size) + " bytes, frame " +
        (Known ? std::to_string(Width) + " x " + std::to_string(Height)
               : std::string("not found")) +
        ", " +
        (Ok ? "decoded " + std::to_string(Image.Width) + " x " + std::to_string(Image.Height)
            : "error " + Shown(Error));
    const std::string Prefix = "Cannot decode picture: ";
    if (Ok) {
        Require(Error.empty(), Case);
        Require(Image.Width > 0 && Image.Height > 0, Case);
        const std::uint64_t Area = std::uint64_t(Image.Width) * std::uint64_t(Image.Height);
        Require(Area <= MaxJpegPixels, Case);
        Require(Image.Pixels.size() == Area * 4,
                "pixel bytes " + std::to_string(Image.Pixels.size()) + "; " + Case);
        for (std::size_t I = 3; I < Image.Pixels.size(); I += 4)
            Require(Image.Pixels[I] == 0xFF,
                    "the unused byte of pixel " + std::to_string(I / 4) + "; " + Case);
        if (Known)
            Require(std::uint64_t(Image.Width) == Width && std::uint64_t(Image.Height) == Height,
                    Case);
    } else {
        Require(Image.Width == 0 && Image.Height == 0 && Image.Pixels.empty(),
                "a failure left a picture; " + Case);
        Require(Error.size() > Prefix.size() && Error.compare(0, Prefix.size(), Prefix) == 0, Case);
    }
    if (Known && Pixels > MaxJpegPixels) Require(!Ok, "a picture above the cap; " + Case);

    if (Image.Pixels.size() <= 4 * 65536) {
        TJpegImage Again;
        std::string AgainError;
        const bool AgainOk = DecodeJpeg(Data, Size, Again, AgainError);
        Require(AgainOk == Ok && AgainError == Error && Again.Width == Image.Width &&
                    Again.Height == Image.Height && Again.Pixels == Image.Pixels,
                "a second decoding differs; " + Case);
    }
    return 0;
}
