#include "map/PictureFile.h"

#include <QImageReader>

namespace tarvelo {

std::optional<QImage> loadPicture(const QString& path) {
    QImageReader reader(path);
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
