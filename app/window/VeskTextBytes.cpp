#include "VeskTextBytes.h"

std::string ToBytes(const QString& Text) {
    const QByteArray Bytes = Text.toUtf8();
    return std::string(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}

QString FromBytes(const std::string& Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}
