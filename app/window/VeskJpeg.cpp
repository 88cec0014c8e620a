#include "VeskJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>

namespace {

const char* const DecodeFailed = "Cannot decode picture: ";

// libjpeg's default error_exit ends the whole process; ours jumps back into
// the stage that called libjpeg. Nothing in that stage's frame has a
// destructor, so the jump skips none.
struct TJpegErrors {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr Info) {
    TJpegErrors* Errors = reinterpret_cast<TJpegErrors*>(Info->err);
    (*Info->err->format_message)(Info, Errors->Message);
    std::longjmp(Errors->Jump, 1);
}

// Level -1 is a warning: libjpeg goes on and hands back a gray-filled picture
// for a truncated or corrupt body. Keep the first one's text; the stages
// stop at the next check. Trace messages (level 0 and above) are dropped.
extern "C" void JpegEmitMessage(j_common_ptr Info, int Level) {
    if (Level >= 0) return;
    TJpegErrors* Errors = reinterpret_cast<TJpegErrors*>(Info->err);
    if (Info->err->num_warnings++ == 0) (*Info->err->format_message)(Info, Errors->Message);
}

inline bool Warned(const jpeg_decompress_struct& Cinfo) {
    return Cinfo.err->num_warnings != 0;
}

void Fail(TJpegErrors& Errors, const char* Text) {
    std::snprintf(Errors.Message, sizeof Errors.Message, "%s", Text);
}

// Each stage sets the jump point before its first libjpeg call; between the
// stages no libjpeg call is made, so a stale jump point is never used.

// Stage one: the decompressor and the header. Leaves the output size in
// Cinfo.output_width and output_height. Returns false with Errors.Message set
// on failure.
bool ReadHeader(jpeg_decompress_struct& Cinfo, TJpegErrors& Errors, const std::uint8_t* Bytes,
                std::size_t Size) {
    if (setjmp(Errors.Jump)) return false;
    jpeg_create_decompress(&Cinfo);
    jpeg_mem_src(&Cinfo, Bytes, static_cast<unsigned long>(Size));
    jpeg_read_header(&Cinfo, TRUE);
    if (Warned(Cinfo)) return false;
    Cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&Cinfo);
    if (std::uint64_t(Cinfo.output_width) * Cinfo.output_height > MaxJpegPixels) {
        std::snprintf(Errors.Message, sizeof Errors.Message, "picture too large (%u x %u pixels)",
                      Cinfo.output_width, Cinfo.output_height);
        return false;
    }
    if (Cinfo.output_components != 4) {
        Fail(Errors, "unexpected pixel layout");
        return false;
    }
    return true;
}

// Stage two: the scanlines, straight into Pixels (Stride bytes a row).
bool ReadPixels(jpeg_decompress_struct& Cinfo, TJpegErrors& Errors, std::uint8_t* Pixels,
                std::size_t Stride) {
    if (setjmp(Errors.Jump)) return false;
    jpeg_start_decompress(&Cinfo);
    while (Cinfo.output_scanline < Cinfo.output_height) {
        if (Warned(Cinfo)) return false;
        JSAMPROW Row = Pixels + std::size_t(Cinfo.output_scanline) * Stride;
        if (jpeg_read_scanlines(&Cinfo, &Row, 1) != 1) {
            Fail(Errors, "no scanline decoded");
            return false;
        }
    }
    jpeg_finish_decompress(&Cinfo);
    return !Warned(Cinfo);
}

} // namespace

bool DecodeJpeg(const std::uint8_t* Bytes, std::size_t Size, TJpegImage& Image,
                std::string& Error) {
    Image = TJpegImage{};
    Error.clear();

    jpeg_decompress_struct Cinfo;
    std::memset(&Cinfo, 0, sizeof Cinfo);
    TJpegErrors Errors;
    std::memset(&Errors, 0, sizeof Errors);
    Cinfo.err = jpeg_std_error(&Errors.Pub);
    Errors.Pub.error_exit = JpegErrorExit;
    Errors.Pub.emit_message = JpegEmitMessage;

    // A zeroed Cinfo is safe to destroy even when its creation failed.
    bool Ok = ReadHeader(Cinfo, Errors, Bytes, Size);
    if (Ok) {
        const std::size_t Stride = std::size_t(Cinfo.output_width) * 4;
        std::vector<std::uint8_t> Pixels;
        try {
            Pixels.resize(Stride * Cinfo.output_height);
        } catch (const std::bad_alloc&) {
            Fail(Errors, "out of memory");
            Ok = false;
        }
        if (Ok) Ok = ReadPixels(Cinfo, Errors, Pixels.data(), Stride);
        if (Ok) {
            Image.Width = static_cast<int>(Cinfo.output_width);
            Image.Height = static_cast<int>(Cinfo.output_height);
            Image.Pixels = std::move(Pixels);
        }
    }
    jpeg_destroy_decompress(&Cinfo);
    if (!Ok) Error = std::string(DecodeFailed) + Errors.Message;
    return Ok;
}
