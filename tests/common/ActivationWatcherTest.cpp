#include "common/ActivationWatcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "tests/support/Activate.h"

namespace tarvelo {
namespace {

using test::activate;

class Activation : public ::testing::Test {
protected:
    QWidget main;      // a window with a watcher, like the main window
    QWidget other;     // another program window
    QWidget dialogue;  // a window that is not one of the program's (a message box)
    int count = 0;

    void SetUp() override {
        main.setWindowTitle(QStringLiteral("main"));
        markProgramWindow(&other);
        new ActivationWatcher(&main, [this] { ++count; });
    }
};

TEST_F(Activation, FirstShowingCountsOnce) {
    EXPECT_TRUE(isProgramWindow(&main));
    EXPECT_FALSE(isProgramWindow(&dialogue));
    ASSERT_TRUE(activate(main));
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(activate(main));
    EXPECT_EQ(count, 1);  // active again without another program window in between
}

// Message boxes of the first activation must open over the window, so it waits
// until the window is on screen.
TEST(FirstActivation, WaitsUntilTheWindowIsOnScreen) {
    QWidget window;
    int count = 0;
    bool onScreen = false;
    new ActivationWatcher(&window, [&] {
        ++count;
        onScreen = window.windowHandle() && window.windowHandle()->isExposed();
    });
    window.show();
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(test::showWindow(window));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(onScreen);
}

TEST_F(Activation, ReturnFromAnotherProgramWindowCounts) {
    ASSERT_TRUE(activate(main));
    ASSERT_TRUE(activate(other));
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(activate(main));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(activate(other));
    ASSERT_TRUE(activate(main));
    EXPECT_EQ(count, 3);
}

TEST_F(Activation, ReturnFromAWindowOutsideTheProgramDoesNotCount) {
    ASSERT_TRUE(activate(main));
    ASSERT_TRUE(activate(dialogue));
    ASSERT_TRUE(activate(main));
    EXPECT_EQ(count, 1);
    // The unmarked window between two program windows does not hide the switch.
    ASSERT_TRUE(activate(other));
    ASSERT_TRUE(activate(dialogue));
    ASSERT_TRUE(activate(main));
    EXPECT_EQ(count, 2);
}

TEST_F(Activation, EachWatcherSeesOnlyItsOwnWindow) {
    int otherCount = 0;
    QWidget map;
    new ActivationWatcher(&map, [&] { ++otherCount; });
    ASSERT_TRUE(activate(main));
    ASSERT_TRUE(activate(map));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(otherCount, 1);
    ASSERT_TRUE(activate(main));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(otherCount, 1);
    ASSERT_TRUE(activate(map));
    EXPECT_EQ(otherCount, 2);
}

}  // namespace
}  // namespace tarvelo
