#include "VeskTextBytes.h"

std::string ToBytes(const QString& Text) {
    const QByteArray Bytes = Text.toLocal8Bit();
    return std::string(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}

QString FromBytes(const std::string& Text) {
    return QString::fromLocal8Bit(Text.data(), static_cast<qsizetype>(Text.size()));
}
