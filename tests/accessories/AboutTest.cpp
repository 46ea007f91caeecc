// The About window: texts, links and the system-information button.
#include "accessories/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "accessories/OpenWebPage.h"
#include "common/ActivationWatcher.h"
#include "tests/support/Activate.h"
#include "tests/support/RecordingServices.h"

namespace tarvelo {
namespace {

using test::RecordingServices;

// The two pages the About window's links open; the recorded openings are compared with these.
const QString kHomePage = QStringLiteral("https://example.org/vemtu/");
const QString kProductPage = QStringLiteral("https://example.org/vemtu/tarvelo/");

// Each test gets a new window on recording services, so opened pages, started programs and message
// boxes are recorded for the checks rather than happening.
class AboutTest : public ::testing::Test {
protected:
    QLabel* label(const char* name) const {
        auto* found = about.findChild<QLabel*>(QLatin1String(name));
        // The check reports a missing label by its name, and the caller still gets what findChild
        // returned.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A left click on a control, as the mouse gives it.
    static void click(QWidget* widget, QPoint at = {5, 5}) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Declared in this order because members are built top to bottom: the services exist before
    // the context that refers to them, and the context before the window that takes it.
    RecordingServices services;
    AppContext ctx{services, {}};
    frmAbout about{ctx};
};

TEST_F(AboutTest, CaptionVersionAndDescription) {
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tarvelo"));
    EXPECT_TRUE(about.isModal());
    EXPECT_TRUE(isProgramWindow(&about));
    EXPECT_EQ(label("lblVersion")->text(), QStringLiteral("Version 3.1.1"));
    EXPECT_EQ(label("lblDescription")->text(),
              QStringLiteral("This program searches very fast a typed prefix in a database of more "
                             "then 2200 DXCC prefixes and countries. It calaculates the distance, "
                             "azimuth, longitude and latitude between two Maidenhead "
                             "locators...and shows it on a map"));
}

TEST_F(AboutTest, NoticesAndAddressesOfTheProject) {
    EXPECT_EQ(
        label("lblDisclaimer")->text(),
        QStringLiteral("Tarvelo is free of charge. You may use it and pass it on to others, as long "
                       "as you pass it on whole, unchanged and free of charge, together with this "
                       "notice. It comes without any warranty: you use it at your own risk. If you "
                       "find it useful, a donation through the project's web site helps to keep "
                       "Tarvelo and the other Vemtu projects going.\nThe Tarvelo developers"));
    EXPECT_EQ(label("Label3")->text(), QStringLiteral("Copyright (C) 2000-2006 The Tarvelo developers"));
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("e-mail-> tarvelo@example.org"));
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("URL-> https://example.org/vemtu/"));
    EXPECT_EQ(label("Label4")->text(), QStringLiteral("Updates and maps:"));
    EXPECT_EQ(label("Label5")->text(), QStringLiteral("https://example.org/vemtu/tarvelo/"));
    EXPECT_EQ(label("Image3")->toolTip(),
              QStringLiteral("Donate to the Tarvelo and other Vemtu projects"));
    // Each of the three pictures must have a pixmap loaded.
    for (const char* picture : {"Image1", "Image2", "Image3"}) {
        EXPECT_FALSE(label(picture)->pixmap().isNull()) << picture;
    }
    // Two separator frames share this object name, and findChildren counts both.
    EXPECT_EQ(about.findChildren<QFrame*>(QStringLiteral("Line1")).size(), 2);
}

TEST_F(AboutTest, Buttons) {
    auto* ok = about.findChild<QPushButton*>("cmdOK");
    auto* sysInfo = about.findChild<QPushButton*>("cmdSysInfo");
    ASSERT_TRUE(ok && sysInfo);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(sysInfo->text(), QStringLiteral("&System Info..."));
}

TEST_F(AboutTest, LinksLookLikeLinksAndOpenTheProjectsPages) {
    about.show();
    for (const char* link : {"Label2", "Label5", "Image3"}) {
        EXPECT_EQ(label(link)->cursor().shape(), Qt::PointingHandCursor) << link;
    }
    for (const char* link : {"Label2", "Label5"}) {
        EXPECT_EQ(label(link)->foregroundRole(), QPalette::Link) << link;
    }
    // The mail address keeps the plain text role; only the web addresses take the link colour.
    EXPECT_NE(label("Label1")->foregroundRole(), QPalette::Link);

    click(label("Label2"));
    click(label("Label5"));
    click(label("Image3"));
    // The donation picture opens the same page as Label5, so the product page is recorded twice,
    // in click order.
    EXPECT_EQ(services.openedUrls, (QStringList{kHomePage, kProductPage, kProductPage}));
    // Plain labels open nothing; nor does a button let go away from the link.
    click(label("Label1"));
    click(label("lblDescription"));
    // A press on the link with its release outside it, at (-20, -20), is no click, so the count
    // stays at three.
    QTest::mousePress(label("Label2"), Qt::LeftButton, Qt::NoModifier, {5, 5});
    QTest::mouseRelease(label("Label2"), Qt::LeftButton, Qt::NoModifier, {-20, -20});
    EXPECT_EQ(services.openedUrls.size(), 3);
    // The links only open pages: no program is started and no message box is shown.
    EXPECT_TRUE(services.started.isEmpty());
    EXPECT_TRUE(services.messages.isEmpty());
}

// A dark theme's link colour is what the links are painted in, not a fixed blue.
TEST_F(AboutTest, LinksArePaintedInThePalettesLinkColour) {
    QPalette dark = about.palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // The test counts the pixels of exactly this colour in a grab of Label2, so a single one shows
    // the link is painted in the palette's link colour.
    dark.setColor(QPalette::Link, QColor(120, 200, 255));
    about.setPalette(dark);
    ASSERT_TRUE(test::showWindow(about));
    QLabel* link = label("Label2");
    const QImage shown = link->grab().toImage();
    int linkPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) linkPixels += shown.pixelColor(x, y) == QColor(120, 200, 255);
    EXPECT_GT(linkPixels, 0);
}

