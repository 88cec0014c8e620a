// The JPEG decoder: the shipped pictures, and broken copies of them that must
// fail cleanly (the suite runs under AddressSanitizer and UBSan).

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VeskJpeg.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// A failure message has to start with this text and go on with a reason; the broken-input tests
// check both the prefix and that something follows it.
const std::string DecodeFailed = "Cannot decode picture: ";

// A file that cannot be opened gives an empty vector, not an error, so callers check the size
// before they rely on the bytes.
TBytes ReadResource(const std::string& Name) {
    std::ifstream In(std::string(VESKER_RESOURCES) + "/" + Name, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Offset of the first marker 0xFF Code, or npos.
std::size_t FindMarker(const TBytes& Bytes, std::uint8_t Code) {
    // Written as I + 1 < size() so that empty input ends the loop at once; size() - 1 would wrap
    // round to a huge number there.
    for (std::size_t I = 0; I + 1 < Bytes.size(); ++I)
        if (Bytes[I] == 0xFF && Bytes[I + 1] == Code) return I;
    return std::string::npos;
}

// Offset of the frame header (baseline or progressive start-of-frame).
std::size_t FindFrame(const TBytes& Bytes) {
    for (std::uint8_t Code : {0xC0, 0xC1, 0xC2})
        if (std::size_t At = FindMarker(Bytes, Code); At != std::string::npos) return At;
    return std::string::npos;
}

// Takes its bytes by value, so the caller's picture stays whole for the other cases.
TBytes WithSize(TBytes Bytes, unsigned Width, unsigned Height) {
    const std::size_t At = FindFrame(Bytes);
    EXPECT_NE(At, std::string::npos);
    // FF Cx, length (2), precision (1), height (2), width (2)
    Bytes[At + 5] = std::uint8_t(Height >> 8);
    Bytes[At + 6] = std::uint8_t(Height);
    // Both sizes are stored high byte first: a width of 8192 (0x2000) becomes 0x20, 0x00.
    Bytes[At + 7] = std::uint8_t(Width >> 8);
    Bytes[At + 8] = std::uint8_t(Width);
    return Bytes;
}

struct TPictureCase {
    const char* Name;
    int Width, Height;
    int RedX, RedY; // a point of the picture that is clearly more red than blue
};

TEST(DecodeJpeg, ShippedPicturesDecodeToTheirSizesAsBgrx) {
    const TPictureCase Cases[] = {
        {"skin.jpg", 400, 200, 381, 26}, // the close button's red face
        {"lit6.jpg", 100, 31, 4, 20},    // the lit face is amber
        {"lit7.jpg", 100, 30, 4, 20},
    };
    for (const TPictureCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TBytes Bytes = ReadResource(C.Name);
        ASSERT_FALSE(Bytes.empty());
        TJpegImage Image;
        // Starts non-empty so that the check for "" proves a successful decode clears the old
        // message.
        std::string Error = "stale";
        ASSERT_TRUE(DecodeJpeg(Bytes.data(), Bytes.size(), Image, Error)) << Error;
        EXPECT_EQ(Error, "");
        EXPECT_EQ(Image.Width, C.Width);
        EXPECT_EQ(Image.Height, C.Height);
        ASSERT_EQ(Image.Pixels.size(), std::size_t(C.Width) * C.Height * 4);
        std::size_t Unfilled = 0;
        // The wrong bytes are counted and checked once, because a failure per pixel could print
        // 80,000 messages for the 400 x 200 picture.
        for (std::size_t I = 3; I < Image.Pixels.size(); I += 4)
            Unfilled += Image.Pixels[I] != 0xFF;
        EXPECT_EQ(Unfilled, 0u) << "the fourth byte of every pixel is 0xFF";
        // Rows follow each other without padding. For skin.jpg the point is pixel 26 * 400 + 381 =
        // 10781, so its first byte is at 43124.
        const std::uint8_t* Pixel = &Image.Pixels[(std::size_t(C.RedY) * C.Width + C.RedX) * 4];
        EXPECT_GT(int(Pixel[2]), int(Pixel[0]) + 60) << "red is the third byte, blue the first";
    }
}

struct TBadCase {
    const char* What;
    TBytes Bytes;
    const char* Says; // part of the message, or "" for any libjpeg text
};

std::vector<TBadCase> BadInputs() {
    const TBytes Skin = ReadResource("skin.jpg");
    EXPECT_GT(Skin.size(), 1000u);
    const auto Head = [&](std::size_t N) { return TBytes(Skin.begin(), Skin.begin() + N); };

    // An end marker in the middle of the scan data.
    TBytes EndInBody = Skin;
    const std::size_t Scan = FindMarker(Skin, 0xDA);
    EXPECT_NE(Scan, std::string::npos);
    // The scan header's length is stored high byte first and counts its own two bytes but not the
    // marker: a length of 12 puts Body 14 bytes after Scan.
    const std::size_t Body = Scan + 2 + (std::size_t(Skin[Scan + 2]) << 8 | Skin[Scan + 3]);
    const std::size_t Middle = Body + (Skin.size() - Body) / 2;
    EndInBody[Middle] = 0xFF;
    EndInBody[Middle + 1] = 0xD9;

    // The noise comes from a fixed seed, so a failure can be repeated. Bits 16 to 23 are taken
    // because the low bits of such a generator repeat after short periods.
    TBytes StartThenNoise = {0xFF, 0xD8};
    std::uint32_t Seed = 12345;
    for (int I = 0; I < 4096; ++I) {
        Seed = Seed * 1103515245u + 12345u;
        StartThenNoise.push_back(std::uint8_t(Seed >> 16));
    }
    const std::string Words = "This is not a picture, only words.";

    // libjpeg by itself only warns about a premature end or corrupt scan data and still delivers a
    // picture; these cases demand a failure. The 8192 x 4096 claim would need 134,217,728 bytes at
    // four per pixel.
    return {
        {"empty", {}, ""},
        {"only the start marker", Head(2), ""},
        {"cut inside the tables", Head(100), ""},
        {"cut in the middle of the scan data", Head(Skin.size() / 2), "Premature end"},
        {"end marker missing", Head(Skin.size() - 2), "Premature end"},
        {"end marker in the scan data", EndInBody, "Corrupt JPEG data"},
        {"words", TBytes(Words.begin(), Words.end()), "Not a JPEG file"},
        {"start marker, then noise", StartThenNoise, ""},
        {"zero height in the frame header", WithSize(Skin, 400, 0), ""},
        {"frame header claims 8192 x 4096", WithSize(Skin, 8192, 4096), "too large"},
    };
}

TEST(DecodeJpeg, BrokenInputsFailWithAMessage) {
    for (const TBadCase& C : BadInputs()) {
        SCOPED_TRACE(C.What);
        TJpegImage Image;
        // Old contents are put in first, so the checks below prove that a failed decode empties
        // the picture instead of leaving it alone.
        Image.Width = 7;
        Image.Pixels.assign(16, 1);
        std::string Error;
        EXPECT_FALSE(DecodeJpeg(C.Bytes.data(), C.Bytes.size(), Image, Error));
        EXPECT_EQ(Image.Width, 0);
        EXPECT_EQ(Image.Height, 0);
        EXPECT_TRUE(Image.Pixels.empty());
        // rfind with position 0 can match only at the very start, which makes this a test for the
        // prefix.
        EXPECT_EQ(Error.rfind(DecodeFailed, 0), 0u) << Error;
        EXPECT_GT(Error.size(), DecodeFailed.size()) << Error;
        // Searching for "" succeeds at position 0, so cases without a fixed text accept whatever
        // reason is given.
        EXPECT_NE(Error.find(C.Says), std::string::npos) << Error;
    }
}

TEST(DecodeJpeg, NoBytesAtAll) {
    TJpegImage Image;
    std::string Error;
    EXPECT_FALSE(DecodeJpeg(nullptr, 0, Image, Error));
    EXPECT_EQ(Error.rfind(DecodeFailed, 0), 0u) << Error;
}

} // namespace
