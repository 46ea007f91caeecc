/*
 * Each function draws one of the program's pictures with QPainter onto a fresh, transparent pixmap
 * of fixed or given size and returns it by value. No state is kept between calls. Every function
 * turns on antialiasing and paints back to front, so later shapes cover earlier ones. The three
 * shared colours and the drawGlobe helper let the main window's globe and the map window's globe
 * share one layout. The two globes differ only in size, colours, inset and whether the central
 * axis is drawn.
 */
#include "common/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "common/Version.h"

namespace tarvelo {

namespace {

const QColor kInk(30, 50, 90);
const QColor kSea(70, 120, 180);
const QColor kLand(120, 170, 110);

// A new QPixmap's pixels are undefined until filled. Filling with transparent makes whatever a
// picture leaves unpainted, such as rounded corners, see-through.
QPixmap blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A globe in ball: the sea, a meridian ellipse of meridianWidth, the equator,
// two parallels a quarter of the way from the poles that stop inset from the
// sides, and with axis the central meridian.
void drawGlobe(QPainter& p, const QRectF& ball, const QColor& sea, const QPen& rim, const QPen& grid,
               qreal meridianWidth, qreal inset, bool axis) {
    const QPointF c = ball.center();
    p.setPen(rim);
    p.setBrush(sea);
    p.drawEllipse(ball);
    // The brush is cleared so the grid shapes draw as outlines over the sea rather than refilling
    // it.
    p.setBrush(Qt::NoBrush);
    p.setPen(grid);
    // The meridian ellipse spans the full ball height and is centred on its middle, so it meets
    // the rim only at the poles.
    p.drawEllipse(QRectF(c.x() - meridianWidth / 2, ball.top(), meridianWidth, ball.height()));
    if (axis) p.drawLine(QPointF(c.x(), ball.top()), QPointF(c.x(), ball.bottom()));
    p.drawLine(QPointF(ball.left(), c.y()), QPointF(ball.right(), c.y()));
    // The parallels lie a quarter of the height from top and bottom, where the circle is narrower.
    // For the 36-pixel ball the chord there is about 31.2 wide, 2.4 short of each side, so an
    // inset of 4 ends each line inside the rim. The 24-pixel ball falls 1.6 short per side and
    // uses 2.5.
    for (const qreal y : {ball.top() + ball.height() / 4, ball.bottom() - ball.height() / 4})
        p.drawLine(QPointF(ball.left() + inset, y), QPointF(ball.right() - inset, y));
}

}  // namespace

QPixmap logoPicture() {
    QPixmap pixmap = blank(150, 48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs top to bottom over the badge's full 48-pixel height.
    QLinearGradient fill(0, 0, 0, 48);
    fill.setColorAt(0, QColor(60, 95, 150));
    fill.setColorAt(1, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 149, 47), 8, 8);
    // A mast with waves on the left.
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(20, 38), QPointF(20, 14));
    p.drawLine(QPointF(14, 38), QPointF(26, 38));
    for (int r = 6; r <= 14; r += 4) {
        // Qt arc angles are in sixteenths of a degree. Each arc runs from 30 to 150 degrees above
        // the mast top at (20, 14), with radii 6, 10 and 14.
        p.drawArc(QRectF(20 - r, 14 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    // The window's own font: no other family to look up at start-up.
    QFont font;
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    // The text box starts right of the mast at x 38 and ends at x 146, inside the 150-wide badge.
    p.drawText(QRectF(38, 0, 108, 48), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromLatin1(kProgramTitle));
    return pixmap;
}

QPixmap globePicture() {
    QPixmap pixmap = blank(40, 40);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The meridian is 16 wide on a 36-pixel ball, the parallels are inset 4, and the central axis
    // is drawn.
    drawGlobe(p, QRectF(2, 2, 36, 36), kSea, QPen(kInk, 1.5), QPen(QColor(230, 240, 250), 1), 16, 4, true);
    return pixmap;
}

QPixmap antennaPicture() {
    QPixmap pixmap = blank(40, 40);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    // A beam: boom, elements and mast.
    p.drawLine(QPointF(6, 14), QPointF(34, 14));
    // The elements stand at x 9, 16, 23 and 30, each 16 pixels tall and centred on the boom at y
    // 14.
    for (int x = 9; x <= 31; x += 7) p.drawLine(QPointF(x, 6), QPointF(x, 22));
    p.drawLine(QPointF(20, 14), QPointF(20, 36));
    p.setPen(QPen(kLand, 3));
    // The ground line lies just below the mast's foot at y 36.
    p.drawLine(QPointF(8, 37), QPointF(32, 37));
    return pixmap;
}

QPixmap manualIcon() {
    QPixmap pixmap = blank(24, 24);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(250, 245, 225));
    p.drawRect(QRectF(5, 3, 14, 18));
    p.setBrush(kSea);
    // The spine overlaps the page's left edge from x 5 to 6 and, drawn second, covers it.
    p.drawRect(QRectF(3, 3, 3, 18));
    p.setPen(QPen(kInk, 1));
    // Three text lines, at y 8, 12 and 16.
    for (int y = 8; y <= 16; y += 4) p.drawLine(QPointF(9, y), QPointF(16, y));
    return pixmap;
}

QPixmap emblemPicture(int size) {
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The globe is inset by 1.5 on every side so the 1.5-wide rim pen, centred on the outline,
    // stays inside the pixmap.
    const QRectF globe(1.5, 1.5, size - 3.0, size - 3.0);
    // The gradient's centre is size/6 up and left of the globe's centre. For size 48 that is 8
    // pixels, with a radius of 33.6.
    QRadialGradient sea(globe.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
    sea.setColorAt(0, QColor(120, 190, 240));
    sea.setColorAt(1, QColor(20, 80, 160));
    p.setBrush(sea);
    p.setPen(QPen(QColor(10, 40, 90), 1.5));
    p.drawEllipse(globe);
    // Meridians and parallels, as on a locator grid.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    for (double f : {0.25, 0.5, 0.75}) {
        const double w = globe.width() * f;
        p.drawEllipse(QRectF(globe.center().x() - w / 2, globe.top(), w, globe.height()));
    }
    for (double f : {-0.3, 0.0, 0.3}) {
        const double y = globe.center().y() + f * globe.height();
        const double half = std::sqrt(0.25 - f * f) * globe.width();
        p.drawLine(QPointF(globe.center().x() - half, y), QPointF(globe.center().x() + half, y));
    }
    // Two points joined by a great-circle arc.
    QPainterPath arc;
    arc.moveTo(globe.left() + size * 0.25, globe.top() + size * 0.62);
    // The control point near the top makes the curve bow upward between a lower-left and an
    // upper-right end.
    arc.quadTo(globe.center().x(), globe.top() + size * 0.12, globe.right() - size * 0.22,
               globe.top() + size * 0.38);
    // The pen width scales with size: size 48 gives 2 pixels.
    p.setPen(QPen(QColor(255, 210, 40), size / 24.0));
    p.drawPath(arc);
    p.setBrush(QColor(220, 30, 30));
    p.setPen(Qt::NoPen);
    // pointAtPercent gives the path's start and end, so the dots of radius size/16 (3 at size 48)
    // cover both ends of the arc.
    p.drawEllipse(arc.pointAtPercent(0), size / 16.0, size / 16.0);
    p.drawEllipse(arc.pointAtPercent(1), size / 16.0, size / 16.0);
    return pixmap;
}

QPixmap bannerPicture(int width, int height) {
    QPixmap pixmap = blank(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, 0);
    sky.setColorAt(0, QColor(16, 52, 110));
    sky.setColorAt(1, QColor(70, 140, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0, 0, width, height), 6, 6);
    QFont title(QStringLiteral("Sans Serif"));
    title.setBold(true);
    // Sizes follow the height in integer arithmetic. Height 60 gives a 33-pixel title in a box
    // from y 0 to 45, and a 12-pixel tagline in a box from y 36 to 60. Each text is centred
    // vertically in its own box.
    title.setPixelSize(height * 11 / 20);
    p.setFont(title);
    p.setPen(Qt::white);
    // Both texts start at the same left margin of height/3.
    const QRect area(height / 3, 0, width - height / 3, height * 3 / 4);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarvelo"));
    QFont tagline(QStringLiteral("Sans Serif"));
    // Below a height of 45, height/5 falls under 9, so 9 is used.
    tagline.setPixelSize(std::max(9, height / 5));
    p.setFont(tagline);
    p.setPen(QColor(220, 235, 255));
    p.drawText(QRect(height / 3, height * 3 / 5, width - height / 3, height * 2 / 5),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Prefixes, countries and Maidenhead locators"));
    return pixmap;
}

QPixmap donateButtonPicture() {
    const int width = 110;
    const int height = 34;
    QPixmap pixmap = blank(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1, 1, width - 2, height - 2);
    QLinearGradient gold(0, 0, 0, height);
    gold.setColorAt(0, QColor(255, 226, 120));
    gold.setColorAt(1, QColor(245, 170, 40));
    p.setBrush(gold);
    p.setPen(QPen(QColor(170, 110, 20), 1.2));
    // A radius of height/2 − 1 = 16 on the 32-pixel-high body makes both ends full half-circles.
    p.drawRoundedRect(body, height / 2.0 - 1, height / 2.0 - 1);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(QColor(40, 40, 90));
    p.drawText(body, Qt::AlignCenter, QStringLiteral("Donate"));
    return pixmap;
}

QPixmap databasePicture() {
    QPixmap picture = blank(48, 56);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(QColor(192, 192, 192));
    QPainterPath drum;
    drum.moveTo(4, 10);
    drum.lineTo(4, 44);
    // arcTo takes whole degrees, unlike drawArc. Starting at 180 and sweeping 180, it traces the
    // lower half of the bottom ellipse from (4, 44) to (44, 44), before the right side climbs back
    // to y 10.
    drum.arcTo(4, 38, 40, 12, 180, 180);
    drum.lineTo(44, 10);
    p.drawPath(drum);
    // The top ellipse is drawn after the body so its full rim closes the drum's open top.
    p.drawEllipse(QRectF(4, 4, 40, 12));
    p.setBrush(Qt::NoBrush);
    // The two lower half-arcs, centred at y 22 and y 33, draw bands across the drum.
    p.drawArc(QRectF(4, 16, 40, 12), 180 * 16, 180 * 16);
    p.drawArc(QRectF(4, 27, 40, 12), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(0, 128, 0), 4));
    // The plus sign is centred at (36, 47), with arms 7 long each way, over the drum's lower
    // right.
    p.drawLine(QPointF(36, 40), QPointF(36, 54));
    p.drawLine(QPointF(29, 47), QPointF(43, 47));
    return picture;
}

QPixmap mapWindowPicture() {
    QPixmap pixmap = blank(28, 28);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // This globe is smaller than globePicture's: the meridian is 10 wide, the inset is 2.5, and no
    // central axis is drawn.
    drawGlobe(p, QRectF(2, 2, 24, 24), QColor(70, 130, 200), QPen(QColor(20, 50, 110), 1.2),
              QPen(QColor(230, 240, 255), 0.8), 10, 2.5, false);
    return pixmap;
}

QPixmap beamMapButtonPicture(const QColor& pathColour) {
    QPixmap pixmap = blank(44, 44);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(196, 220, 239));
    p.setPen(QPen(QColor(40, 70, 120), 2.5));
    // A 2.5 pen on radius 20 reaches 21.25 from the centre, inside the 22 available in the
    // 44-pixel square.
    p.drawEllipse(QPointF(22, 22), 20, 20);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 70, 120), 1.6));
    p.drawEllipse(QPointF(22, 22), 10, 10);
    for (const auto& end : {QPointF(22, 2), QPointF(42, 22), QPointF(22, 42), QPointF(2, 22)})
        p.drawLine(QPointF(22, 22), end);
    p.setPen(QPen(pathColour, 3.5));
    // Drawn last, the path covers the rings and spokes. It goes 13 right and 13 up, about 18.4
    // long, ending between the inner and outer rings.
    p.drawLine(QPointF(22, 22), QPointF(35, 9));
    return pixmap;
}

}  // namespace tarvelo
