#pragma once
// Loading a map picture (BMP, GIF, JPEG) without trusting the file: its size is
// checked before anything is decoded.
#include <QImage>
#include <cstddef>
#include <optional>
#include <string>

namespace tarvelo {

inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPictureBytes = 128LL * 1024 * 1024;  // decoded, 32 bits a pixel
// No picture within the limits above comes in a larger file (an uncompressed
// one is its pixels and a header).
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t(kMaxPictureBytes) + 64 * 1024;

// The picture at a path of the file layer, or nullopt when the file is missing,
// empty, not a picture, or larger than the limits above. The format is told by
// the bytes, not by the name.
std::optional<QImage> loadPicture(const std::string& path);

}  // namespace tarvelo
