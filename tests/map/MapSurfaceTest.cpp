/*
 * Tests MapSurface, a Qt widget that holds a picture, maps map units onto its pixels through the
 * current frame, draws points, lines and circles, and reports pointer events in map units. Each
 * test starts from a 360 x 180 picture in a light fill under the world frame, so one map unit is
 * one pixel and x 180 to 540, y 90 to 270 cover the picture. Marks land on the surface's image
 * rather than on the picture. setPicture and clearPicture drop them, while keepImageAsPicture
 * keeps them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <limits>
#include <vector>

#include "map/MapSurface.h"

namespace tarvelo {
namespace {

// A 360 x 180 picture under the world frame: one pixel per degree.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QImage picture(360, 180, QImage::Format_RGB32);
        picture.fill(QColor(200, 220, 255));
        surface.setPicture(picture);
        surface.setFrame(worldFrame());
    }
    // Reads the drawn image, where marks appear, not the picture underneath.
    QColor at(int x, int y) const { return surface.image().pixelColor(x, y); }
    // Scans every pixel of the image, so a mark drawn anywhere is counted.
    int countColour(const QColor& colour) const {
        int n = 0;
        for (int y = 0; y < surface.image().height(); ++y)
            for (int x = 0; x < surface.image().width(); ++x) n += at(x, y) == colour;
        return n;
    }
    MapSurface surface;
    // Matches the fill in SetUp and stands for a pixel left undrawn.
    const QColor background{200, 220, 255};
};

TEST_F(SurfaceTest, TakesThePictureSize) {
    EXPECT_EQ(surface.size(), QSize(360, 180));
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::white);
    surface.setPicture(small);
    EXPECT_EQ(surface.size(), QSize(40, 30));
    EXPECT_EQ(surface.image().size(), QSize(40, 30));
}

TEST_F(SurfaceTest, FrameMapsEdgesToPixels) {
    // Pixel = map - frame edge, scaled by picture size over frame size: (360 - 180) * 360 / 360 =
    // 180.
    EXPECT_EQ(surface.toPixel({180, 90}), QPointF(0, 0));
    EXPECT_EQ(surface.toPixel({540, 270}), QPointF(360, 180));
    EXPECT_EQ(surface.toPixel({360, 180}), QPointF(180, 90));
    const MapPoint back = surface.toMap(QPointF(90, 45));
    EXPECT_FLOAT_EQ(back.x, 270);
    EXPECT_FLOAT_EQ(back.y, 135);

    // A user frame on a picture of another size: 75 x 38 units on 750 x 380 pixels.
    QImage picture(750, 380, QImage::Format_RGB32);
    picture.fill(Qt::white);
    surface.setPicture(picture);
    surface.setFrame(MapFrame{330, 108, 75, 38});
    EXPECT_EQ(surface.toPixel({330, 108}), QPointF(0, 0));
    EXPECT_EQ(surface.toPixel({405, 146}), QPointF(750, 380));
    const MapPoint mid = surface.toMap(QPointF(375, 190));
    EXPECT_FLOAT_EQ(mid.x, 367.5f);
    EXPECT_FLOAT_EQ(mid.y, 127);
}

TEST_F(SurfaceTest, PointSetsOnePixel) {
    // Map (360.5, 180.5) is pixel (180.5, 90.5), the centre of pixel (180, 90), so exactly one
    // pixel is set.
    surface.drawPoint({360.5f, 180.5f}, Qt::red);
    EXPECT_EQ(at(180, 90), QColor(Qt::red));
    EXPECT_EQ(countColour(Qt::red), 1);
}

TEST_F(SurfaceTest, LineJoinsItsEnds) {
    // Row y 100.5 is pixel row 10, and x 200.5 to 300.5 runs from pixel 20 to pixel 120.
    surface.drawLine({200.5f, 100.5f}, {300.5f, 100.5f}, QColor(15, 0, 0));
    EXPECT_EQ(at(20, 10), QColor(15, 0, 0));
    EXPECT_EQ(at(70, 10), QColor(15, 0, 0));
    EXPECT_EQ(at(120, 10), QColor(15, 0, 0));
    EXPECT_EQ(at(70, 12), background);
    EXPECT_GE(countColour(QColor(15, 0, 0)), 100);
}

TEST_F(SurfaceTest, CircleRadiusIsInMapUnits) {
    // The radius is scaled like any other map distance and only the outline is drawn.
    surface.drawCircle({360, 180}, 10, QColor(0, 0, 128));  // 10 px on this picture
    EXPECT_EQ(at(190, 90), QColor(0, 0, 128));
    EXPECT_EQ(at(180, 80), QColor(0, 0, 128));
    EXPECT_EQ(at(180, 90), background);  // not filled
}

// A new picture replaces the image, so the earlier marks go with it.
TEST_F(SurfaceTest, MarksStayUntilThePictureIsReplaced) {
    surface.drawPoint({190.5f, 100.5f}, Qt::red);
    surface.drawCircle({300, 150}, 5, Qt::blue);
    EXPECT_EQ(at(10, 10), QColor(Qt::red));
    QImage fresh(360, 180, QImage::Format_RGB32);
    fresh.fill(background);
    surface.setPicture(fresh);
    EXPECT_EQ(countColour(Qt::red), 0);
    EXPECT_EQ(countColour(Qt::blue), 0);
}

// Once kept, the marks belong to the picture, and later marks are drawn over them.
TEST_F(SurfaceTest, KeptImageBecomesThePicture) {
    surface.drawPoint({190.5f, 100.5f}, Qt::red);
    surface.keepImageAsPicture();
    EXPECT_EQ(at(10, 10), QColor(Qt::red));
    surface.drawPoint({191.5f, 100.5f}, Qt::green);
    EXPECT_EQ(at(11, 10), QColor(Qt::green));
}

// Clearing keeps the size, so later marks still map to the same pixels.
TEST_F(SurfaceTest, ClearedPictureKeepsTheSizeAndDropsMarks) {
    surface.drawPoint({190.5f, 100.5f}, Qt::red);
    surface.clearPicture();
    EXPECT_FALSE(surface.hasPicture());
    EXPECT_EQ(surface.size(), QSize(360, 180));
    EXPECT_EQ(countColour(Qt::red), 0);
    // Marks may still be drawn on the empty surface.
    surface.drawPoint({190.5f, 100.5f}, Qt::red);
    EXPECT_EQ(at(10, 10), QColor(Qt::red));
}

// Non-finite or huge coordinates or radii are skipped instead of being drawn.
TEST_F(SurfaceTest, MarksFarOutsideOrNotANumberDrawNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    surface.drawPoint({1e30f, 1e30f}, Qt::red);
    surface.drawPoint({nan, 180}, Qt::red);
    surface.drawCircle({1e30f, 180}, 1, Qt::red);
    surface.drawCircle({360, 180}, 1e30f, Qt::red);
    surface.drawCircle({360, 180}, nan, Qt::red);
    surface.drawLine({inf, 180}, {360, 180}, Qt::red);
    surface.drawLine({-1e30f, 1e30f}, {1e30f, 1e30f}, Qt::red);
    EXPECT_EQ(countColour(Qt::red), 0);
    // A line from far away into the picture is cut to the picture, not dropped.
    surface.drawLine({-1e7f, 180.5f}, {360.5f, 180.5f}, Qt::red);
    EXPECT_EQ(at(0, 90), QColor(Qt::red));
    EXPECT_EQ(at(180, 90), QColor(Qt::red));
    EXPECT_EQ(at(200, 90), background);
}

// With a zero-size frame there is no scale from map units to pixels, and every mark is skipped.
TEST_F(SurfaceTest, ZeroWidthFrameDrawsNothing) {
    surface.setFrame(MapFrame{0, 0, 0, 0});
    surface.drawPoint({0, 0}, Qt::red);
    surface.drawCircle({0, 0}, 1, Qt::red);
    surface.drawLine({0, 0}, {1, 1}, Qt::red);
    EXPECT_EQ(countColour(Qt::red), 0);
}

// A move at pixel (180, 90) must arrive as map (360, 180), and a press at pixel (0, 0) as (180,
// 90), the frame's top-left. Both handlers append to moves, so its order follows the events.
TEST_F(SurfaceTest, PointerEventsArriveInMapUnits) {
    std::vector<MapPoint> moves;
    std::vector<Qt::MouseButton> presses;
    QObject::connect(&surface, &MapSurface::pointerMoved, [&](float x, float y) {
        moves.push_back({x, y});
    });
    QObject::connect(&surface, &MapSurface::buttonPressed,
                     [&](Qt::MouseButton b, float x, float y, QPoint) {
                         presses.push_back(b);
                         moves.push_back({x, y});
                     });
    QMouseEvent move(QEvent::MouseMove, QPointF(180, 90), QPointF(180, 90), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event at once, so no shown window or event loop is needed.
    QApplication::sendEvent(&surface, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &press);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FLOAT_EQ(moves[0].x, 360);
    EXPECT_FLOAT_EQ(moves[0].y, 180);
    EXPECT_FLOAT_EQ(moves[1].x, 180);
    EXPECT_FLOAT_EQ(moves[1].y, 90);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], Qt::RightButton);
}

}  // namespace
}  // namespace tarvelo