// Tab reaches each link; Enter or Space opens it, and the focused one is underlined.
TEST_F(AboutTest, LinksOpenFromTheKeyboard) {
    ASSERT_TRUE(test::activate(about));
    // Each link gets a different key (Return, Space and keypad Enter), so all three keys are shown
    // to open a link.
    const std::pair<const char*, Qt::Key> presses[] = {
        {"Label2", Qt::Key_Return}, {"Label5", Qt::Key_Space}, {"Image3", Qt::Key_Enter}};
    for (const auto& [name, key] : presses) {
        QLabel* link = label(name);
        EXPECT_EQ(link->focusPolicy(), Qt::StrongFocus) << name;
        // Focus is given with the Tab reason, as the keyboard moves it, before the key is sent.
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, key);
    }
    EXPECT_EQ(services.openedUrls, (QStringList{kHomePage, kProductPage, kProductPage}));
    // Moving the focus to Label5 underlines it, while Label2, focused earlier, stays plain.
    label("Label5")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(label("Label5")->font().underline());
    EXPECT_FALSE(label("Label2")->font().underline());
}

TEST_F(AboutTest, OkCloses) {
    about.show();
    about.cmdOK->click();
    EXPECT_FALSE(about.isVisible());
    // OK accepts the dialog, not only hides it.
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(AboutTest, SystemInfoWithoutAProgramSaysSoAndStaysOpen) {
    about.show();
    // Alt+S follows from the ampersand in "&System Info...".
    EXPECT_EQ(about.cmdSysInfo->shortcut(), QKeySequence(QStringLiteral("Alt+S")));
    // No program is registered on the recording services' path, so the click shows one message and
    // starts nothing.
    about.cmdSysInfo->click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages.at(0).text,
              QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutTest, SystemInfoStartsTheInstalledProgramAndStaysOpen) {
    // Registers a program on the recorded path; the click must start it by its full path, show no
    // message and leave the window open.
    services.programsOnPath.insert("hardinfo", "/usr/bin/hardinfo");
    about.show();
    about.cmdSysInfo->click();
    ASSERT_EQ(services.started.size(), 1);
    EXPECT_EQ(services.started.at(0).program, QStringLiteral("/usr/bin/hardinfo"));
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_TRUE(about.isVisible());
}

TEST(OpenWebPage, PagesOneAndTwoOnly) {
    RecordingServices services;
    // Only pages 1 and 2 open anything, the home and the product page in that order; 0, 3 and -1
    // are ignored.
    for (std::int16_t page : {0, 1, 2, 3, -1}) OpenWebPage(services, page);
    EXPECT_EQ(services.openedUrls, (QStringList{kHomePage, kProductPage}));
}

}  // namespace
}  // namespace tarvelo
