#pragma once

// Decoding of the window's JPEG pictures (the skin and the two highlights)
// through libjpeg's own decompression interface. Plain C++, never Qt: the
// window copies the rows straight into a QImage::Format_RGB32.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A decoded picture: Width * Height pixels, rows packed top to bottom, each
// pixel 4 bytes in the order blue, green, red, unused (0xFF). On a
// little-endian machine that is exactly a QImage::Format_RGB32 row.
struct TJpegImage {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// Pictures larger than this are refused before any pixel is decoded.
inline constexpr std::uint64_t MaxJpegPixels = 16u * 1024u * 1024u;

// Decodes the Size bytes at Bytes. On success fills Image and returns true.
// On failure returns false, leaves Image empty and sets Error to
// "Cannot decode picture: <what libjpeg said>". Any warning from libjpeg
// (truncated or corrupt scan data) is a failure: our pictures have none.
bool DecodeJpeg(const std::uint8_t* Bytes, std::size_t Size, TJpegImage& Image, std::string& Error);
