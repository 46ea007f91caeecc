#pragma once
// Reading the country outlines and drawing the political map (Qt Gui only, no
// display needed).
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

#include "tools/mapgen/Projection.h"

namespace tarvelo::mapgen {

struct Country {
    QString name;
    int colourIndex = 0;          // Natural Earth's mapcolor7: 1 to 7, 0 when absent
    QList<QList<QPointF>> rings;  // outer rings and holes alike, points as (lon, lat)
};

struct CountryFile {
    QList<Country> countries;
    QString error;  // empty when the file was read
};

// Reads the country file: a JSON object whose "features" each carry
// "properties" (name, mapcolor7) and "rings" ({"hole", "ring": [[lon, lat], ...]}).
// A file that is not of that shape gives an error naming the first bad place.
CountryFile readCountries(const QByteArray& json);

struct MapStyle {
    double graticuleStep = 0;  // degrees between graticule lines; 0 draws none
};

QColor seaColour();
// Fill of a country by its colour index; indexes outside 1 to 7 share a neutral tint.
QColor landColour(int colourIndex);

// The map of `window` on a picture of `size` pixels. A null image when the picture
// cannot be allocated.
QImage renderMap(const QList<Country>& countries, const GeoWindow& window, QSize size,
                 const MapStyle& style);

}  // namespace tarvelo::mapgen
