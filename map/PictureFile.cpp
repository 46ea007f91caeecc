#include "map/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "common/Files.h"

namespace tarvelo {

std::optional<QImage> loadPicture(const std::string& path) {
    const FileBytes file = readFileBytes(path, kMaxPictureFileBytes);
    if (file.failure) return std::nullopt;
    QByteArray bytes = QByteArray::fromRawData(file.bytes.data(), qsizetype(file.bytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (!reader.canRead()) return std::nullopt;
    // The header tells the size; a picture too large to hold is refused before
    // a single pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        qint64(size.width()) * size.height() * 4 > kMaxPictureBytes)
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;
    return image;
}

}  // namespace tarvelo
