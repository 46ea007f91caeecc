// The main window's "Turn SP" and "Turn LP" after a call lookup, against
// Hamlib's real rotctld (dummy rotator).
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "rotator/RotatorClient.h"
#include "rotator/RotatorStore.h"
#include "rotator/TurnButtons.h"
#include "tests/main/Form1Fixture.h"
#include "tests/support/Activate.h"
#include "tests/support/Rotctld.h"

namespace tarvelo {
namespace {

// Each test builds a main window set to the Call method, with the shipped cty.dat, an empty
// database and a home locator in locator.ini, so a call lookup yields a heading for the turn
// buttons.
class Form1Rotator : public test::Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        services.version = {0, 0};
        QFile::copy(QStringLiteral(TARVELO_SHIPPED_CTY), path(QStringLiteral("cty.dat")));
        writeFile("country.txt", "");
        // The first value, 5, is the method number that selects Call, as the assertion in lookUp
        // checks.
        writeFile("tarvelo.ini", test::iniFile({"5", "0", "0", "15", "Courier New", "10", "1", "1"}, 19));
        writeFile("locator.ini", "JO22\r\n\r\n 0 \r\n\r\n");
    }
    // Saves the rotator choice through the recorded services; the window reads it again at each
    // lookup, as the last test shows by switching the rotator on under an open window.
    void useRotator(bool on, int port) {
        RotatorSettings settings;
        settings.on = on;
        settings.endpoint = {"127.0.0.1", port};
        saveRotatorSettings(services, settings);
    }
    void lookUp(const QString& call) {
        // A fresh window for each lookup, shown so that its first activation runs the start-up
        // steps before Find is pressed.
        form = std::make_unique<Form1>(ctx, QString());
        ASSERT_TRUE(test::showWindow(*form));
        ASSERT_TRUE(form->Option7->isChecked());
        form->Text1->setText(call);
        form->Command1_Click();
    }
};

TEST_F(Form1Rotator, TurnShortPathSendsTheAntennaToTheCallsCountry) {
    // A real rotctld with the dummy rotator, listening on its own port.
    test::RealRotctld daemon;
    useRotator(true, daemon.port());
    lookUp("LA1ABC");  // Norway: a little east of north from JO22
    TurnButtons& buttons = *form->turnButtons;
    ASSERT_TRUE(buttons.isVisible());
    ASSERT_TRUE(buttons.shortPathButton->isEnabled());
    const QString name = buttons.shortPathButton->accessibleName();
    ASSERT_TRUE(name.startsWith("Turn the antenna to the short path, ")) << name.toStdString();
    // The heading is read back from the accessible name: "Turn the antenna to the short path, 12°"
    // gives "12°" after the comma, and chopping the degree sign leaves 12.
    const int heading = name.section(", ", 1).chopped(1).toInt();
    ASSERT_LT(heading, 30);  // the dummy gets there within its 4 s below
    // The long path is the opposite direction, the heading plus 180; with a heading below 30 the
    // sum stays under 360.
    EXPECT_EQ(buttons.longPathButton->accessibleName(),
              QString("Turn the antenna to the long path, %1\u00B0").arg(heading + 180));

    buttons.shortPathButton->click();
    RotatorClient client({"127.0.0.1", daemon.port()});
    // Polls the daemon for up to 6 s until the azimuth it reports is within one degree of the
    // heading.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::fabs(client.position().position.azimuth - heading) < 1; }, 6000))
        << client.position().position.azimuth;
    EXPECT_TRUE(services.messages.isEmpty()) << services.messages.value(0).text.toStdString();
}

TEST_F(Form1Rotator, AFailureIsToldInAMessageBox) {
    // A port nobody listens on, so the connection is refused.
    const int port = test::freeLoopbackPort();
    useRotator(true, port);
    lookUp("LA1ABC");
    form->turnButtons->longPathButton->click();
    // The message is recorded only after the click has returned, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.messages.isEmpty(); }, 5000));
    EXPECT_EQ(services.messages[0].title, "Rotator");
    EXPECT_EQ(services.messages[0].text, QString("Rotator 127.0.0.1:%1: no connection (Connection refused)").arg(port));
}

TEST_F(Form1Rotator, NoButtonsWhileTheRotatorIsOffOrThereIsNoHeading) {
    useRotator(false, 4533);
    lookUp("LA1ABC");
    EXPECT_FALSE(form->turnButtons->isVisible());

    // Switched on under the window that is already open: the next lookup shows the buttons,
    // disabled because the call gives no heading.
    useRotator(true, 4533);
    form->Text1->setText("DL1ABC/MM");  // resolves to nothing
    form->Command1_Click();
    EXPECT_TRUE(form->turnButtons->isVisible());
    EXPECT_FALSE(form->turnButtons->shortPathButton->isEnabled());
    EXPECT_FALSE(form->turnButtons->longPathButton->isEnabled());
}

}  // namespace
}  // namespace tarvelo
