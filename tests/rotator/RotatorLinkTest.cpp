// The windows' link to the rotator and the settings dialog, with Hamlib's real
// rotctld and small fakes for a rotator that does not move or a daemon that
// keeps failing.
#include "rotator/RotatorLink.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <cmath>

#include "rotator/RotatorDialog.h"
#include "rotator/RotatorStore.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/Rotctld.h"

namespace tarvelo {
namespace {

RotatorSettings onAt(int port, double offset = 0) {
    RotatorSettings settings;
    settings.on = true;
    settings.endpoint = {"127.0.0.1", port};
    settings.offset = offset;
    return settings;
}

QString lastFailure(const QSignalSpy& spy) { return spy.isEmpty() ? QString() : spy.last().at(0).toString(); }

TEST(RotatorLink, LiveReadingsFollowATurnUntilItArrives) {
    test::RealRotctld daemon;
    test::RecordingServices services;
    saveRotatorSettings(services, onAt(daemon.port()));
    RotatorLink link(services);
    QSignalSpy readings(&link, &RotatorLink::headingRead);
    QSignalSpy accepted(&link, &RotatorLink::turnAccepted);
    QSignalSpy failures(&link, &RotatorLink::failed);
    link.setLive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readings.isEmpty(); }, 3000));
    EXPECT_DOUBLE_EQ(readings.first().at(0).toDouble(), 0);

    link.turnTo(356);  // from 0 the dummy goes west to -4, read back as 356
    ASSERT_TRUE(QTest::qWaitFor([&] { return !accepted.isEmpty(); }, 3000));
    EXPECT_DOUBLE_EQ(accepted.first().at(1).toDouble(), -4);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::fabs(readings.last().at(0).toDouble() - 356) < 0.6; }, 4000));
    EXPECT_TRUE(failures.isEmpty()) << lastFailure(failures).toStdString();
}

TEST(RotatorLink, TheCorrectionTurnsReadingsBackIntoBearings) {
    test::RealRotctld daemon;
    test::RecordingServices services;
    saveRotatorSettings(services, onAt(daemon.port(), 180));  // zero is south
    RotatorLink link(services);
    QSignalSpy readings(&link, &RotatorLink::headingRead);
    link.setLive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readings.isEmpty(); }, 3000));
    EXPECT_DOUBLE_EQ(readings.first().at(0).toDouble(), 180);  // the dummy's 0 points south
}

TEST(RotatorLink, ARotatorThatDoesNotMoveIsToldWithinFiveSeconds) {
    test::FakeRotctld daemon([](const std::string& line) -> std::optional<std::string> {
        if (line == "+\\dump_state") return "dump_state:\nMinimum Azimuth: 0.0\nMaximum Azimuth: 360.0\nRPRT 0\n";
        if (line == "+p") return "get_pos:\nAzimuth: 10.0\nElevation: 0.0\nRPRT 0\n";
        return "set_pos:\nRPRT 0\n";
    });
    test::RecordingServices services;
    saveRotatorSettings(services, onAt(daemon.port()));
    RotatorLink link(services);  // not live: the turn alone is followed
    QSignalSpy failures(&link, &RotatorLink::failed);
    QElapsedTimer clock;
    clock.start();
    link.turnTo(90);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 7000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(lastFailure(failures),
              QString("Rotator 127.0.0.1:%1: the rotator does not move (it stays at 10.0\u00B0)").arg(daemon.port()));
}

TEST(RotatorLink, AFailingDaemonIsToldOnceAndNotAskedAtEveryTick) {
    test::FakeRotctld daemon([](const std::string&) -> std::optional<std::string> {
        return "get_pos:\nRPRT -6\n";
    });
    test::RecordingServices services;
    saveRotatorSettings(services, onAt(daemon.port()));
    RotatorLink link(services);
    QSignalSpy failures(&link, &RotatorLink::failed);
    link.setLive(true);
    QTest::qWait(3500);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(lastFailure(failures),
              QString("Rotator 127.0.0.1:%1: the daemon refused the command: RPRT -6 (input/output error at the "
                      "rotator)")
                  .arg(daemon.port()));
    EXPECT_EQ(daemon.lines().size(), 1u);  // paused after the failure, not polled each second
}

TEST(RotatorLink, NothingIsAskedWhileTheRotatorIsOff) {
    test::FakeRotctld daemon([](const std::string&) { return std::optional<std::string>("RPRT 0\n"); });
    test::RecordingServices services;
    RotatorSettings off = onAt(daemon.port());
    off.on = false;
    saveRotatorSettings(services, off);
    RotatorLink link(services);
    link.setLive(true);
    QTest::qWait(1500);
    EXPECT_TRUE(daemon.lines().empty());
}

TEST(RotatorDialog, SavesWhatItShowsAndRefusesAHostWithBlanks) {
    test::RecordingServices services;
    RotatorDialog dialog(services, nullptr);
    EXPECT_FALSE(dialog.onBox->isChecked());
    EXPECT_EQ(dialog.hostEdit->text(), "localhost");
    EXPECT_EQ(dialog.portBox->value(), 4533);
    dialog.hostEdit->setText("two words");
    EXPECT_FALSE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_FALSE(dialog.problem->text().isEmpty());
    dialog.onBox->setChecked(true);
    dialog.hostEdit->setText("::1");
    dialog.portBox->setValue(4535);
    dialog.offsetBox->setValue(180);
    QSignalSpy saved(&dialog, &RotatorDialog::saved);
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(saved.size(), 1);
    const RotatorSettings stored = loadRotatorSettings(services);
    EXPECT_TRUE(stored.on);
    EXPECT_EQ(stored.endpoint.host, "::1");
    EXPECT_EQ(stored.endpoint.port, 4535);
    EXPECT_DOUBLE_EQ(stored.offset, 180);
}

}  // namespace
}  // namespace tarvelo
