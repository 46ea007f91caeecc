// The map window's "Turn SP" and "Turn LP" beside its results, against
// Hamlib's real rotctld (dummy rotator).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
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

}  // namespace
}  // namespace tarvelo
