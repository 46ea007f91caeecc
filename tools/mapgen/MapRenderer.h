#pragma once
// Drawing the political map (Qt Gui only, no display needed).
#include <QImage>
#include <QList>
#include <QSize>

#include "beammap/CountryOutlines.h"
#include "tools/mapgen/Projection.h"

namespace tarvelo::mapgen {

// The tool draws from the program's own outline reader and colours.
using tarvelo::Country;
using tarvelo::CountryFile;
using tarvelo::landColour;
using tarvelo::readCountries;
using tarvelo::seaColour;

struct MapStyle {
    double graticuleStep = 0;  // degrees between graticule lines; 0 draws none
};

// The map of `window` on a picture of `size` pixels. A null image when the picture
// cannot be allocated.
QImage renderMap(const QList<Country>& countries, const GeoWindow& window, QSize size,
                 const MapStyle& style);

}  // namespace tarvelo::mapgen
