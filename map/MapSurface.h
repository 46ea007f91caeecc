#pragma once
// The map's drawing surface: shows a picture, scaled to the room it is given
// with the picture's aspect (the picture's own size by default), uses a MapFrame
// as its coordinate system, reports the pointer in map units, and keeps drawn
// marks in its image, at the picture's resolution, until the picture is
// replaced. From the keyboard the arrow keys move a pointer of its own, and
// Shift+F10 or the Menu key ask for the pop-up menu at it.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <vector>

#include "map/MapFrame.h"

namespace tarvelo {

class MapSurface : public QWidget {
    Q_OBJECT
public:
    explicit MapSurface(QWidget* parent = nullptr);

    // Replaces the picture (and with it every mark); its size is the surface's size hint.
    void setPicture(const QImage& picture);
    // No picture: a plain background; the surface keeps its size.
    void clearPicture();
    bool hasPicture() const { return !picture_.isNull(); }
    // The current image: the picture with every mark drawn on it.
    const QImage& image() const { return image_; }
    // The current image becomes the picture (marks included).
    void keepImageAsPicture();

    void setFrame(const MapFrame& frame) { frame_ = frame; }
    const MapFrame& frame() const { return frame_; }

    // Pixel position in the image (fractional, from its top-left corner) of a map point, and back.
    QPointF toPixel(MapPoint point) const;
    MapPoint toMap(QPointF pixel) const;

    // Marks, in map units. A circle's radius is measured along the x axis.
    void drawLine(MapPoint from, MapPoint to, const QColor& colour);
    void drawPoint(MapPoint at, const QColor& colour);
    void drawCircle(MapPoint centre, float radius, const QColor& colour);
    // A polyline two pixels wide, solid or dashed, cut to the picture.
    void drawPolyline(const std::vector<MapPoint>& points, const QColor& colour, bool dashed);

    // A shaded area on a layer of its own above the image: replaced by the next
    // shade, untouched by marks and pictures. An empty polygon shows none.
    void setShade(const std::vector<MapPoint>& polygon, const QColor& colour);
    bool hasShade() const { return !shade_.empty(); }
    // What the surface shows: the image with the shade over it.
    QImage visibleImage() const;

    QSize sizeHint() const override { return image_.size(); }
    QSize minimumSizeHint() const override;
    // Where the image is shown in the surface: its top-left corner, scaled to fit.
    QRectF shownRect() const;
    // The image pixel shown at a point of the surface, and back.
    QPointF imagePointAt(QPointF surfacePoint) const;
    QPointF surfacePointOf(QPointF imagePoint) const;

signals:
    void pointerMoved(float x, float y);
    void buttonPressed(Qt::MouseButton button, float x, float y, QPoint globalPosition);
    // Shift+F10 or the Menu key: the pop-up menu is asked for at the keyboard pointer.
    void menuRequested(float x, float y, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void resetImage(QSize size);
    void paintShade(QPainter& painter) const;
    // The keyboard pointer moved or was placed: the read-out follows it.
    void moveKeyboardPointer(QPointF imagePoint);
    void requestMenu();

    QImage picture_;
    QImage image_;
    MapFrame frame_ = worldFrame();
    std::vector<MapPoint> shade_;
    QColor shadeColour_;
    QPointF keyboardPointer_{-1, -1};  // in image pixels; none yet while negative
};

}  // namespace tarvelo
