/*
 * Writes test input for the map window tests into a test program folder: single-colour pictures
 * that Qt saves itself, a GIF from fixed bytes, coordinate-file text, and BMP headers with no
 * pixel data behind them.
 */
#include "MapTestFolder.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

namespace tarvelo::test {

void MapTestFolder::writePicture(const QString& name, QSize size, QColor colour) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixelColor(0, 0, Qt::black);
    image.save(path(name));
}

void MapTestFolder::writeRedGif(const QString& name) const {
    write(name, QByteArray::fromHex(
                    "47494638396150002800f00000ff000000000021f90400000000002c00000000500028000002"
                    "3b848fa9cbed0fa39cb4da8bb3debcfb0f86e24896e689a6eacab6ee0bc7f24cd7f68de7face"
                    "f7fe0f0c0a87c4a2f1884c2a97cca6f3098d4aa7ac02003b"));
}

QByteArray coordinateFile(const QString& left, const QString& top, const QString& height,
                          const QString& width, const QString& title) {
    const QStringList lines = {
        "map heading", "left:", left, "top:", top, "height:", height, "width:", width, "title:", title};
    // The title line also ends in CR LF, so title "Europe" makes the file end in
    // "title:\r\nEurope\r\n".
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

QByteArray bmpHeaderOnly(int width, int height) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 pixelBytes = 0;
    out.writeRawData("BM", 2);
    // File header: a file size of 54 (a 14-byte file header plus a 40-byte info header, and no
    // pixels), two reserved words of zero, then a pixel data offset of 54.
    out << quint32(54 + pixelBytes) << quint16(0) << quint16(0) << quint32(54);
    // Info header: its own size of 40, the claimed width and height, one plane, 24 bits per pixel,
    // no compression, a pixel data size of 0, 2835 pixels per metre on both axes, and no palette
    // colours.
    out << quint32(40) << qint32(width) << qint32(height) << quint16(1) << quint16(24) << quint32(0)
        << quint32(pixelBytes) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return bytes;
}

}  // namespace tarvelo::test
