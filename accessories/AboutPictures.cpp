/*
 * Draws the About window's three pictures with QPainter onto transparent pixmaps: a globe emblem
 * of any square size, a banner scaled from its height, and a fixed 110 by 34 donation button. Each
 * function makes its own pixmap through transparentPixmap, paints it with antialiasing and returns
 * it. The functions share no state.
 */
#include "accessories/AboutPictures.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tarvelo {

namespace {

// Filled with Qt::transparent so that whatever is left unpainted, such as the area outside the
// globe or the rounded corners, shows the window behind it.
QPixmap transparentPixmap(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap emblemPicture(int size) {
    QPixmap pixmap = transparentPixmap(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 pixels so the 1.5-wide outline stays inside the pixmap; size 64 gives a 61 by
    // 61 globe from 1.5 to 62.5.
    const QRectF globe(1.5, 1.5, size - 3.0, size - 3.0);
    // The light centre sits up and to the left of the middle by a sixth of the size, and the
    // radius of 0.7 of the size reaches past the far rim, so the whole disc is shaded.
    QRadialGradient sea(globe.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
    sea.setColorAt(0, QColor(120, 190, 240));
    sea.setColorAt(1, QColor(20, 80, 160));
    p.setBrush(sea);
    p.setPen(QPen(QColor(10, 40, 90), 1.5));
    p.drawEllipse(globe);
    // Meridians and parallels, as on a locator grid.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    // Meridians are centred ellipses of full height and a quarter, half and three quarters of the
    // width, so they all meet at the poles.
    for (double f : {0.25, 0.5, 0.75}) {
        const double w = globe.width() * f;
        p.drawEllipse(QRectF(globe.center().x() - w / 2, globe.top(), w, globe.height()));
    }
    for (double f : {-0.3, 0.0, 0.3}) {
        const double y = globe.center().y() + f * globe.height();
        // Half the chord at a distance of f diameters from the centre, sqrt(0.25 - f*f) times the
        // width; for f = 0.3 that is 0.4 of the width, so the line ends on the rim.
        const double half = std::sqrt(0.25 - f * f) * globe.width();
        p.drawLine(QPointF(globe.center().x() - half, y), QPointF(globe.center().x() + half, y));
    }
    // Two points joined by a great-circle arc.
    QPainterPath arc;
    // A quadratic curve from lower left to right of centre, with its control point near the top,
    // so the path bows upward over the globe.
    arc.moveTo(globe.left() + size * 0.25, globe.top() + size * 0.62);
    arc.quadTo(globe.center().x(), globe.top() + size * 0.12, globe.right() - size * 0.22,
               globe.top() + size * 0.38);
    // The pen width scales with the size, about 2.7 pixels at size 64.
    p.setPen(QPen(QColor(255, 210, 40), size / 24.0));
    p.drawPath(arc);
    p.setBrush(QColor(220, 30, 30));
    p.setPen(Qt::NoPen);
    // Red dots of radius size/16 (4 pixels at 64) at both ends of the arc, drawn after it so they
    // cover its ends.
    p.drawEllipse(arc.pointAtPercent(0), size / 16.0, size / 16.0);
    p.drawEllipse(arc.pointAtPercent(1), size / 16.0, size / 16.0);
    return pixmap;
}

QPixmap bannerPicture(int width, int height) {
    QPixmap pixmap = transparentPixmap(width, height);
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
    // Integer arithmetic: a height of 64 gives a 64*11/20 = 35 pixel title.
    title.setPixelSize(height * 11 / 20);
    p.setFont(title);
    p.setPen(Qt::white);
    // The title area starts a third of the height in (21 at height 64) and covers the top three
    // quarters, above the tagline.
    const QRect area(height / 3, 0, width - height / 3, height * 3 / 4);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarvelo"));
    QFont tagline(QStringLiteral("Sans Serif"));
    // The tagline is a fifth of the height but never below 9 pixels; a height of 64 gives 12.
    tagline.setPixelSize(std::max(9, height / 5));
    p.setFont(tagline);
    p.setPen(QColor(220, 235, 255));
    // The tagline box starts at three fifths of the height (38 at 64) and overlaps the lower part
    // of the title box.
    p.drawText(QRect(height / 3, height * 3 / 5, width - height / 3, height * 2 / 5),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Prefixes, countries and Maidenhead locators"));
    return pixmap;
}

QPixmap donateButtonPicture() {
    const int width = 110;
    const int height = 34;
    QPixmap pixmap = transparentPixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1, 1, width - 2, height - 2);
    QLinearGradient gold(0, 0, 0, height);
    gold.setColorAt(0, QColor(255, 226, 120));
    gold.setColorAt(1, QColor(245, 170, 40));
    p.setBrush(gold);
    p.setPen(QPen(QColor(170, 110, 20), 1.2));
    // A corner radius one pixel under half the height makes the ends fully round: 16 for the
    // 32-pixel-high body.
    p.drawRoundedRect(body, height / 2.0 - 1, height / 2.0 - 1);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(QColor(40, 40, 90));
    p.drawText(body, Qt::AlignCenter, QStringLiteral("Donate"));
    return pixmap;
}

}  // namespace tarvelo
