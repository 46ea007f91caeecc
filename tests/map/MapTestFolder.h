#pragma once
// A temporary program folder with recording services, for the map window tests.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "common/AppContext.h"
#include "tests/support/RecordingServices.h"

namespace tarvelo::test {

struct MapTestFolder {
    MapTestFolder();

    QString path(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;
    // A picture of one colour with a differently coloured top-left pixel, saved
    // in the format the name's extension asks for.
    void writePicture(const QString& name, QSize size, QColor colour) const;
    // An 80 x 40 red GIF (Qt reads GIF but does not write it).
    void writeRedGif(const QString& name) const;

    QTemporaryDir dir;
    RecordingServices services;
    std::unique_ptr<AppContext> ctx;
};

// A coordinate file's lines joined with CR LF.
QByteArray coordinateFile(const QString& left, const QString& top, const QString& height,
                          const QString& width, const QString& title);

// A BMP header that claims a picture of the given size, without its pixels.
QByteArray bmpHeaderOnly(int width, int height);

}  // namespace tarvelo::test
