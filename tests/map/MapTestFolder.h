#pragma once
// The program folder of the map window tests, with pictures and coordinate files.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include "tests/support/ProgramFolder.h"

namespace tarvelo::test {

struct MapTestFolder : ProgramFolder {
    // A picture of one colour with a differently coloured top-left pixel, saved
    // in the format the name's extension asks for.
    void writePicture(const QString& name, QSize size, QColor colour) const;
    // An 80 x 40 red GIF (Qt reads GIF but does not write it).
    void writeRedGif(const QString& name) const;
};

// A coordinate file's lines joined with CR LF.
QByteArray coordinateFile(const QString& left, const QString& top, const QString& height,
                          const QString& width, const QString& title);

// A BMP header that claims a picture of the given size, without its pixels.
QByteArray bmpHeaderOnly(int width, int height);

}  // namespace tarvelo::test
