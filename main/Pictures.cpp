/*
 * Draws the main window's pictures in code instead of loading image files. Each function starts
 * from a fresh transparent pixmap of fixed size made by blank, paints it with antialiasing using
 * the shared colours, and returns it. No state is kept between calls, so each call draws the
 * picture anew. The logo is 150×48, the globe and antenna are 40×40, and the manual icon is 24×24.
 */
#include "main/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "common/Version.h"

namespace tarvelo {

namespace {

const QColor kInk(30, 50, 90);
const QColor kSea(70, 120, 180);
const QColor kLand(120, 170, 110);

// A new QPixmap's contents are undefined, so the transparent fill keeps every unpainted pixel
// see-through.
QPixmap blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap logoPicture() {
    QPixmap pixmap = blank(150, 48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 48);
    fill.setColorAt(0, QColor(60, 95, 150));
    fill.setColorAt(1, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The 0.5 offset with a 149×47 size keeps the rounded panel, with its corner radius of 8,
    // wholly inside the 150×48 pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, 149, 47), 8, 8);
    // A mast with waves on the left.
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(20, 38), QPointF(20, 14));
    p.drawLine(QPointF(14, 38), QPointF(26, 38));
    for (int r = 6; r <= 14; r += 4) {
        // Angles count in sixteenths of a degree, so each arc runs from 30° to 150° around the
        // mast top (20, 14). The radii are 6, 10 and 14, which gives three waves.
        p.drawArc(QRectF(20 - r, 14 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    // The window's own font: no other family to look up at start-up.
    QFont font;
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    // The title box starts at x 38, right of the mast drawing, and ends at x 146, inside the
    // pixmap.
    p.drawText(QRectF(38, 0, 108, 48), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromLatin1(kProgramTitle));
    return pixmap;
}

QPixmap globePicture() {
    QPixmap pixmap = blank(40, 40);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball(2, 2, 36, 36);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kSea);
    p.drawEllipse(ball);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 240, 250), 1));
    // A 16-wide ellipse centred on x 20 draws a meridian. The lines at y 11 and 29 are parallels,
    // kept short of the ball's curved edge.
    p.drawEllipse(QRectF(12, 2, 16, 36));
    p.drawLine(QPointF(20, 2), QPointF(20, 38));
    p.drawLine(QPointF(2, 20), QPointF(38, 20));
    p.drawLine(QPointF(6, 11), QPointF(34, 11));
    p.drawLine(QPointF(6, 29), QPointF(34, 29));
    return pixmap;
}

QPixmap antennaPicture() {
    QPixmap pixmap = blank(40, 40);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    // A beam: boom, elements and mast.
    p.drawLine(QPointF(6, 14), QPointF(34, 14));
    // Elements stand at x 9, 16, 23 and 30, four in all, each running from y 6 to 22 across the
    // boom at y 14.
    for (int x = 9; x <= 31; x += 7) p.drawLine(QPointF(x, 6), QPointF(x, 22));
    p.drawLine(QPointF(20, 14), QPointF(20, 36));
    p.setPen(QPen(kLand, 3));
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
    p.drawRect(QRectF(3, 3, 3, 18));
    p.setPen(QPen(kInk, 1));
    // Three text lines, at y 8, 12 and 16.
    for (int y = 8; y <= 16; y += 4) p.drawLine(QPointF(9, y), QPointF(16, y));
    return pixmap;
}

}  // namespace tarvelo
