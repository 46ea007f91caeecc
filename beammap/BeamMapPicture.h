#pragma once
// Draws the beam map: country outlines, graticule, distance rings, bearing
// spokes, the antipode and the marked targets on an azimuthal equidistant map
// centred on the home station. Qt Gui only, no display needed.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <vector>

#include "beammap/Azimuthal.h"
#include "beammap/CountryOutlines.h"

namespace tarvelo {

struct BeamTarget {
    QString label;  // the locator as calculated
    GeoPoint position;
};

// Distance between rings and angle between spokes.
inline constexpr double kRingStepKm = 2500;
inline constexpr int kSpokeStepDegrees = 30;

class BeamMapPicture {
public:
    BeamMapPicture();

    // The outlines to draw; projected again at each change of centre.
    void setCountries(QList<Country> countries);
    void setCentre(GeoPoint centre, const QString& centreLabel);
    const AzimuthalProjection& projection() const { return projection_; }

    // The whole map on a square picture of side pixels.
    QImage render(int side, const std::vector<BeamTarget>& targets) const;

    // The plane point under a pixel of a picture of side pixels, and back.
    static PlanePoint planeOf(QPointF pixel, int side);
    static QPointF pixelOf(PlanePoint plane, int side);

private:
    void projectAll();

    struct Land {
        QPainterPath fill;  // in km on the plane; rings that stay whole
        QColor colour;
    };
    QList<Country> countries_;
    AzimuthalProjection projection_{GeoPoint{}};
    QString centreLabel_;
    std::vector<Land> land_;
    QPainterPath borders_;    // every outline, broken where it wraps round the antipode
    QPainterPath graticule_;  // every 30 degrees of latitude and longitude
};

}  // namespace tarvelo
