#include "beammap/BeamMapPicture.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "common/Degrees.h"
#include "common/NumberText.h"

namespace tarvelo {

namespace {

// Room around the outer circle for the bearings, in pixels.
constexpr double kMargin = 26;
// Two neighbouring points further apart than this on the plane lie on either
// side of the antipode: the line between them would cut across the map.
constexpr double kWrapKm = 8000;
// Outline edges longer than this (degrees) are cut into pieces so they curve
// as they should on this projection.
constexpr double kMaxEdgeDegrees = 1.0;

const QColor kRing(40, 70, 120);
const QColor kSpoke(40, 70, 120, 150);
const QColor kGraticuleColour(120, 150, 180);
const QColor kBorderColour(110, 110, 110);
const QColor kTarget(200, 0, 110);
const QColor kHome(20, 20, 20);

double scaleOf(int side) { return (side / 2.0 - kMargin) / AzimuthalProjection::outerRadiusKm(); }

// Adds a line through positions (lon east, lat) to path, broken where it wraps.
// Returns false when it had to break. Outlines are cut at the 180th meridian;
// for borders, the edges along the cut are left out (they are no border).
bool addLine(QPainterPath& path, const AzimuthalProjection& projection, const QList<QPointF>& lonLat,
             bool close, bool skipCutEdges = false) {
    if (lonLat.isEmpty()) return true;
    bool whole = true;
    QPointF previous;
    bool started = false;
    bool previousCut = false;
    auto visit = [&](double lonEast, double lat, bool gap) {
        const PlanePoint p = projection.project(lat, -lonEast);
        const QPointF q(p.x, -p.y);  // y grows downward on the picture
        if (started && std::hypot(q.x() - previous.x(), q.y() - previous.y()) > kWrapKm) {
            whole = false;
            path.moveTo(q);
        } else if (started && gap) {
            path.moveTo(q);
        } else if (!started) {
            path.moveTo(q);
            started = true;
        } else {
            path.lineTo(q);
        }
        previous = q;
    };
    const qsizetype n = lonLat.size();
    const qsizetype edges = close ? n : n - 1;
    for (qsizetype i = 0; i < std::max<qsizetype>(edges, 1); ++i) {
        const QPointF a = lonLat[i];
        const QPointF b = lonLat[(i + 1) % n];
        const int pieces =
            std::max(1, int(std::ceil(std::max(std::fabs(b.x() - a.x()), std::fabs(b.y() - a.y())) /
                                      kMaxEdgeDegrees)));
        const int last = (i + 1 == edges) ? pieces : pieces - 1;
        // A point is reached along the edge before it (k = 0) or along this one.
        const bool cut = skipCutEdges && std::fabs(a.x()) == 180 && a.x() == b.x();
        for (int k = 0; k <= last; ++k) {
            const double t = double(k) / pieces;
            visit(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, k > 0 ? cut : previousCut);
        }
        previousCut = cut;
    }
    return whole;
}

}  // namespace

BeamMapPicture::BeamMapPicture() { projectAll(); }

void BeamMapPicture::setCountries(QList<Country> countries) {
    countries_ = std::move(countries);
    projectAll();
}

void BeamMapPicture::setCentre(GeoPoint centre, const QString& centreLabel) {
    centreLabel_ = centreLabel;
    const GeoPoint old = projection_.centre();
    if (old.latitude == centre.latitude && old.longitude == centre.longitude && !land_.empty()) return;
    projection_ = AzimuthalProjection(centre);
    projectAll();
}

void BeamMapPicture::projectAll() {
    land_.clear();
    borders_ = QPainterPath();
    graticule_ = QPainterPath();
    for (const Country& country : countries_) {
        Land land;
        land.fill.setFillRule(Qt::OddEvenFill);
        land.colour = landColour(country.colourIndex);
        for (const auto& ring : country.rings) {
            QPainterPath outline;
            if (addLine(outline, projection_, ring, true)) {
                land.fill.addPath(outline);
                land.fill.closeSubpath();
            }
            addLine(borders_, projection_, ring, true, true);
        }
        if (!land.fill.isEmpty()) land_.push_back(std::move(land));
    }
    for (int lon = -180; lon < 180; lon += kSpokeStepDegrees) {
        QList<QPointF> meridian;
        for (int lat = -90; lat <= 90; ++lat) meridian.append(QPointF(lon, lat));
        addLine(graticule_, projection_, meridian, false);
    }
    for (int lat = -60; lat <= 60; lat += kSpokeStepDegrees) {
        QList<QPointF> parallel;
        for (int lon = -180; lon <= 180; ++lon) parallel.append(QPointF(lon, lat));
        addLine(graticule_, projection_, parallel, false);
    }
}

PlanePoint BeamMapPicture::planeOf(QPointF pixel, int side) {
    const double s = scaleOf(side);
    return {(pixel.x() - side / 2.0) / s, -(pixel.y() - side / 2.0) / s};
}

QPointF BeamMapPicture::pixelOf(PlanePoint plane, int side) {
    const double s = scaleOf(side);
    return {side / 2.0 + plane.x * s, side / 2.0 - plane.y * s};
}

QImage BeamMapPicture::render(int side, const std::vector<BeamTarget>& targets) const {
    QImage image(side, side, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = scaleOf(side);
    const double outer = AzimuthalProjection::outerRadiusKm() * scale;
    const QPointF middle(side / 2.0, side / 2.0);

    // The earth: sea, land, borders and graticule, inside the outer circle.
    QPainterPath disc;
    disc.addEllipse(middle, outer, outer);
    painter.fillPath(disc, seaColour());
    painter.save();
    painter.setClipPath(disc);
    QTransform toPicture;
    toPicture.translate(middle.x(), middle.y());
    toPicture.scale(scale, scale);
    painter.setTransform(toPicture);
    painter.setPen(Qt::NoPen);
    for (const Land& land : land_) painter.fillPath(land.fill, land.colour);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kGraticuleColour, 0));
    painter.drawPath(graticule_);
    painter.setPen(QPen(kBorderColour, 0));
    painter.drawPath(borders_);
    painter.restore();

