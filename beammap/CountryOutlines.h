#pragma once
// The country outlines the maps are drawn from (Natural Earth, as shipped), and
// the land and sea colours of the program's maps. Qt Gui only, no display needed.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace tarvelo {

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

QColor seaColour();
// Fill of a country by its colour index; indexes outside 1 to 7 share a neutral tint.
QColor landColour(int colourIndex);

}  // namespace tarvelo
