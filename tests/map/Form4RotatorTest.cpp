// The map window's "Turn SP" and "Turn LP" beside its results, against
// Hamlib's real rotctld (dummy rotator).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "MapTestFolder.h"
#include "map/Form4.h"
#include "rotator/RotatorClient.h"
#include "rotator/RotatorRange.h"
#include "rotator/RotatorStore.h"
#include "rotator/TurnButtons.h"
#include "tests/support/Activate.h"
#include "tests/support/Rotctld.h"

namespace tarvelo {
namespace {

TEST(Form4Rotator, TheResultsHeadingsTurnTheAntenna) {
    test::RealRotctld daemon;
    test::MapTestFolder folder;
    RotatorSettings settings;
    settings.on = true;
    settings.endpoint = {"127.0.0.1", daemon.port()};
    saveRotatorSettings(folder.services, settings);
    Form4 form(folder.ctx);
    ASSERT_TRUE(test::showWindow(form));
    TurnButtons& buttons = *form.turnButtons;
    EXPECT_TRUE(buttons.isVisible());
    EXPECT_FALSE(buttons.shortPathButton->isEnabled());  // nothing calculated yet

    // Nearly due south: the long path is nearly north, where the dummy stands.
    form.Combo1->setEditText("JO22");
    form.Combo2->setEditText("JG12");
    form.Command8->click();
    ASSERT_TRUE(buttons.longPathButton->isEnabled());
    const double longPath = normalizedBearing(form.lastResults()->shortPath.azimuth + 180);
    EXPECT_EQ(buttons.longPathButton->accessibleName(),
              "Turn the antenna to the long path, " + headingText(longPath));
    buttons.longPathButton->click();
    const double azimuth = longPath > 180 ? longPath - 360 : longPath;
    RotatorClient client(settings.endpoint);
    EXPECT_TRUE(test::waitFor([&] { return std::fabs(client.position().position.azimuth - azimuth) < 0.6; }))
        << client.position().position.azimuth << " for " << azimuth;
    EXPECT_TRUE(folder.services.messages.isEmpty());

    // A calculation that fails leaves nothing to turn to.
    form.Combo2->setEditText("ZZ99");
    form.Command8->click();
    EXPECT_FALSE(buttons.shortPathButton->isEnabled());
}

// Tab passes the turn buttons where they stand, beside the results, while they
// are shown; hidden, it goes on from the locator commands to the map options.
TEST(Form4Rotator, TheTurnButtonsStandInTheTabOrderWhereTheyStand) {
    struct Case {
        bool on;
        int turnButtonsReached;
    };
    for (const Case c : {Case{true, 2}, Case{false, 0}}) {
        test::MapTestFolder folder;
        RotatorSettings settings;
        settings.on = c.on;
        saveRotatorSettings(folder.services, settings);
        Form4 form(folder.ctx);
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(test::activate(form));
        form.Combo1->setEditText("JO22");
        form.Combo2->setEditText("JG12");
        form.Command8->click();
        ASSERT_EQ(form.turnButtons->isVisible(), c.on);
        QList<QWidget*> expected{form.Command3};
        if (c.on) expected << form.turnButtons->shortPathButton << form.turnButtons->longPathButton;
        expected << form.Option1 << form.Command1;
        form.Command3->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached{QApplication::focusWidget()};
        while (reached.size() < expected.size()) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
            reached << QApplication::focusWidget();
        }
        EXPECT_EQ(reached, expected) << "rotator on: " << c.on;
    }
}

}  // namespace
}  // namespace tarvelo
