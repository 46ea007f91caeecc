#include "map/MapSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace tarvelo {

namespace {

// The size of an empty surface before any picture was shown: the world map's.
constexpr QSize kEmptySurfaceSize(794, 407);

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Map units are singles; a frame read from a file may push a position beyond them.
float toSingle(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<float>(std::clamp(v, double(-FLT_MAX), double(FLT_MAX)));
}

// Cuts a line to a rectangle (Liang-Barsky), so that marks far outside the
// picture never reach the painter with coordinates it cannot handle.
std::optional<QLineF> clipLine(QPointF a, QPointF b, const QRectF& r) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return QLineF(a.x() + t0 * dx, a.y() + t0 * dy, a.x() + t1 * dx, a.y() + t1 * dy);
}

}  // namespace

MapSurface::MapSurface(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    resetImage(kEmptySurfaceSize);
}

void MapSurface::resetImage(QSize size) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(palette().color(QPalette::Window));
    setFixedSize(size);
}

void MapSurface::setPicture(const QImage& picture) {
    if (picture.isNull()) {
        clearPicture();
        return;
    }
    picture_ = picture;
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    setFixedSize(image_.size());
    update();
}

void MapSurface::clearPicture() {
    picture_ = QImage();
    resetImage(image_.size());
    update();
}

void MapSurface::keepImageAsPicture() { picture_ = image_; }

QPointF MapSurface::toPixel(MapPoint point) const {
    const double px = (double(point.x) - frame_.left) / frame_.width * image_.width();
    const double py = (double(point.y) - frame_.top) / frame_.height * image_.height();
    return {px, py};
}

MapPoint MapSurface::toMap(QPointF pixel) const {
    MapPoint p;
    p.x = toSingle(frame_.left + pixel.x() * frame_.width / image_.width());
    p.y = toSingle(frame_.top + pixel.y() * frame_.height / image_.height());
    return p;
}

void MapSurface::drawLine(MapPoint from, MapPoint to, const QColor& colour) {
    const QPointF a = toPixel(from), b = toPixel(to);
    if (!finite(a) || !finite(b)) return;
    const auto line = clipLine(a, b, QRectF(image_.rect()).adjusted(-2, -2, 2, 2));
    if (!line) return;
    QPainter painter(&image_);
    painter.setPen(QPen(colour, 0));
    painter.drawLine(*line);
    update();
}

void MapSurface::drawPoint(MapPoint at, const QColor& colour) {
    const QPointF p = toPixel(at);
    if (!finite(p)) return;
    const double x = std::floor(p.x()), y = std::floor(p.y());
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    image_.setPixelColor(int(x), int(y), colour);
    update();
}

void MapSurface::drawCircle(MapPoint centre, float radius, const QColor& colour) {
    const QPointF c = toPixel(centre);
    const double r = std::fabs(double(radius) / frame_.width * image_.width());
    if (!finite(c) || !std::isfinite(r)) return;
    const QRectF area = QRectF(image_.rect());
    // Nothing of it would show, or it is too large to be a marker.
    if (r > 4.0 * (area.width() + area.height())) return;
    if (!area.adjusted(-r - 2, -r - 2, r + 2, r + 2).contains(c)) return;
    QPainter painter(&image_);
    painter.setPen(QPen(colour, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, r, r);
    update();
}

void MapSurface::drawPolyline(const std::vector<MapPoint>& points, const QColor& colour, bool dashed) {
    const QRectF area = QRectF(image_.rect()).adjusted(-2, -2, 2, 2);
    QPainter painter(&image_);
    QPen pen(colour, 2, dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Runs of pieces that join stay one polyline, so the dashes flow along them.
    QPolygonF run;
    const auto flush = [&] {
        if (run.size() >= 2) painter.drawPolyline(run);
        run.clear();
    };
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF a = toPixel(points[i - 1]), b = toPixel(points[i]);
        const auto piece = (finite(a) && finite(b)) ? clipLine(a, b, area) : std::nullopt;
        if (!piece) {
            flush();
            continue;
        }
        if (run.isEmpty() || run.last() != piece->p1()) {
            flush();
            run << piece->p1();
        }
        run << piece->p2();
    }
    flush();
    update();
}

void MapSurface::setShade(const std::vector<MapPoint>& polygon, const QColor& colour) {
    shade_ = polygon;
    shadeColour_ = colour;
    update();
}

void MapSurface::paintShade(QPainter& painter) const {
    if (shade_.empty()) return;
    QPolygonF area;
    for (const MapPoint& p : shade_) {
        const QPointF at = toPixel(p);
        // A frame from a file can put the shade where the painter cannot reach.
        if (!finite(at) || std::fabs(at.x()) > 1e6 || std::fabs(at.y()) > 1e6) return;
        area << at;
    }
    painter.save();
    painter.setClipRect(image_.rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadeColour_);
    painter.drawPolygon(area);
    painter.restore();
}

QImage MapSurface::visibleImage() const {
    if (shade_.empty()) return image_;
    QImage shown = image_;
    QPainter painter(&shown);
    paintShade(painter);
    return shown;
}

void MapSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
    paintShade(painter);
}

void MapSurface::mouseMoveEvent(QMouseEvent* event) {
    const MapPoint p = toMap(event->position());
    emit pointerMoved(p.x, p.y);
}

void MapSurface::mousePressEvent(QMouseEvent* event) {
    const MapPoint p = toMap(event->position());
    emit buttonPressed(event->button(), p.x, p.y, event->globalPosition().toPoint());
}

// Keys typed while the map has the focus are ignored.
void MapSurface::keyPressEvent(QKeyEvent* event) { event->accept(); }

}  // namespace tarvelo
