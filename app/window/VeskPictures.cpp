/*
 * Turns a TPicture into a decoded image through one table, which also says whether the JPEG or the
 * PNG reader takes it. TPictureWarmUp runs the same DecodePicture on another thread and hands each
 * result over through a promise and its shared future. Get waits on that future, or decodes on the
 * calling thread where there is none.
 */
#include "VeskPictures.h"

#include <QFile>
#include <QImageReader>
#include <cstring>
#include <utility>
#include <vector>

#include "VeskJpeg.h"

namespace {
struct TSource {
    const char* Resource;
    bool Jpeg;
};
// Indexed by TPicture's value, so the rows keep the enum's order: Lit6 is 2 and finds
// ":/lit6.jpg". The assertion below catches a missing row, not two swapped ones.
constexpr TSource Sources[] = {{":/vesker.png", false}, {":/skin.jpg", true}, {":/lit6.jpg", true},
                               {":/lit7.jpg", true},    {":/ina.png", false}, {":/uk.png", false}};
static_assert(sizeof Sources / sizeof Sources[0] == static_cast<int>(TPicture::Count));

TDecodedPicture ReadJpeg(const QString& Resource) {
    TDecodedPicture Result;
    QFile File(Resource);
    QByteArray Bytes;
    if (File.open(QIODevice::ReadOnly)) Bytes = File.readAll();
    TJpegImage Decoded;
    if (!DecodeJpeg(reinterpret_cast<const std::uint8_t*>(Bytes.constData()),
                    static_cast<std::size_t>(Bytes.size()), Decoded, Result.Error))
        return Result;
    QImage Picture(Decoded.Width, Decoded.Height, QImage::Format_RGB32);
    // Source rows are packed: at a width of 400, row 2 starts at byte 2 * 400 * 4 = 3200.
    for (int Row = 0; Row < Decoded.Height; ++Row)
        std::memcpy(Picture.scanLine(Row),
                    Decoded.Pixels.data() + static_cast<std::size_t>(Row) * Decoded.Width * 4,
                    static_cast<std::size_t>(Decoded.Width) * 4);
    Result.Image = std::move(Picture);
    return Result;
}

TDecodedPicture ReadPng(const QString& Resource) {
    // Read as PNG by name: by the file's name alone, Qt would load each of
    // its image plugins to ask whether it reads the file, about a millisecond.
    QImageReader Reader(Resource, "png");
    Reader.setAutoDetectImageFormat(false);
    return {Reader.read(), {}};
}
} // namespace

TDecodedPicture DecodePicture(TPicture Which) {
    const TSource& Source = Sources[static_cast<int>(Which)];
    const QString Resource = QString::fromLatin1(Source.Resource);
    return Source.Jpeg ? ReadJpeg(Resource) : ReadPng(Resource);
}

TPictureWarmUp::TPictureWarmUp(const QGuiApplication&) {
    std::vector<std::promise<TDecodedPicture>> Decoded(static_cast<std::size_t>(TPicture::Count));
    // The futures are taken before the promises move into the thread's closure, so Get finds them
    // valid and waits.
    for (int I = 0; I < static_cast<int>(TPicture::Count); ++I)
        Pictures.Ahead[I] = Decoded[static_cast<std::size_t>(I)].get_future().share();
    Decoder = TWarmUp<void>([Decoded = std::move(Decoded)]() mutable {
        for (int I = 0; I < static_cast<int>(TPicture::Count); ++I)
            Decoded[static_cast<std::size_t>(I)].set_value(DecodePicture(static_cast<TPicture>(I)));
    });
}

TDecodedPicture TWindowPictures::Get(TPicture Which) const {
    const std::shared_future<TDecodedPicture>& Picture = Ahead[static_cast<int>(Which)];
    if (!Picture.valid()) return DecodePicture(Which);
    return Picture.get();
}
