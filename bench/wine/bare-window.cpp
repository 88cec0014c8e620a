// The floor of vesker.exe's first paint and idle under Wine: a bare Qt window
// of the same static Qt that decodes and paints the same skin at the same
// place, and nothing else (no layout, no controls, no tray icon, no settings).
// With --field it also has a plain line edit where vesker.exe has its input
// field, to be focused by the same click (Qt's own, whose cursor blinks for
// as long as it has the focus).

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <cstring>

#include "VeskJpeg.h"

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    QLabel Window;
    Window.setWindowTitle(QStringLiteral("Bare window"));
    Window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    Window.setFixedSize(400, 201);
    QFile File(QStringLiteral(":/skin.jpg"));
    QByteArray Bytes;
    if (File.open(QIODevice::ReadOnly)) Bytes = File.readAll();
    TJpegImage Skin;
    std::string Error;
    if (DecodeJpeg(reinterpret_cast<const std::uint8_t*>(Bytes.constData()),
                   static_cast<std::size_t>(Bytes.size()), Skin, Error)) {
        QImage Picture(Skin.Width, Skin.Height, QImage::Format_RGB32);
        for (int Row = 0; Row < Skin.Height; ++Row)
            std::memcpy(Picture.scanLine(Row),
                        Skin.Pixels.data() + static_cast<std::size_t>(Row) * Skin.Width * 4,
                        static_cast<std::size_t>(Skin.Width) * 4);
        Window.setPixmap(QPixmap::fromImage(Picture));
    }
    if (argc > 1 && std::strcmp(argv[1], "--field") == 0)
        (new QLineEdit(&Window))->setGeometry(144, 60, 241, 24);
    Window.move(0, 0);
    Window.show();
    return QApplication::exec();
}
