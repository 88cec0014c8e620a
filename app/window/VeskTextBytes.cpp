#include "VeskTextBytes.h"

#include <QStringDecoder>

std::string ToBytes(const QString& Text) {
    const QByteArray Bytes = Text.toUtf8();
    return std::string(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}

QString FromBytes(const std::string& Text) {
    const QByteArrayView Bytes(Text.data(), static_cast<qsizetype>(Text.size()));
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Decoded = Utf8.decode(Bytes);
    if (!Utf8.hasError()) return Decoded;
    // Bytes that are not UTF-8 were written by an older Vesker, which kept
    // the settings file's text (a suffix) in the system's 8-bit encoding,
    // the ANSI code page on Windows: read as that, "Dólares" stays itself.
    return QString::fromLocal8Bit(Bytes);
}