    // Distance rings with their km, spokes with their bearings.
    QFont small = painter.font();
    small.setPixelSize(std::max(9, side / 60));
    painter.setFont(small);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRing, 0.8, Qt::DashLine));
    for (double km = kRingStepKm; km < AzimuthalProjection::outerRadiusKm() - 1; km += kRingStepKm) {
        const double r = km * scale;
        painter.drawEllipse(middle, r, r);
        painter.drawText(QPointF(middle.x() + 3, middle.y() - r - 2), QString::number(int(km)) + " km");
    }
    painter.setPen(QPen(kSpoke, 0.8));
    for (int bearing = 0; bearing < 360; bearing += kSpokeStepDegrees) {
        const double a = bearing * kDegree;
        const QPointF dir(std::sin(a), -std::cos(a));
        painter.drawLine(middle, middle + dir * outer);
        const QString text = QString::fromStdString(wholeDegreesText(bearing));
        const QRectF box = painter.fontMetrics().boundingRect(text);
        const QPointF at = middle + dir * (outer + kMargin / 2);
        painter.setPen(kRing);
        painter.drawText(QPointF(at.x() - box.width() / 2, at.y() + box.height() / 3), text);
        painter.setPen(QPen(kSpoke, 0.8));
    }
    painter.setPen(QPen(kRing, 1.5));
    painter.drawEllipse(middle, outer, outer);

    // The antipode is the whole outer circle: say so once, at the bottom.
    const GeoPoint anti = projection_.antipode();
    const QString antipodeText =
        QStringLiteral("Antipode %1 (%2)")
            .arg(QString::fromStdString(World2Maiden(anti.longitude, anti.latitude)))
            .arg(QStringLiteral("%1 km").arg(int(std::lround(AzimuthalProjection::outerRadiusKm()))));
    painter.setPen(kRing);
    painter.drawText(QRectF(0, middle.y() + outer - 16, side, 14), Qt::AlignHCenter, antipodeText);

    // Home in the middle, then the targets.
    painter.setPen(QPen(kHome, 1.5));
    painter.drawLine(middle - QPointF(5, 0), middle + QPointF(5, 0));
    painter.drawLine(middle - QPointF(0, 5), middle + QPointF(0, 5));
    painter.drawText(middle + QPointF(6, 12), centreLabel_);
    for (const BeamTarget& target : targets) {
        const PlanePoint p = projection_.project(target.position.latitude, target.position.longitude);
        const QPointF at = pixelOf(p, side);
        painter.setPen(QPen(kTarget, 1.6));
        painter.drawLine(middle, at);
        painter.setBrush(kTarget);
        painter.drawEllipse(at, 3.5, 3.5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(kHome);
        painter.drawText(at + QPointF(5, -4), target.label);
    }
    return image;
}

}  // namespace tarvelo
