// The beam map's antenna: read live from Hamlib's real rotctld (dummy rotator),
// turned by a double click or the heading box, stopped.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <numbers>

#include "beammap/BeamMapWindow.h"
#include "rotator/RotatorClient.h"
#include "rotator/RotatorLink.h"
#include "rotator/RotatorStore.h"
#include "tests/support/Activate.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/Rotctld.h"

namespace tarvelo {
namespace {

// Each test gets its own real rotctld with a dummy rotator, recording services whose saved rotator
// settings are on and point at that daemon's port, and a window made after those settings are
// saved, so the window starts with them; a later change needs reloadSettings, as the third test
// shows.
class BeamMapRotator : public ::testing::Test {
protected:
    BeamMapRotator() {
        RotatorSettings settings;
        settings.on = true;
        settings.endpoint = {"127.0.0.1", daemon.port()};
        saveRotatorSettings(services, settings);
        window = std::make_unique<BeamMapWindow>(services, "");
        window->setCentre(GeoPoint{-5, 52.5}, "JO22");
    }
    // The dummy rotator's own reading.
    double reading() { return RotatorClient({"127.0.0.1", daemon.port()}).position().position.azimuth; }

    // Declared first, so the daemon and its port exist before the window is made, and members are
    // destroyed in reverse order, so the window goes before the daemon does.
    test::RealRotctld daemon;
    test::RecordingServices services;
    std::unique_ptr<BeamMapWindow> window;
};

TEST_F(BeamMapRotator, ShowsTheAntennaLiveAndTurnsWhereDoubleClicked) {
    ASSERT_TRUE(test::showWindow(*window));
    // The dummy rotator starts at 0°, so the first reading the window polls in shows 0; the wait
    // allows up to 3 s for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->antennaReadout->text() == "Antenna 0\u00B0"; }, 3000))
        << window->antennaReadout->text().toStdString();
    // antenna() holds a value once a reading has arrived and stays empty without one, as the
    // no-daemon test checks.
    EXPECT_EQ(window->canvas->antenna(), 0.0);
    EXPECT_EQ(window->antennaReadout->accessibleName(), "Antenna heading 0\u00B0");

    // A point a little east of north, halfway out.
    const int side = window->picture().width();
    const double r = AzimuthalProjection::outerRadiusKm() / 2;
    const double bearing = 8 * std::numbers::pi / 180;
    // Worked example: at half the outer radius and a bearing of 8°, the point is about 0.139·r
    // east and 0.990·r north, and pixelOf turns those kilometres into a pixel on a picture of
    // width side.
    const QPointF pixel = BeamMapPicture::pixelOf(PlanePoint{r * std::sin(bearing), r * std::cos(bearing)}, side);
    QTest::mouseDClick(window->canvas, Qt::LeftButton, {}, pixel.toPoint());
    // The box takes the clicked bearing at once, while the rotator only reaches it later.
    EXPECT_EQ(window->headingBox->value(), 8);
    // The daemon itself must reach within 1° of 8 within 4 s; the readout then follows on a later
    // poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::fabs(reading() - 8) < 1; }, 4000)) << reading();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->antennaReadout->text() == "Antenna 8\u00B0"; }, 3000))
        << window->antennaReadout->text().toStdString();
    EXPECT_NEAR(*window->canvas->antenna(), 8, 1);
}

TEST_F(BeamMapRotator, TheHeadingBoxTurnsAndStopHolds) {
    ASSERT_TRUE(test::showWindow(*window));
    window->headingBox->setValue(90);
    EXPECT_EQ(window->turnButton->accessibleName(), "Turn the antenna to 90\u00B0");
    window->turnButton->click();
    // While turning, the readout shows an arrow to the target.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->antennaReadout->text().contains("\u2192 90\u00B0"); }, 4000))
        << window->antennaReadout->text().toStdString();
    window->stopButton->click();
    // The first wait lets the stop take effect; the second shows the position no longer moves
    // (within 0.05°), and stopped < 30 shows it halted well short of 90.
    QTest::qWait(1500);
    const double stopped = reading();
    QTest::qWait(600);
    EXPECT_NEAR(reading(), stopped, 0.05);
    EXPECT_LT(stopped, 30);
}

TEST_F(BeamMapRotator, WithoutADaemonTheReadoutSaysWhy) {
    RotatorSettings settings = loadRotatorSettings(services);
    // A free loopback port has nothing listening, so the connection is refused.
    settings.endpoint.port = test::freeLoopbackPort();
    saveRotatorSettings(services, settings);
    // The window was already made with the daemon's port, so it must reread the settings.
    window->rotator->reloadSettings();
    ASSERT_TRUE(test::showWindow(*window));
    const QString expected =
        QString("Rotator 127.0.0.1:%1: no connection (Connection refused)").arg(settings.endpoint.port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->antennaReadout->text() == expected; }, 3000))
        << window->antennaReadout->text().toStdString();
    EXPECT_EQ(window->antennaReadout->accessibleName(), expected);
    EXPECT_FALSE(window->canvas->antenna());
}

TEST_F(BeamMapRotator, TheRotatorRowHidesWhileTheRotatorIsOff) {
    RotatorSettings settings = loadRotatorSettings(services);
    settings.on = false;
    saveRotatorSettings(services, settings);
    // A new window is made after the settings are saved, so it starts with the rotator off.
    BeamMapWindow off(services, "");
    ASSERT_TRUE(test::showWindow(off));
    EXPECT_FALSE(off.rotatorRow->isVisible());
    // Only the row hides; the button stays available.
    EXPECT_TRUE(off.rotatorButton->isVisible());
}

}  // namespace
}  // namespace tarvelo
