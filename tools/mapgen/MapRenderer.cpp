/*
 * Draws the equirectangular map in layers onto an RGB picture: a sea fill, each country filled in
 * the land colour of its colour index, an optional graticule, and then every country outline
 * stroked. countryPath projects each ring point with toPixel into one path per country. The paths
 * are built once and used both for the fills and for the borders, so fill and outline match
 * exactly.
 */
#include "tools/mapgen/MapRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace tarvelo::mapgen {

namespace {

constexpr QRgb kBorder = 0x6e6e6e;
constexpr QRgb kGraticule = 0x8fa9c0;

QPainterPath countryPath(const Country& country, const GeoWindow& window, QSizeF size) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);  // holes are simply further rings
    for (const auto& ring : country.rings) {
        for (qsizetype i = 0; i < ring.size(); ++i) {
            const auto p = toPixel(window, size.width(), size.height(), ring[i].x(), ring[i].y());
            if (i == 0) path.moveTo(p.x, p.y);
            else path.lineTo(p.x, p.y);
        }
        // Joins the ring's last point back to its first, so an open ring is still closed.
        path.closeSubpath();
    }
    return path;
}

void drawGraticule(QPainter& painter, const GeoWindow& window, QSizeF size, double step) {
    QPen pen(QColor::fromRgb(kGraticule));
    pen.setWidthF(0.6);
    painter.setPen(pen);
    // Whole multiples of the step strictly inside the window (a line on the
    // picture's edge would show as half a line), counted rather than summed.
    for (double k = std::floor(window.west / step) + 1; k * step < window.east; ++k) {
        // Only the longitude matters for x, so the latitude given is arbitrary. With west -25 and
        // step 10, k starts at floor(-2.5)+1 = -2, so the first line is at 20 W.
        const double x = toPixel(window, size.width(), size.height(), k * step, 0).x;
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    }
    for (double k = std::floor(window.south / step) + 1; k * step < window.north; ++k) {
        const double y = toPixel(window, size.width(), size.height(), 0, k * step).y;
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
}

}  // namespace

QImage renderMap(const QList<Country>& countries, const GeoWindow& window, QSize size,
                 const MapStyle& style) {
    QImage image(size, QImage::Format_RGB32);
    // A picture that could not be allocated comes back null, and the caller checks for that.
    if (image.isNull()) return image;
    image.fill(seaColour());
    const QSizeF area(size);

    QList<QPainterPath> paths;
    paths.reserve(countries.size());
    for (const auto& country : countries) paths.append(countryPath(country, window, area));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Fills follow list order, so a later country covers an earlier one where they overlap.
    for (qsizetype i = 0; i < countries.size(); ++i)
        painter.fillPath(paths[i], landColour(countries[i].colourIndex));

    if (style.graticuleStep > 0) drawGraticule(painter, window, area, style.graticuleStep);

    // Borders last, so that a shared border is one even line above both fills.
    QPen border(QColor::fromRgb(kBorder));
    border.setWidthF(0.5);
    border.setJoinStyle(Qt::RoundJoin);
    // With no brush, drawPath only strokes and leaves the fills as they are.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(border);
    for (const auto& path : paths) painter.drawPath(path);
    return image;
}

}  // namespace tarvelo::mapgen
