/*
 * Checks that loadPicture reads BMP, JPEG and GIF files written into a test program folder. It
 * also checks that missing, empty, non-picture, truncated, oversized and overlong files all give
 * an empty result rather than a picture.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "MapTestFolder.h"
#include "common/QtFiles.h"
#include "map/PictureFile.h"

namespace tarvelo {
namespace {

TEST(PictureFile, LoadsBmpGifAndJpeg) {
    test::MapTestFolder folder;
    // Qt writes BMP and JPEG itself. JPEG is lossy, so only the size is compared; the GIF's fixed
    // bytes let a pixel colour be checked too.
    for (const char* name : {"a.bmp", "c.jpg"}) {
        folder.writePicture(name, QSize(30, 20), QColor(0, 128, 0));
        const auto picture = loadPicture(systemPath(folder.path(name)));
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_EQ(picture->size(), QSize(30, 20)) << name;
    }
    folder.writeRedGif("b.gif");
    const auto gif = loadPicture(systemPath(folder.path("b.gif")));
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->size(), QSize(80, 40));
    EXPECT_EQ(gif->pixelColor(10, 10), QColor(Qt::red));
}

TEST(PictureFile, RefusesWhatIsNoUsablePicture) {
    test::MapTestFolder folder;
    folder.writePicture("good.bmp", QSize(40, 30), Qt::blue);
    const QByteArray good = folder.read("good.bmp");
    folder.write("empty.gif", "");
    folder.write("text.jpg", "This is not a picture.\r\n");
    // The first 40 bytes of a valid BMP: the file starts correctly but ends early.
    folder.write("truncated.bmp", good.left(40));
    folder.write("huge.bmp", test::bmpHeaderOnly(40000, 40000));
    folder.write("wide.bmp", test::bmpHeaderOnly(kMaxPictureSide + 1, 1));
    // Sides within the limit, but too many pixels to hold.
    folder.write("big.bmp", test::bmpHeaderOnly(16000, 16000));
    // A file larger than any picture within the limits is not even read.
    folder.write("long.bmp", good);
    // The valid BMP is grown past kMaxPictureFileBytes, so the file size alone has to be the
    // reason for refusal.
    QFile long_(folder.path("long.bmp"));
    ASSERT_TRUE(long_.resize(qint64(kMaxPictureFileBytes) + 1));
    // missing.bmp is never written, so this loop also covers a file that does not exist.
    for (const char* name : {"missing.bmp", "empty.gif", "text.jpg", "truncated.bmp", "huge.bmp",
                             "wide.bmp", "big.bmp", "long.bmp"}) {
        EXPECT_FALSE(loadPicture(systemPath(folder.path(name))).has_value()) << name;
    }
}

TEST(PictureFile, GifThatClaimsAHugeScreenIsRefused) {
    // GIF header with a logical screen of 65535 x 65535 and nothing after it.
    const QByteArray gif = QByteArray("GIF89a") + QByteArray::fromHex("ffffffff000000") + ";";
    test::MapTestFolder folder;
    folder.write("huge.gif", gif);
    EXPECT_FALSE(loadPicture(systemPath(folder.path("huge.gif"))).has_value());
}

}  // namespace
}  // namespace tarvelo
