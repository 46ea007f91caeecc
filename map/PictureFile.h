#pragma once
// Loading a map picture (BMP, GIF, JPEG) without trusting the file: its size is
// checked before anything is decoded.
#include <QImage>
#include <QString>
#include <optional>

namespace tarvelo {

inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPictureBytes = 128LL * 1024 * 1024;  // decoded, 32 bits a pixel

// The picture, or nullopt when the file is missing, empty, not a picture, or
// larger than the limits above.
std::optional<QImage> loadPicture(const QString& path);

}  // namespace tarvelo
