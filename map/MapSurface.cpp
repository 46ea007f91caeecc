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
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resetImage(kEmptySurfaceSize);
}

void MapSurface::resetImage(QSize size) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(palette().color(QPalette::Window));
    keyboardPointer_ = QPointF(-1, -1);
    resize(size);
    updateGeometry();
}

// Small enough to fit beside the controls on any screen; a larger window shows more.
QSize MapSurface::minimumSizeHint() const {
    return image_.size().scaled(QSize(240, 120), Qt::KeepAspectRatio).boundedTo(image_.size());
}

QRectF MapSurface::shownRect() const {
    if (image_.isNull()) return {};
    const QSizeF shown = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF(0, 0), shown);
}

QPointF MapSurface::imagePointAt(QPointF surfacePoint) const {
    const QRectF shown = shownRect();
    if (shown.isEmpty()) return surfacePoint;
    return QPointF((surfacePoint.x() - shown.left()) * image_.width() / shown.width(),
                   (surfacePoint.y() - shown.top()) * image_.height() / shown.height());
}

void MapSurface::setPicture(const QImage& picture) {
    if (picture.isNull()) {
        clearPicture();
        return;
    }
    picture_ = picture;
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    keyboardPointer_ = QPointF(-1, -1);
    resize(image_.size());
    updateGeometry();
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

QPointF MapSurface::surfacePointOf(QPointF imagePoint) const {
    const QRectF shown = shownRect();
    if (shown.isEmpty()) return imagePoint;
    return QPointF(shown.left() + imagePoint.x() * shown.width() / image_.width(),
                   shown.top() + imagePoint.y() * shown.height() / image_.height());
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
    const QRectF shown = shownRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.size() != QSizeF(image_.size()));
    painter.drawImage(shown, image_);
    // The shade and the keyboard pointer are drawn in image pixels, as the marks are.
    painter.save();
    painter.translate(shown.topLeft());
    painter.scale(shown.width() / image_.width(), shown.height() / image_.height());
    paintShade(painter);
    painter.restore();
    if (!hasFocus()) return;
    const QRectF frame = shown.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    if (keyboardPointer_.x() < 0) return;
    const QPointF at = surfacePointOf(keyboardPointer_);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(at - QPointF(8, 0), at + QPointF(8, 0));
    painter.drawLine(at - QPointF(0, 8), at + QPointF(0, 8));
}

void MapSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = imagePointAt(event->position());
    if (!QRectF(image_.rect()).contains(at)) return;  // beside the shown picture
    const MapPoint p = toMap(at);
    emit pointerMoved(p.x, p.y);
}

void MapSurface::mousePressEvent(QMouseEvent* event) {
    const QPointF at = imagePointAt(event->position());
    if (!QRectF(image_.rect()).contains(at)) return;
    keyboardPointer_ = at;
    const MapPoint p = toMap(at);
    emit buttonPressed(event->button(), p.x, p.y, event->globalPosition().toPoint());
}

void MapSurface::focusInEvent(QFocusEvent* event) {
    // The keyboard pointer starts at the centre of the map.
    if (keyboardPointer_.x() < 0) keyboardPointer_ = QPointF(image_.width() / 2.0, image_.height() / 2.0);
    QWidget::focusInEvent(event);
    update();
}

void MapSurface::moveKeyboardPointer(QPointF imagePoint) {
    keyboardPointer_ = QPointF(std::clamp(imagePoint.x(), 0.0, image_.width() - 0.5),
                               std::clamp(imagePoint.y(), 0.0, image_.height() - 0.5));
    const MapPoint p = toMap(keyboardPointer_);
    emit pointerMoved(p.x, p.y);
    update();
}

void MapSurface::requestMenu() {
    if (keyboardPointer_.x() < 0) keyboardPointer_ = QPointF(image_.width() / 2.0, image_.height() / 2.0);
    const QPointF at = surfacePointOf(keyboardPointer_);
    const MapPoint p = toMap(keyboardPointer_);
    // The read-out shows the position the menu works on, as after a right click.
    emit pointerMoved(p.x, p.y);
    emit menuRequested(p.x, p.y, mapToGlobal(at.toPoint()));
}

// The arrow keys move the keyboard pointer (by one pixel, with Shift by ten);
// Shift+F10 and the Menu key open the pop-up menu; other keys are ignored.
void MapSurface::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const double step = shift ? 10 : 1;
    QPointF move;
    switch (event->key()) {
        case Qt::Key_Left: move = {-step, 0}; break;
        case Qt::Key_Right: move = {step, 0}; break;
        case Qt::Key_Up: move = {0, -step}; break;
        case Qt::Key_Down: move = {0, step}; break;
        case Qt::Key_Menu: requestMenu(); break;
        case Qt::Key_F10:
            if (shift) requestMenu();
            break;
        default: break;
    }
    if (!move.isNull()) {
        if (keyboardPointer_.x() < 0) keyboardPointer_ = QPointF(image_.width() / 2.0, image_.height() / 2.0);
        moveKeyboardPointer(keyboardPointer_ + move);
    }
    event->accept();
}

// The keyboard's request arrives as a key; a mouse's as a right-button press.
void MapSurface::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

}  // namespace tarvelo
