#include "common/QtText.h"

#include <QFile>

#include "common/Message.h"

namespace tarvelo {

QString fromUtf8(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toStdUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QString errorTitle(const char* start, int code) { return fromUtf8(errorTitleText(start, code)); }

QString upperSameLength(const QString& text) {
    // Per code point, QChar's simple mapping (one character in, one out). QString's
    // own toUpper() uses the full mapping, which lengthens texts (sharp s -> SS).
    const QList<uint> codePoints = text.toUcs4();
    QString out;
    out.reserve(text.size());
    for (const uint cp : codePoints) {
        const char32_t upper = QChar::toUpper(static_cast<char32_t>(cp));
        out += QString::fromUcs4(&upper, 1);
    }
    return out;
}

namespace {

std::optional<QByteArray> readBytes(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes;
    if (!file.isSequential()) {
        if (file.size() > maxBytes) return std::nullopt;
        bytes.reserve(file.size());
    }
    // In pieces, so a file that is longer than it said (or says nothing) is
    // stopped at the limit.
    char piece[64 * 1024];
    for (;;) {
        const qint64 n = file.read(piece, sizeof piece);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.append(piece, n);
        if (bytes.size() > maxBytes) return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<QString> readTextFile(const QString& path, qint64 maxBytes) {
    if (maxBytes < 0) return std::nullopt;
    const auto bytes = readBytes(path, maxBytes);
    if (!bytes) return std::nullopt;
    return fromUtf8(decodeToUtf8(std::string_view(bytes->constData(), bytes->size())));
}

Encoding fileEncoding(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Encoding::Utf8;
    const QByteArray bytes = file.readAll();
    return detectEncoding(std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace tarvelo
