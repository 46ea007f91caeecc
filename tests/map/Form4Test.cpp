#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextDocument>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <cmath>

#include "MapTestFolder.h"
#include "common/Files.h"
#include "common/QtText.h"
#include "map/Calculate.h"
#include "map/Form4.h"
#include "beammap/BeamMapWindow.h"
#include "map/Form5.h"
#include "map/MapFiles.h"
#include "map/GreatCirclePath.h"
#include "map/MapSurface.h"
#include "map/MapTexts.h"
#include "tests/support/Activate.h"

namespace tarvelo {
namespace {

const QColor kWhite(255, 255, 255);   // palette 15
const QColor kDarkBlue(0, 0, 128);    // palette 1
const QColor kYellow(255, 255, 0);    // palette 14
const QColor kAlmostBlack(15, 0, 0);  // 15 as red, green, blue
const QColor kPath(214, 0, 120);      // the great-circle path

class Form4Test : public ::testing::Test {
protected:
    void TearDown() override { delete form; }  // discards without the closing step

    Form4& open() {
        form = new Form4(folder.ctx);
        return *form;
    }
    Form4& openShown() {
        open();
        EXPECT_TRUE(test::activate(*form));
        return *form;
    }
    void writeIni(const QByteArray& text) { folder.write("locator.ini", text); }
    QColor pixelAt(MapPoint p) const {
        const QPointF px = form->Picture1->toPixel(p);
        return form->Picture1->image().pixelColor(int(std::floor(px.x())), int(std::floor(px.y())));
    }
    int countColour(const QColor& colour) const {
        const QImage& image = form->Picture1->image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
        return n;
    }
    QStringList listOf(QComboBox* box) const {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    void calculate(const QString& home, const QString& target) {
        form->Combo1->setEditText(home);
        form->Combo2->setEditText(target);
        form->Command8->click();
    }
    void pressEnter(QWidget* box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(box, &press);
    }
    // The pointer over a pixel of the map's image, wherever the surface shows it.
    void movePointer(QPointF pixel) {
        const QPointF at = form->Picture1->surfacePointOf(pixel);
        QMouseEvent move(QEvent::MouseMove, at, form->Picture1->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->Picture1, &move);
    }
    void rightClick(QPointF pixel) {
        const QPointF at = form->Picture1->surfacePointOf(pixel);
        QMouseEvent press(QEvent::MouseButtonPress, at, form->Picture1->mapToGlobal(at),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(form->Picture1, &press);
        form->menuoptions->hide();
    }
    void writeEurope() {
        folder.writePicture("europe.bmp", QSize(300, 152), QColor(240, 230, 200));
        folder.write("europe.ini", test::coordinateFile("330", "108", "38", "75", "Europe"));
    }

    test::MapTestFolder folder;
    QPointer<Form4> form;
};

struct ControlCase {
    const char* name;
    const char* text;
    const char* tip;
};

TEST_F(Form4Test, EveryControlWithCaptionAndTooltip) {
    open();
    const ControlCase controls[] = {
        {"Label6", "Home: ", ""},
        {"Combo1", "", "Your home locator (or locator that you want to compare to target)"},
        {"Label7", "Target: ", ""},
        {"Combo2", "", "The target locator"},
        {"Label5", "Locator", ""},
        {"Command8", "Calculate", "Calculate distance and direction"},
        {"Command3", "Set Default", "Make current Home locator and map as default"},
        {"Frame1", "Results", ""},
        {"Label12", "Distance:", ""},
        {"Label14", "0 Km", ""},
        {"Label17", "0 Miles", ""},
        {"Label13", "Azimuth:", ""},
        {"Label15", "0 Degrees", ""},
        {"Label8", "Longitude:", ""},
        {"Label10", "0°", ""},
        {"Label9", "Latitude:", ""},
        {"Label11", "0°", ""},
        {"Command1", "Copy", "Copy output to clipboard"},
        {"Command4", "Help", "A little Help"},
        {"Command2", "Close", "Exit Locator"},
        {"Frame2", "Mouse Pos Locator", ""},
        {"Label16", "Locator:", ""},
        {"ToonMaiden", " ", ""},
        {"Label3", "Longitude:", ""},
        {"Label1", "0", ""},
        {"Label4", "Latitude:", ""},
        {"Label2", "0", ""},
        {"Frame3", "Map", ""},
        {"Option1", "World", "Default World Map"},
        {"Option2", "User", "User Map"},
        {"Command5", "Open...", "Select User Maps"},
        {"Command6", "clear", "Clear Screen"},
        {"Command7", "copy map", "Copy the current map to the clipboard"},
    };
    for (const auto& c : controls) {
        auto* w = form->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        const QString text = w->inherits("QGroupBox")   ? w->property("title").toString()
                             : w->inherits("QComboBox") ? w->property("currentText").toString()
                                                        : w->property("text").toString();
        EXPECT_EQ(withoutMnemonic(text), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tip)) << c.name;
        // Every button and option can be reached with Alt and a letter.
        if (w->inherits("QAbstractButton")) {
            EXPECT_TRUE(text.contains(QLatin1Char('&'))) << c.name;
        }
    }
    EXPECT_EQ(form->windowTitle(), "Tarvelo: World Locator Map");
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_FALSE(form->Option2->isChecked());
    EXPECT_FALSE(form->Command5->isEnabled());
    EXPECT_NE(form->findChild<QWidget*>("Picture1"), nullptr);
    EXPECT_NE(form->findChild<QWidget*>("Picture2"), nullptr);
    ASSERT_NE(form->findChild<QWidget*>("Picture3"), nullptr);
    EXPECT_TRUE(form->Picture3->isHidden());
    EXPECT_TRUE(form->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(Form4Test, PopupMenuItems) {
    open();
    EXPECT_EQ(form->menuoptions->title(), "Options");
    const char* captions[9] = {"Copy mousepointer coordinates to clipboard",
                               "Copy map to clipboard",
                               "",
                               "Paste current locator into Home",
                               "Paste current locator into Target",
                               "",
                               "Clear screen",
                               "",
                               "Exit menu"};
    for (int i = 0; i < 9; ++i) {
        const bool separator = QString(captions[i]).isEmpty();
        EXPECT_EQ(form->menuopties[i]->isSeparator(), separator) << i;
        if (!separator) {
            EXPECT_EQ(form->menuopties[i]->text(), captions[i]) << i;
        }
    }
}

TEST_F(Form4Test, OpensWithoutLocatorIniOnTheWorldMap) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    open();
    // The window reads its files through the file layer and leaves the working folder alone.
    EXPECT_EQ(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath());
    QDir::setCurrent(before);
    EXPECT_EQ(form->Combo1->currentText(), "");
    EXPECT_EQ(form->Combo1->count(), 0);
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_FALSE(form->Command5->isEnabled());
    EXPECT_EQ(form->currentFrame(), worldFrame());
    EXPECT_EQ(form->Picture1->frame(), worldFrame());
    EXPECT_FLOAT_EQ(form->markerRadius(), 0.9f);
    EXPECT_EQ(form->mapChoice(), 0);
    EXPECT_TRUE(form->Picture1->hasPicture());
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(794, 407));
    EXPECT_EQ(form->Picture1->image(),
              form->Picture3->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(folder.services.messages.isEmpty());
    EXPECT_FALSE(folder.exists("locator.ini"));  // opening writes nothing
}

TEST_F(Form4Test, WorldMapWindowSizeInTwips) {
    open();
    // 794 pixels are wider than 11800 twips: outer size = surface + 100 and + 1840 twips.
    const double dpiX = form->logicalDpiX(), dpiY = form->logicalDpiY();
    ASSERT_GT(794 * 1440.0 / dpiX, 11800);
    // ... or the screen's free area, where that is smaller (the test screen is 800 wide).
    const QRect area = form->screen()->availableGeometry();
    EXPECT_EQ(form->frameGeometry().width(),
              std::min(area.width(), qRound((794 * 1440.0 / dpiX + 100) * dpiX / 1440)));
    EXPECT_EQ(form->frameGeometry().height(),
              std::min(area.height(), qRound((407 * 1440.0 / dpiY + 1840) * dpiY / 1440)));
}

// A user map larger than the screen: the window fits the screen, and the map
// shrinks with its aspect; the pointer still reads the position under it.
TEST_F(Form4Test, AMapLargerThanTheScreenFitsTheScreen) {
    folder.writePicture("big.bmp", QSize(2400, 1200), QColor(240, 230, 200));
    folder.write("big.ini", test::coordinateFile("180", "90", "180", "360", "Big"));
    writeIni("JO20AW\r\n\r\n 1 \r\nbig.bmp\r\n");
    openShown();
    const QRect area = form->screen()->availableGeometry();
    // (The band of controls keeps its own width on a screen narrower than it.)
    EXPECT_LE(form->width(), std::max(area.width(), form->minimumSizeHint().width()));
    EXPECT_LE(form->height(), area.height());
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(2400, 1200));
    const QRectF shown = form->Picture1->shownRect();
    EXPECT_LE(shown.width(), form->Picture1->width());
    EXPECT_NEAR(shown.width() / shown.height(), 2.0, 0.01);
    movePointer(form->Picture1->toPixel(mapPointOf(50.9375f, -4.041667f)));
    EXPECT_EQ(form->ToonMaiden->text(), "JO20AW");
}

TEST_F(Form4Test, HomeFromLocatorIniKeepsItsCaseInTheBox) {
    writeIni("jo20\r\nFN31\r\n 0 \r\n\r\n");
    open();
    EXPECT_EQ(form->Combo1->currentText(), "jo20");
    EXPECT_EQ(listOf(form->Combo1), QStringList{"jo20"});
    EXPECT_EQ(form->defaultHome(), "JO20");
    EXPECT_EQ(form->Combo2->currentText(), "");  // line 2 is not used
    // The home position is marked: JO20 decodes to 4.958333 E, 50.47917 N.
    EXPECT_EQ(pixelAt(mapPointOf(50.47917f, -4.958333f)), kWhite);
    EXPECT_GT(countColour(kDarkBlue), 0);
}

TEST_F(Form4Test, UserMapChoiceWithShortMapFileLoadsNothing) {
    writeIni("JO20AW\r\n\r\n 1 \r\na.gi\r\n");
    open();
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_FALSE(form->Option2->isChecked());
    EXPECT_FALSE(form->Command5->isEnabled());
    EXPECT_FALSE(form->Picture1->hasPicture());
    EXPECT_EQ(form->Picture1->frame(), worldFrame());
    EXPECT_EQ(folder.ctx.values.MapFile, "a.gi");
}

TEST_F(Form4Test, UserMapFromLocatorIni) {
    writeEurope();
    writeIni("JO20AW\r\n\r\n 1 \r\neurope.bmp\r\n");
    open();
    EXPECT_TRUE(form->Option2->isChecked());
    EXPECT_TRUE(form->Command5->isEnabled());
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(300, 152));
    EXPECT_EQ(form->currentFrame(), (MapFrame{330, 108, 75, 38}));
    EXPECT_EQ(form->Picture1->frame(), form->currentFrame());
    EXPECT_FLOAT_EQ(form->markerRadius(), 75.0f / 400);
    EXPECT_EQ(form->windowTitle(), "Tarvelo-Locator, World Locator Map: Europe");
    EXPECT_EQ(pixelAt(mapPointOf(50.9375f, -4.041667f)), kWhite);  // home marked on the user map
    EXPECT_TRUE(folder.services.messages.isEmpty());

    // Back to the world: the world picture and frame, the caption stays.
    form->Option1->click();
    EXPECT_FALSE(form->Command5->isEnabled());
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(794, 407));
    EXPECT_EQ(form->Picture1->frame(), worldFrame());
    EXPECT_EQ(form->windowTitle(), "Tarvelo-Locator, World Locator Map: Europe");
    EXPECT_EQ(form->Picture1->image(),
              form->Picture3->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(Form4Test, UserMapWithoutCoordinateFileOrPicture) {
    folder.writePicture("plain.bmp", QSize(120, 60), Qt::green);
    writeIni("\r\n\r\n 1 \r\nplain.bmp\r\n");
    open();
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(120, 60));
    EXPECT_EQ(form->currentFrame(), worldFrame());
    EXPECT_EQ(form->windowTitle(), "Tarvelo: World Locator Map");
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

TEST_F(Form4Test, BadUserPictureKeepsThePreviousPictureAndAppliesTheFrame) {
    writeEurope();
    folder.write("broken.bmp", test::bmpHeaderOnly(40000, 40000));
    folder.write("broken.ini", test::coordinateFile("350", "100", "20", "40", ""));
    open();
    const QImage world = form->Picture1->image();
    folder.ctx.values.MapFile = "broken.bmp";
    form->Option2->click();
    EXPECT_EQ(form->Picture1->image(), world);
    EXPECT_EQ(form->currentFrame(), (MapFrame{350, 100, 40, 20}));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("GIF89a"), QByteArray("not a picture")}) {
        folder.write("broken.bmp", bytes);
        // The user map is loaded again.
        form->Option1->click();
        form->Option2->click();
        EXPECT_EQ(form->Picture1->image(), world);
    }
}

TEST_F(Form4Test, HistoriesRefillTheListsAndAreTrimmedAtTwenty) {
    for (int i = 0; i < 20; ++i) folder.ctx.values.HomeHistory[size_t(i)] = QString("AA%1").arg(10 + i);
    folder.ctx.values.HomeHistory[21] = "ZZ99";  // slots 20 and 21 are not refilled
    folder.ctx.values.TargetHistory[3] = "FN20";
    folder.ctx.values.TargetHistory[4] = "abc";  // 3 characters: skipped
    writeIni("JO20AW\r\n\r\n 0 \r\n\r\n");
    open();
    // JO20AW + 20 slots = 21 entries: slot 1 is emptied and the first entry goes.
    EXPECT_EQ(form->Combo1->count(), 20);
    EXPECT_EQ(form->Combo1->itemText(0), "AA10");
    EXPECT_EQ(folder.ctx.values.HomeHistory[1], "");
    EXPECT_EQ(form->Combo1->currentText(), "JO20AW");
    EXPECT_EQ(listOf(form->Combo2), QStringList{"FN20"});
    EXPECT_EQ(folder.ctx.values.TargetHistory[1], "");

    // A list of 20 keeps 20: the new text goes to slot 21.
    calculate("JO20AX", "FN20");
    EXPECT_EQ(form->Combo1->count(), 20);
    EXPECT_EQ(folder.ctx.values.HomeHistory[21], "JO20AX");
    EXPECT_EQ(form->Combo1->itemText(19), "JO20AX");
    EXPECT_EQ(form->Combo1->itemText(0), "AA11");
}

TEST_F(Form4Test, CalculateWorkedExample) {
    openShown();
    calculate("JO20AW", "FN20XR");
    EXPECT_TRUE(folder.services.messages.isEmpty());
    EXPECT_EQ(form->Label14->text(), " 5861 km");
    EXPECT_EQ(form->Label17->text(), " 3642 Miles");
    EXPECT_EQ(form->Label15->text(), " 291 degrees");
    EXPECT_EQ(form->Label10->text(), QString::fromUtf8(" 74.04166° W"));
    EXPECT_EQ(form->Label11->text(), QString::fromUtf8(" 40.72917° N"));
    EXPECT_EQ(listOf(form->Combo1), QStringList{"JO20AW"});
    EXPECT_EQ(listOf(form->Combo2), QStringList{"FN20XR"});
    EXPECT_EQ(folder.ctx.values.HomeHistory[1], "JO20AW");
    EXPECT_EQ(folder.ctx.values.TargetHistory[1], "FN20XR");
    // Home point, target circle and point, and the line between them.
    const MapPoint home = mapPointOf(50.9375f, -4.041667f);
    const MapPoint target = mapPointOf(40.72917f, 74.04166f);
    EXPECT_EQ(pixelAt(home), kWhite);
    EXPECT_EQ(pixelAt(target), kYellow);
    EXPECT_GT(countColour(QColor(128, 0, 0)), 0);
    EXPECT_GT(countColour(kAlmostBlack), 100);
    EXPECT_EQ(pixelAt(MapPoint{(home.x + target.x) / 2, (home.y + target.y) / 2}), kAlmostBlack);
    // Ready for the next target.
    EXPECT_TRUE(form->Combo2->hasFocus());
    EXPECT_EQ(form->Combo2->lineEdit()->selectedText(), "FN20XR");

    // The same texts again add nothing to the lists; the marks stay.
    calculate("JO20AW", "FN20XR");
    EXPECT_EQ(form->Combo1->count(), 1);
    EXPECT_EQ(pixelAt(target), kYellow);
}

struct MessageCase {
    const char* home;
    const char* target;
    const char* text;
    const char* title;
    const char* focus;
    bool homeMarked;
};

TEST_F(Form4Test, CalculateMessages) {
    const MessageCase cases[] = {
        {"JO2", "FN20XR",
         "Invallid locator! A locator must exist out of at least 4 characters and no more then 6 in total. Examples: JO20, JO20AW",
         "Invalid Home Locator", "Combo1", false},
        {"JO20AW", "FN20XRX",
         "Invallid locator! A locator must exist out of at least 4 characters and no more then 6 in total. Examples: JO20, JO20AW",
         "Invalid Target Locator", "Combo2", false},
        {"   J", "FN20", "Please enter a home locator!", "No locator", "Combo1", false},
        {"JO20", "   J", "Please enter a target locator!", "No locator", "Combo2", false},
        {"ZZ00", "JO20", "Invalid locator!", "", nullptr, false},
        {"JO20", "JO2X", "Invalid locator!", "", nullptr, true},
    };
    for (const auto& c : cases) {
        openShown();
        folder.services.messages.clear();
        const QImage before = form->Picture1->image();
        calculate(c.home, c.target);
        ASSERT_EQ(folder.services.messages.size(), 1) << c.home << " " << c.target;
        const auto& m = folder.services.messages.first();
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        if (c.focus) {
            EXPECT_TRUE(form->findChild<QWidget*>(c.focus)->hasFocus()) << c.home;
        }
        // No result shown and nothing of the computation drawn.
        EXPECT_EQ(form->Label14->text(), "0 Km");
        EXPECT_EQ(form->Label15->text(), "0 Degrees");
        EXPECT_EQ(form->Picture1->image() != before, c.homeMarked) << c.home;
        EXPECT_EQ(countColour(kAlmostBlack), 0) << c.home;
        delete form;
    }
}

// A country file's name is shown as it is written, markup and all: it never
// loads a picture, however the name asks for one.
TEST_F(Form4Test, ACountryNameIsShownAsPlainText) {
    const std::string name = "<img src=\"" + folder.path("europe.jpg").toStdString() + "\">Monaco";
    folder.write("cty.dat", QByteArray::fromStdString(name + ": 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n 3A;\r\n"));
    openShown();
    calculate("JO20AW", "3A2AB");
    ASSERT_TRUE(Qt::mightBeRichText(QString::fromStdString(name)));
    EXPECT_EQ(form->Label18->text(), QString::fromStdString(name));
    EXPECT_EQ(form->Label18->textFormat(), Qt::PlainText);
}

// A call sign or prefix in the target box goes to its country's position.
TEST_F(Form4Test, ATargetCallGoesToItsCountry) {
    QFile cty(QStringLiteral(TARVELO_SHIPPED_CTY));
    ASSERT_TRUE(cty.open(QIODevice::ReadOnly));
    folder.write("cty.dat", cty.readAll());
    openShown();
    struct Case {
        const char* target;
        const char* country;
        const char* locator;  // the country's subsquare
    };
    const Case cases[] = {
        {"KH6/K1ABC", "Hawaii", "BL11gc"},  // longer than a locator
        {"dl1abc", "Fed. Rep. of Germany", "JO51aa"},
        {"VE3", "Canada", "FN04pi"},
    };
    for (const Case& c : cases) {
        folder.services.messages.clear();
        calculate("JO20AW", c.target);
        EXPECT_TRUE(folder.services.messages.isEmpty()) << c.target;
        EXPECT_EQ(form->Label18->text(), QString::fromUtf8(c.country));
        const LocatorPath expected = *PathBetween("JO20AW", c.locator);
        const ResultCaptions captions = resultCaptions(expected, false);
        EXPECT_EQ(form->Label14->text(), QString::fromStdString(captions.kilometres)) << c.target;
        EXPECT_EQ(form->Label15->text(), QString::fromStdString(captions.azimuth)) << c.target;
        EXPECT_EQ(pixelAt(mapPointOf(expected.target.latitude, expected.target.longitude)), kYellow)
            << c.target;
    }
    // A locator stays a locator, and the caption goes.
    calculate("JO20AW", "FN20XR");
    EXPECT_EQ(form->Label14->text(), " 5861 km");
    EXPECT_EQ(form->Label18->text(), QString());
    // What resolves to nothing is reported as before.
    calculate("JO20AW", "1S1ABC");
    EXPECT_EQ(folder.services.messages.last().text, "Invalid locator!");
    calculate("JO20AW", "DL1ABC/MM");
    EXPECT_EQ(folder.services.messages.last().title, "Invalid Target Locator");
}

// A mistyped locator gets the locator messages, even where its first letters
// would make a known prefix; only what does not look like a locator is a call.
TEST_F(Form4Test, ATargetThatLooksLikeALocatorIsNeverTakenForACall) {
    QFile cty(QStringLiteral(TARVELO_SHIPPED_CTY));
    ASSERT_TRUE(cty.open(QIODevice::ReadOnly));
    folder.write("cty.dat", cty.readAll());
    openShown();
    struct Case {
        const char* target;
        const char* title;  // of the message; nullptr: calculated without one
        bool country;       // the target country is shown
    };
    const Case cases[] = {
        {"JO20AY", "", false},
        {"AA00AA1", "Invalid Target Locator", false},
        {"FN20", nullptr, false},
        {"jo20aw", nullptr, false},
        {"VK2ABC", nullptr, true},
        {"KH6/K1ABC", nullptr, true},
        {"3DA0XYZ", nullptr, true},
    };
    for (const Case& c : cases) {
        folder.services.messages.clear();
        form->Label18->setText("(none)");
        calculate("JO20AW", c.target);
        if (c.title) {
            ASSERT_EQ(folder.services.messages.size(), 1) << c.target;
            EXPECT_EQ(folder.services.messages[0].title, c.title) << c.target;
            EXPECT_EQ(folder.services.messages[0].text,
                      *c.title ? kInvalidLengthText : kInvalidLocatorText)
                << c.target;
        } else {
            EXPECT_TRUE(folder.services.messages.isEmpty()) << c.target;
            EXPECT_EQ(form->Label18->text().isEmpty(), !c.country) << c.target;
        }
    }
}

// The map takes the focus; the arrow keys move its pointer, Shift+F10 and the
// Menu key open its menu there.
TEST_F(Form4Test, TheMapWorksFromTheKeyboard) {
    openShown();
    EXPECT_EQ(form->Picture1->focusPolicy(), Qt::StrongFocus);
    const auto key = [&](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(form->Picture1, &press);
    };
    const std::pair<int, Qt::KeyboardModifiers> menuKeys[] = {{Qt::Key_F10, Qt::ShiftModifier},
                                                              {Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& [k, modifiers] : menuKeys) {
        key(k, modifiers);
        EXPECT_TRUE(form->menuoptions->isVisible()) << k;
        form->menuoptions->hide();
    }
    key(Qt::Key_F10);  // without Shift: nothing
    EXPECT_FALSE(form->menuoptions->isVisible());
    // The menu opened at the centre of the map: its read-out and paste captions are there.
    EXPECT_EQ(form->ToonMaiden->text(), "JJ00AA");
    EXPECT_EQ(form->menuopties[3]->text(), "Paste locator JJ00AA into Home-box");
    const QString before = form->Label1->text();
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NE(form->Label1->text(), before);
    EXPECT_TRUE(form->Label1->text().endsWith("E"));
    key(Qt::Key_Menu);
    form->menuopties[3]->trigger();
    EXPECT_EQ(form->Combo1->currentText(), form->ToonMaiden->text());
    form->menuoptions->hide();
}

// A larger window shows a larger map with the same aspect; the read-out and the
// marks stay on their positions.
TEST_F(Form4Test, TheMapGrowsWithItsWindow) {
    openShown();
    const QSize before = form->Picture1->size();
    form->resize(form->width() + 600, form->height() + 300);
    ASSERT_TRUE(test::waitFor([&] { return form->Picture1->width() > before.width(); }));
    const QRectF shown = form->Picture1->shownRect();
    EXPECT_GT(shown.width(), 794);
    EXPECT_NEAR(shown.width() / shown.height(), 794.0 / 407, 0.01);
    EXPECT_EQ(form->Picture1->image().size(), QSize(794, 407));
    movePointer(form->Picture1->toPixel(mapPointOf(50.9375f, -4.041667f)));
    EXPECT_EQ(form->ToonMaiden->text(), "JO20AW");
    calculate("JO20AW", "FN20XR");
    // The yellow target point shows where the surface shows the target.
    const QImage surface = form->Picture1->grab().toImage();
    const QPointF pixel = form->Picture1->toPixel(mapPointOf(40.72917f, 74.04166f));
    const QPointF target = form->Picture1->surfacePointOf(
        QPointF(std::floor(pixel.x()) + 0.5, std::floor(pixel.y()) + 0.5));
    const double dpr = surface.devicePixelRatio();
    // Scaled up smoothly, the one yellow pixel blends a little with its neighbours.
    const QColor shownColour = surface.pixelColor(int(target.x() * dpr), int(target.y() * dpr));
    EXPECT_TRUE(shownColour.red() > 200 && shownColour.green() > 150 && shownColour.blue() < 100)
        << shownColour.name().toStdString();
}

TEST_F(Form4Test, InvalidLocatorIsRecordedBeforeItIsReported) {
    openShown();
    calculate("ZZ00", "JO20");
    EXPECT_EQ(listOf(form->Combo1), QStringList{"ZZ00"});
    EXPECT_EQ(listOf(form->Combo2), QStringList{"JO20"});
    EXPECT_EQ(folder.ctx.values.HomeHistory[1], "ZZ00");
    EXPECT_EQ(countColour(kDarkBlue), 0);  // no home marker for an invalid home

    // A valid home with an invalid target marks the home all the same.
    calculate("JO20AW", "JO2X");
    EXPECT_EQ(folder.services.messages.last().text, "Invalid locator!");
    EXPECT_EQ(pixelAt(mapPointOf(50.9375f, -4.041667f)), kWhite);
    EXPECT_EQ(form->Label14->text(), "0 Km");
}

TEST_F(Form4Test, HomeRecordedEvenWhenTheTargetIsMissing) {
    openShown();
    calculate("JO20AW", "   J");
    EXPECT_EQ(listOf(form->Combo1), QStringList{"JO20AW"});
    EXPECT_EQ(form->Combo2->count(), 0);
}

TEST_F(Form4Test, HistoryIsCaseSensitiveAndKeepsNineteen) {
    for (int i = 0; i < 19; ++i) folder.ctx.values.HomeHistory[size_t(i)] = QString("AA%1").arg(10 + i);
    openShown();
    ASSERT_EQ(form->Combo1->count(), 19);
    calculate("JO20AW", "FN20XR");
    EXPECT_EQ(form->Combo1->count(), 19);
    EXPECT_EQ(folder.ctx.values.HomeHistory[20], "JO20AW");
    EXPECT_EQ(form->Combo1->itemText(0), "AA11");
    EXPECT_EQ(form->Combo1->itemText(18), "JO20AW");

    calculate("jo20aw", "FN20XR");  // differs in case: appended again, upper case
    EXPECT_EQ(form->Combo1->itemText(18), "JO20AW");
    EXPECT_EQ(form->Combo1->itemText(17), "JO20AW");
    EXPECT_EQ(folder.ctx.values.HomeHistory[20], "JO20AW");
}

TEST_F(Form4Test, IdenticalTextsHaveNoAzimuth) {
    openShown();
    calculate("JO20AW", "JO20AW");
    EXPECT_EQ(form->Label15->text(), " no degrees");
    EXPECT_EQ(form->Label14->text(), " 0 km");
    calculate("JO20", "JO20LL");
    EXPECT_EQ(form->Label15->text(), " 0 degrees");
}

TEST_F(Form4Test, EnterInTheHomeBox) {
    openShown();
    form->Combo1->setFocus();
    form->Combo1->setEditText("JO20AW");
    form->Combo2->setEditText("fn");
    pressEnter(form->Combo1);
    EXPECT_TRUE(form->Combo2->hasFocus());
    EXPECT_TRUE(folder.services.messages.isEmpty());
    EXPECT_EQ(form->Label14->text(), "0 Km");

    form->Combo1->setFocus();
    form->Combo2->setEditText("fn20xr");
    pressEnter(form->Combo1);
    EXPECT_EQ(form->Combo2->currentText(), "FN20XR");
    EXPECT_EQ(form->Label14->text(), " 5861 km");
}

TEST_F(Form4Test, EnterInTheTargetBoxCalculatesWhateverItsLength) {
    openShown();
    form->Combo1->setEditText("JO20AW");
    form->Combo2->setFocus();
    form->Combo2->setEditText("");
    pressEnter(form->Combo2);
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages[0].title, "Invalid Target Locator");

    form->Combo2->setEditText("fn20xr");
    pressEnter(form->Combo2);
    EXPECT_EQ(form->Combo2->currentText(), "FN20XR");
    EXPECT_EQ(form->Label15->text(), " 291 degrees");
}

TEST_F(Form4Test, LeavingABoxUpperCasesIt) {
    openShown();
    form->Combo1->setFocus();
    form->Combo1->setEditText("jo20aw");
    form->Combo2->setFocus();
    EXPECT_EQ(form->Combo1->currentText(), "JO20AW");
    // A sharp s has no one-letter upper case: it stays.
    form->Combo2->setEditText(QString::fromUtf8("fn20\xc3\x9f"));
    form->Combo1->setFocus();
    EXPECT_EQ(form->Combo2->currentText(), QString::fromUtf8("FN20\xc3\x9f"));
}

TEST_F(Form4Test, ActivationFocusesAndMarksTheHome) {
    writeIni("JO20AW\r\n\r\n 0 \r\n\r\n");
    open();
    form->Command6->click();  // clear: the home marker goes
    EXPECT_EQ(countColour(kDarkBlue), 0);
    ASSERT_TRUE(test::activate(*form));
    EXPECT_TRUE(form->Combo2->hasFocus());
    EXPECT_EQ(pixelAt(mapPointOf(50.9375f, -4.041667f)), kWhite);
    EXPECT_GT(countColour(kDarkBlue), 0);
}

TEST_F(Form4Test, ActivationWithoutHomeFocusesTheHomeBox) {
    openShown();
    EXPECT_TRUE(form->Combo1->hasFocus());
}

TEST_F(Form4Test, SetDefaultWritesLocatorIni) {
    openShown();
    form->Combo1->setEditText("jo20aw");
    form->Combo2->setEditText("FN31");
    form->Command3->click();
    EXPECT_EQ(folder.read("locator.ini"), "JO20AW\r\nFN31\r\n 0 \r\n\r\n");
    EXPECT_EQ(form->defaultHome(), "JO20AW");
    EXPECT_EQ(pixelAt(mapPointOf(50.9375f, -4.041667f)), kWhite);
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

TEST_F(Form4Test, ClosingWritesTheDefaultHomeNotTheBox) {
    writeEurope();
    writeIni("JO20\r\nOLD\r\n 0 \r\n\r\n");
    openShown();
    folder.ctx.values.MapFile = "europe.bmp";
    form->Option2->click();
    form->Combo1->setEditText("FN20XR");
    form->Combo2->setEditText("jn11");
    form->Command2->click();  // Close
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());  // closed windows are deleted
    EXPECT_EQ(folder.read("locator.ini"), "JO20\r\nJN11\r\n 1 \r\neurope.bmp\r\n");

    // Opening again starts from the file and from this run's histories.
    open();
    EXPECT_EQ(form->Combo1->currentText(), "JO20");
    EXPECT_TRUE(form->Option2->isChecked());
    EXPECT_EQ(form->currentFrame(), (MapFrame{330, 108, 75, 38}));
}

TEST_F(Form4Test, ClosingKeepsTheFileEncodingWhenItCan) {
    writeIni(
        "JO20\r\n\r\n 1 \r\nkarte-\xfc"
        "ber.bmp\r\n");  // Windows-1252 file
    openShown();
    EXPECT_EQ(folder.ctx.values.MapFile, QString::fromUtf8("karte-\xc3\xbc"
                                                           "ber.bmp"));
    form->close();
    QApplication::processEvents();
    EXPECT_EQ(folder.read("locator.ini"), QByteArray("JO20\r\n\r\n 1 \r\nkarte-\xfc"
                                                     "ber.bmp\r\n"));
}

void chooseInSelector(const QString& name) {
    QTimer::singleShot(0, [name] {
        auto* selector = qobject_cast<Form5*>(QApplication::activeModalWidget());
        ASSERT_NE(selector, nullptr);
        EXPECT_TRUE(test::activate(*selector));  // picks and closes even so, not to hang
        const auto found = selector->File1->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty()) selector->File1->setCurrentItem(found.first());
        selector->Command1->click();
    });
}

// A folder in place of locator.ini: it cannot be read at opening, so closing
// leaves it alone; Set Default, asked for, says what failed.
TEST_F(Form4Test, FailedSetDefaultShowsItsMessage) {
    QDir(folder.path()).mkdir("locator.ini");
    openShown();
    form->Combo1->setEditText("JO20AW");
    form->Command3->click();
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages[0].text,
              "The defaults could not be saved.\r" + folder.path("locator.ini") + "\rIs a directory");
    EXPECT_EQ(folder.services.messages[0].title, "Error nr: 75");
    EXPECT_EQ(folder.services.messages[0].icon, MsgIcon::Exclamation);
    form->close();
    QApplication::processEvents();
    EXPECT_EQ(folder.services.messages.size(), 1);
    EXPECT_TRUE(QFileInfo(folder.path("locator.ini")).isDir());
}

// A folder the user may not create files in (made through the file layer's
// seam, as root may create files anywhere).
TEST_F(Form4Test, ASaveIntoAFolderThatTakesNoFileIsReportedAtSetDefaultAndAtClosing) {
    openShown();
    refuseNewFilesForTesting(EACCES);
    form->Combo1->setEditText("JO20AW");
    form->Command3->click();
    form->close();
    QApplication::processEvents();
    refuseNewFilesForTesting(0);
    ASSERT_EQ(folder.services.messages.size(), 2);
    for (const auto& message : folder.services.messages) {
        EXPECT_EQ(message.text, "The defaults could not be saved.\r" + folder.path("locator.ini") +
                                    "\rPermission denied");
        EXPECT_EQ(message.title, "Error nr: 70");
    }
    EXPECT_FALSE(folder.exists("locator.ini"));
}

TEST_F(Form4Test, SetDefaultWritesInPlaceWhereTheFolderTakesNoNewFile) {
    writeIni("JO20\nOLD\n 0 \n\n");
    openShown();
    refuseNewFilesForTesting(EACCES);
    form->Combo1->setEditText("JO21");
    form->Combo2->setEditText("fn31");
    form->Command3->click();
    refuseNewFilesForTesting(0);
    EXPECT_TRUE(folder.services.messages.isEmpty());
    EXPECT_EQ(folder.read("locator.ini"), "JO21\nFN31\n 0 \n\n");
}

// A locator.ini that is there but refused (too large for one) is neither read
// nor replaced by the defaults at closing.
TEST_F(Form4Test, ALocatorIniThatCannotBeReadIsLeftAsItIs) {
    const QByteArray large = "JO20AW\r\n\r\n 0 \r\n\r\n" + QByteArray(1 << 20, ' ');
    writeIni(large);
    openShown();
    EXPECT_EQ(form->Combo1->currentText(), "");
    form->Combo2->setEditText("FN31");
    form->close();
    QApplication::processEvents();
    EXPECT_EQ(folder.read("locator.ini"), large);
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

// Files copied from an old Windows installation or written by a Linux editor:
// upper- and mixed-case names, LF line ends. The map named in locator.ini, its
// picture and its coordinate file are each found ignoring case, and locator.ini
// is written back under its own name in its own line ends.
TEST_F(Form4Test, MapFilesWithAnyCaseAndLineEndsArePlacedByTheirOwnFrame) {
    struct Case {
        const char* iniName;
        const char* picture;
        const char* coordinates;
        const char* named;  // line 4 of locator.ini
        const char* lineEnd;
    };
    const Case cases[] = {
        {"locator.ini", "EUROPE.GIF", "EUROPE.INI", "EUROPE.GIF", "\n"},
        {"locator.ini", "EUROPE.GIF", "europe.ini", "EUROPE.GIF", "\r"},
        {"LOCATOR.INI", "Europe.Gif", "EUROPE.ini", "europe.gif", "\r\n"},
        {"Locator.Ini", "europe.gif", "Europe.INI", "europe.GIF", "\n"},
    };
    for (const Case& c : cases) {
        test::MapTestFolder files;
        files.writeRedGif(c.picture);
        files.write(c.coordinates,
                    test::coordinateFile("330", "108", "38", "75", "Europe").replace("\r\n", c.lineEnd));
        const QByteArray ini =
            QByteArray("JO20AW") + c.lineEnd + c.lineEnd + " 1 " + c.lineEnd + c.named + c.lineEnd;
        files.write(c.iniName, ini);
        auto* window = new Form4(files.ctx);
        EXPECT_TRUE(window->Option2->isChecked()) << c.picture;
        EXPECT_EQ(window->Combo1->currentText(), "JO20AW") << c.picture;
        EXPECT_EQ(files.ctx.values.MapFile, c.named);
        EXPECT_EQ(window->Picture1->sizeHint(), QSize(80, 40)) << c.picture;
        EXPECT_EQ(window->currentFrame(), (MapFrame{330, 108, 75, 38})) << c.picture;
        EXPECT_EQ(window->windowTitle(), "Tarvelo-Locator, World Locator Map: Europe") << c.picture;
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(files.read(c.iniName), ini) << c.iniName;
        EXPECT_EQ(QDir(files.path()).entryList(QDir::Files).size(), 3) << c.iniName;
        EXPECT_TRUE(files.services.messages.isEmpty()) << c.picture;
    }
}

// Chosen in the map selector, an upper-case picture finds its coordinate file too.
TEST_F(Form4Test, AnUpperCaseMapChosenInTheSelectorFindsItsCoordinateFile) {
    folder.writeRedGif("EUROPE.GIF");
    folder.write("Europe.Ini",
                 test::coordinateFile("330", "108", "38", "75", "Europe").replace("\r\n", "\n"));
    openShown();
    form->Option2->click();
    chooseInSelector("EUROPE.GIF");
    form->Command5->click();
    EXPECT_EQ(folder.ctx.values.MapFile, "EUROPE.GIF");
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(80, 40));
    EXPECT_EQ(form->currentFrame(), (MapFrame{330, 108, 75, 38}));
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

TEST_F(Form4Test, CopyPutsTheResultsAsText) {
    openShown();
    form->Combo1->setEditText("jo20aw");
    form->Combo2->setEditText("fn31");
    form->Command1->click();
    EXPECT_EQ(folder.services.clipboardClears, 1);
    EXPECT_EQ(folder.services.clipboardText,
              QString::fromUtf8("Home locator:JO20AW\r\nTarget Locator:FN31\r\nDistance:0 Km\r\n"
                                "Distance:0 Miles\r\nAzimuth :0 Degrees\r\nLongitude:0°\r\n"
                                "Latitude:0°\r\n"));
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

// The copy holds the results the labels show, also once a later calculation
// failed and left them standing, with the boxes as they are now.
TEST_F(Form4Test, CopyHoldsTheShownResultsAfterAFailedCalculation) {
    openShown();
    const auto shownCopy = [this](const QString& home, const QString& target) {
        return "Home locator:" + home + "\r\nTarget Locator:" + target + "\r\nDistance:" +
               form->Label14->text() + "\r\nDistance:" + form->Label17->text() + "\r\nAzimuth :" +
               form->Label15->text() + "\r\nLongitude:" + form->Label10->text() + "\r\nLatitude:" +
               form->Label11->text() + "\r\n";
    };
    calculate("JO20AW", "FN20XR");
    form->Command1->click();
    EXPECT_EQ(folder.services.clipboardText,
              QString::fromUtf8("Home locator:JO20AW\r\nTarget Locator:FN20XR\r\nDistance: 5861 km\r\n"
                                "Distance: 3642 Miles\r\nAzimuth : 291 degrees\r\n"
                                "Longitude: 74.04166° W\r\nLatitude: 40.72917° N\r\n"));
    EXPECT_EQ(folder.services.clipboardText, shownCopy("JO20AW", "FN20XR"));
    calculate("JO20AW", "ZZ99ZZ");
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages[0].text, "Invalid locator!");
    form->Combo1->setEditText("jo20");
    form->Command1->click();
    EXPECT_EQ(folder.services.clipboardText, shownCopy("JO20", "ZZ99ZZ"));
    EXPECT_TRUE(folder.services.clipboardText.contains("Distance: 5861 km"));
    // Equal boxes: no azimuth, in the labels and in the copy.
    calculate("JO20AW", "JO20AW");
    form->Command1->click();
    EXPECT_EQ(folder.services.clipboardText, shownCopy("JO20AW", "JO20AW"));
    EXPECT_TRUE(folder.services.clipboardText.contains("Azimuth : no degrees"));
}

TEST_F(Form4Test, HelpMessage) {
    open();
    form->Command4->click();
    ASSERT_EQ(folder.services.messages.size(), 1);
    const auto& m = folder.services.messages[0];
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.title, "Help");
    EXPECT_TRUE(m.text.startsWith("This locator-module calculates"));
    EXPECT_TRUE(m.text.endsWith("SOUTH latitude and EAST longitude shown as negative numbers!"));
    EXPECT_EQ(m.text.count('\r'), 7 + 3);
}

TEST_F(Form4Test, ClearAndCopyMap) {
    openShown();
    calculate("JO20AW", "FN20XR");
    form->Command7->click();  // copy map
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages[0].text, "Picture of the current map copied to clipboard");
    EXPECT_EQ(folder.services.messages[0].title, "copy");
    EXPECT_EQ(folder.services.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(folder.services.clipboardImage, form->Picture1->image());
    const QPointF target = form->Picture1->toPixel(mapPointOf(40.72917f, 74.04166f));
    EXPECT_EQ(folder.services.clipboardImage.pixelColor(int(target.x()), int(target.y())), kYellow);

    const QString km = form->Label14->text();
    form->Command6->click();  // clear: the marks go, everything else stays
    EXPECT_EQ(countColour(kAlmostBlack), 0);
    EXPECT_EQ(countColour(kYellow), 0);
    EXPECT_EQ(form->Label14->text(), km);
    EXPECT_EQ(form->currentFrame(), worldFrame());
}

TEST_F(Form4Test, ClearOnUserMapReloadsThePictureOrDoesNothing) {
    writeEurope();
    writeIni("JO20AW\r\n\r\n 1 \r\neurope.bmp\r\n");
    openShown();
    calculate("JO20AW", "JN11");
    // On this scale the curve covers the short straight line.
    ASSERT_GT(countColour(kAlmostBlack) + countColour(kPath), 0);
    form->Command6->click();
    EXPECT_EQ(countColour(kAlmostBlack) + countColour(kPath), 0);
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(300, 152));

    folder.ctx.values.MapFile = "";
    calculate("JO20AW", "JN11");
    const QImage before = form->Picture1->image();
    form->Command6->click();  // user map with an empty MapFile: nothing happens
    EXPECT_EQ(form->Picture1->image(), before);
}

TEST_F(Form4Test, PointerReadOut) {
    openShown();
    const QPointF centre = form->Picture1->toPixel({360, 180});
    movePointer(centre);
    EXPECT_EQ(form->Label1->text(), "0E");
    EXPECT_EQ(form->Label2->text(), "0S");
    EXPECT_EQ(form->ToonMaiden->text(), "JJ00AA");
    movePointer(form->Picture1->toPixel(mapPointOf(50.9375f, -4.041667f)));
    EXPECT_TRUE(form->Label1->text().endsWith("E"));
    EXPECT_TRUE(form->Label1->text().startsWith("-4.0"));
    EXPECT_TRUE(form->Label2->text().startsWith("50.9"));
    EXPECT_EQ(form->ToonMaiden->text(), "JO20AW");
    movePointer(QPointF(10, 0));  // top row: no locator
    EXPECT_EQ(form->ToonMaiden->text(), "");
    EXPECT_EQ(form->Label2->text(), "90N");
}

TEST_F(Form4Test, PointerReadOutUsesTheLocaleSeparator) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    openShown();
    movePointer(form->Picture1->toPixel({405.5f, 180}));
    QLocale::setDefault(saved);
    EXPECT_EQ(form->Label1->text(), "-45,5E");
}

TEST_F(Form4Test, RightClickCaptionsAndPaste) {
    openShown();
    // Before any pointer move the read-out holds one blank.
    rightClick(QPointF(100, 100));
    EXPECT_EQ(form->menuopties[3]->text(), "Paste current locator into Home");
    EXPECT_EQ(form->menuopties[4]->text(), "Paste current locator into Target");
    form->menuopties[3]->trigger();
    EXPECT_EQ(form->Combo1->currentText(), " ");

    const QPointF jo20aw = form->Picture1->toPixel(mapPointOf(50.9375f, -4.041667f));
    movePointer(jo20aw);
    rightClick(jo20aw);
    EXPECT_EQ(form->menuopties[3]->text(), "Paste locator JO20AW into Home-box");
    EXPECT_EQ(form->menuopties[4]->text(), "Paste locator JO20AW into Target-box");
    form->menuopties[4]->trigger();
    EXPECT_EQ(form->Combo2->currentText(), "JO20AW");
    EXPECT_EQ(form->Label14->text(), "0 Km");  // pasting does not calculate

    // The top row has no locator: default captions again, and Home is emptied.
    movePointer(QPointF(10, 0));
    rightClick(QPointF(10, 0));
    EXPECT_EQ(form->menuopties[3]->text(), "Paste current locator into Home");
    form->menuopties[3]->trigger();
    EXPECT_EQ(form->Combo1->currentText(), "");
}

TEST_F(Form4Test, RightClickOpensThePopup) {
    openShown();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50),
                      form->Picture1->mapToGlobal(QPointF(50, 50)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(form->Picture1, &press);
    EXPECT_TRUE(form->menuoptions->isVisible());
    form->menuoptions->hide();
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(50, 50),
                     form->Picture1->mapToGlobal(QPointF(50, 50)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form->Picture1, &left);
    EXPECT_FALSE(form->menuoptions->isVisible());
}

TEST_F(Form4Test, CoordinateCopyDrawsAtTheClickAndCopiesTheReadOut) {
    openShown();
    const QPointF click = form->Picture1->toPixel({360, 180});
    movePointer(click);
    rightClick(click);
    movePointer(QPointF(5, 200));  // the read-out moves on, the circle does not
    const QString lon = form->Label1->text(), lat = form->Label2->text(), loc = form->ToonMaiden->text();
    form->menuopties[0]->trigger();
    EXPECT_EQ(folder.services.clipboardText, "Mouse Pointer World Coordinates\r\nLongitude=" + lon +
                                                 "\r\nLatitude=" + lat + "\r\nLocator=" + loc);
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages[0].text,
              "Mouse pointer World coordinates postition copied to clipboard");
    EXPECT_EQ(folder.services.messages[0].title, "Copy");
    EXPECT_EQ(folder.services.messages[0].icon, MsgIcon::None);
    // A circle of 0.9 map units (about 2 pixels) around the click, nothing near the pointer.
    const QImage& image = form->Picture1->image();
    int near = 0;
    for (int y = int(click.y()) - 3; y <= int(click.y()) + 3; ++y)
        for (int x = int(click.x()) - 3; x <= int(click.x()) + 3; ++x)
            near += image.pixelColor(x, y) == kAlmostBlack;
    EXPECT_GT(near, 4);
    EXPECT_EQ(near, countColour(kAlmostBlack));
}

TEST_F(Form4Test, MenuCommandsCopyMapAndClear) {
    openShown();
    calculate("JO20AW", "FN20XR");
    form->menuopties[1]->trigger();
    EXPECT_EQ(folder.services.messages.last().title, "copy");
    form->menuopties[6]->trigger();
    EXPECT_EQ(countColour(kYellow), 0);
    const int before = folder.services.messages.size();
    form->menuopties[8]->trigger();
    EXPECT_EQ(folder.services.messages.size(), before);
}

// --- "Open..." and the map selector -------------------------------------------------------

// Picks a file in the map selector once it is open and active, then "OK".
TEST_F(Form4Test, OpenReportsAMissingCoordinateFile) {
    writeEurope();
    folder.writePicture("nocoords.bmp", QSize(200, 100), Qt::cyan);
    openShown();
    form->Option2->click();
    chooseInSelector("nocoords.bmp");
    form->Command5->click();
    EXPECT_EQ(folder.ctx.values.MapFile, "nocoords.bmp");
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(200, 100));
    EXPECT_EQ(form->currentFrame(), worldFrame());
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages[0].title, "Loading map info =  53");
    EXPECT_EQ(folder.services.messages[0].text,
              "No locator .ini file of map: NOCOORDS.BMP\rUsing default world coordinates.");
    EXPECT_EQ(folder.services.messages[0].icon, MsgIcon::Exclamation);

    // Choosing the same map again reloads nothing and says nothing.
    calculate("JO20AW", "FN20XR");
    chooseInSelector("nocoords.bmp");
    form->Command5->click();
    EXPECT_EQ(folder.services.messages.size(), 1);
    EXPECT_GT(countColour(kYellow), 0);

    // A map with its coordinate file loads without a message.
    chooseInSelector("europe.bmp");
    form->Command5->click();
    EXPECT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(form->currentFrame(), (MapFrame{330, 108, 75, 38}));
    EXPECT_EQ(form->windowTitle(), "Tarvelo-Locator, World Locator Map: Europe");

    // A later map without a title keeps the caption.
    chooseInSelector("nocoords.bmp");
    form->Command5->click();
    EXPECT_EQ(folder.services.messages.size(), 2);
    EXPECT_EQ(form->currentFrame(), worldFrame());
    EXPECT_EQ(form->windowTitle(), "Tarvelo-Locator, World Locator Map: Europe");
}

// A coordinate file that is there but cannot be opened (a folder), and one too
// large to be one (refused whole, never read in part).
TEST_F(Form4Test, OpenReportsACoordinateFileThatCannotBeOpened) {
    folder.writePicture("locked.bmp", QSize(200, 100), Qt::cyan);
    QDir(folder.path()).mkdir("locked.ini");
    folder.writePicture("large.bmp", QSize(200, 100), Qt::cyan);
    folder.write("large.ini", test::coordinateFile("330", "108", "38", "75", "Europe") +
                                  QByteArray(kMapSettingsFileLimit, ' '));
    openShown();
    form->Option2->click();
    struct Case {
        const char* map;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"locked.bmp", "Loading map info =  75",
         "No locator .ini file of map: LOCKED.BMP\rUsing default world coordinates."},
        {"large.bmp", "Loading map info =  7",
         "No locator .ini file of map: LARGE.BMP\rUsing default world coordinates."},
    };
    for (const Case& c : cases) {
        folder.services.messages.clear();
        chooseInSelector(c.map);
        form->Command5->click();
        EXPECT_EQ(form->currentFrame(), worldFrame()) << c.map;
        ASSERT_EQ(folder.services.messages.size(), 1) << c.map;
        EXPECT_EQ(folder.services.messages[0].title, c.title);
        EXPECT_EQ(folder.services.messages[0].text, c.text);
    }
}

TEST_F(Form4Test, HomeIsMarkedOnTheNewMapAfterTheSelectorCloses) {
    writeEurope();
    writeIni("JO20AW\r\n\r\n 1 \r\n\r\n");
    openShown();
    ASSERT_TRUE(form->Combo1->currentText() == "JO20AW");
    form->Option2->setChecked(true);
    chooseInSelector("europe.bmp");
    form->Command5->click();
    EXPECT_EQ(form->Picture1->sizeHint(), QSize(300, 152));
    // The desktop gives the map window back the focus: activation marks the home.
    ASSERT_TRUE(test::activate(*form));
    EXPECT_EQ(pixelAt(mapPointOf(50.9375f, -4.041667f)), kWhite);
}

TEST_F(Form4Test, OpenWithNothingSelectedEmptiesMapFileAndLoadsNothing) {
    writeEurope();
    writeIni("JO20AW\r\n\r\n 1 \r\neurope.bmp\r\n");
    openShown();
    const QImage before = form->Picture1->image();
    chooseInSelector("");
    form->Command5->click();
    EXPECT_EQ(folder.ctx.values.MapFile, "");
    EXPECT_EQ(form->Picture1->image(), before);
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

// --- the DX additions: great-circle and long path, grey line, beam map ----------------

const QColor kTargetCircle(128, 0, 0);  // palette 4

// Of the path's points away from the markers at its ends, how many show the colour.
int pathPointsIn(const Form4& form, const std::vector<GeoPoint>& path, const QColor& colour) {
    int n = 0;
    for (size_t i = 5; i + 5 < path.size(); ++i) {
        const QPointF px = form.Picture1->toPixel(mapPointOf(path[i].latitude, path[i].longitude));
        n += form.Picture1->image().pixelColor(int(std::floor(px.x())), int(std::floor(px.y()))) ==
             colour;
    }
    return n;
}

TEST_F(Form4Test, CalculateDrawsTheGreatCirclePathOverTheLine) {
    openShown();
    EXPECT_TRUE(form->greatCircleEntry->isChecked());  // on by default
    calculate("JO20AW", "FN20XR");
    const auto path = shortPathPoints(GeoPoint{-4.041667f, 50.9375f}, GeoPoint{74.04166f, 40.72917f}, 1);
    EXPECT_EQ(pathPointsIn(*form, path, kPath), int(path.size()) - 10);
    // The straight line is still there where the curve does not cross it.
    const MapPoint home = mapPointOf(50.9375f, -4.041667f);
    const MapPoint target = mapPointOf(40.72917f, 74.04166f);
    EXPECT_EQ(pixelAt(MapPoint{(home.x + target.x) / 2, (home.y + target.y) / 2}), kAlmostBlack);
    EXPECT_EQ(pixelAt(target), kYellow);  // the markers stay on top
    // The long path's figures beside the short path's.
    EXPECT_EQ(form->LongPathCaption->text(), "LP:");
    EXPECT_EQ(form->LongPathText->text(), QString::fromUtf8(" 111° 34138 km"));
    EXPECT_EQ(form->Label15->text(), " 291 degrees");
    calculate("JO20AW", "QF56OD");
    EXPECT_EQ(form->LongPathText->text(), QString::fromUtf8(" 247° 23252 km"));
}

TEST_F(Form4Test, WithTheCurveOffTheDrawingIsTheOldOne) {
    openShown();
    form->greatCircleEntry->trigger();
    EXPECT_EQ(folder.services.userSettings.value("Vemtu/Tarvelo map window/GreatCirclePath"), "0");
    form->Combo1->setEditText("JO20AW");
    const QImage before = form->Picture1->image();
    calculate("JO20AW", "FN20XR");
    EXPECT_EQ(countColour(kPath), 0);

    // The same marks drawn by hand on the picture as it was: home again, the
    // line, the home point, the target circle and point.
    MapSurface expected;
    expected.setPicture(before);
    expected.setFrame(worldFrame());
    const MapPoint home = mapPointOf(50.9375f, -4.041667f);
    const MapPoint target = mapPointOf(40.72917f, 74.04166f);
    expected.drawCircle(home, form->markerRadius(), kDarkBlue);
    expected.drawPoint(home, kWhite);
    expected.drawLine(home, target, kAlmostBlack);
    expected.drawPoint(home, kWhite);
    expected.drawCircle(target, form->markerRadius(), kTargetCircle);
    expected.drawPoint(target, kYellow);
    EXPECT_EQ(form->Picture1->image(), expected.image());

    // The choice is remembered for the next window.
    delete form;
    open();
    EXPECT_FALSE(form->greatCircleEntry->isChecked());
}

TEST_F(Form4Test, PathAcrossTheDateLineIsSplitAtTheMapEdge) {
    openShown();
    calculate("PM95TQ", "DM04XA");  // Tokyo to Los Angeles, over the Pacific
    const QImage& image = form->Picture1->image();
    const auto columnHas = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == kPath) return true;
        return false;
    };
    EXPECT_TRUE(columnHas(0));
    EXPECT_TRUE(columnHas(image.width() - 1));
    // Nothing of the curve across the middle of the map, where the straight line runs.
    const QPointF greenwich = form->Picture1->toPixel(mapPointOf(0, 0));
    for (int x = int(greenwich.x()) - 100; x < int(greenwich.x()) + 100; ++x)
        EXPECT_FALSE(columnHas(x)) << x;
    EXPECT_GT(countColour(kAlmostBlack), 300);
}

TEST_F(Form4Test, LongPathIsDashed) {
    openShown();
    EXPECT_FALSE(form->longPathEntry->isChecked());
    calculate("JO20AW", "FN20XR");
    // Switched on, it draws the last calculation's long path at once.
    form->Combo2->setEditText("QF56OD");
    form->longPathEntry->trigger();
    ASSERT_EQ(form->beamTargets().size(), 1u);  // nothing new was calculated
    EXPECT_EQ(form->beamTargets()[0].label, "FN20XR");
    const auto path =
        longPathPoints(GeoPoint{-4.041667f, 50.9375f}, GeoPoint{74.04166f, 40.72917f}, 0.25);
    const int hits = pathPointsIn(*form, path, kPath);
    const int points = int(path.size()) - 10;
    EXPECT_GT(hits, points / 3);
    EXPECT_LT(hits, points * 9 / 10);  // the gaps between the dashes
    EXPECT_EQ(folder.services.userSettings.value("Vemtu/Tarvelo map window/LongPath"), "1");
}

TEST_F(Form4Test, GreyLineIsALayerOfItsOwn) {
    openShown();
    form->setGreyLineClock([] { return std::chrono::sys_seconds{std::chrono::seconds{1'781'000'000}}; });
    calculate("JO20AW", "FN20XR");
    const QImage marks = form->Picture1->image();
    form->greyLineEntry->trigger();
    EXPECT_TRUE(form->Picture1->hasShade());
    EXPECT_EQ(form->Picture1->image(), marks);  // the marks' image is untouched
    const QImage shown = form->Picture1->visibleImage();
    EXPECT_NE(shown, marks);
    EXPECT_TRUE(form->greyLineTimer->isActive());
    EXPECT_EQ(form->greyLineTimer->interval(), 60 * 1000);
    // A new minute replaces the shade instead of laying another over it.
    form->updateGreyLine();
    form->updateGreyLine();
    EXPECT_EQ(form->Picture1->visibleImage(), shown);
    // "clear" takes the marks but not the night.
    form->Command6->click();
    EXPECT_TRUE(form->Picture1->hasShade());
    EXPECT_EQ(countColour(kPath), 0);
    // "copy map" copies what is shown.
    form->Command7->click();
    EXPECT_EQ(folder.services.clipboardImage, form->Picture1->visibleImage());
    form->greyLineEntry->trigger();
    EXPECT_FALSE(form->Picture1->hasShade());
    EXPECT_FALSE(form->greyLineTimer->isActive());
}

TEST_F(Form4Test, BeamMapFollowsHomeAndMarksTheTargets) {
    openShown();
    calculate("JO20AW", "FN20XR");
    calculate("JO20AW", "QF56OD");
    form->beamMapButton->click();
    ASSERT_TRUE(form->beamMapWindow());
    BeamMapWindow& beam = *form->beamMapWindow();
    EXPECT_EQ(beam.windowTitle(), "Beam map - JO20AW");
    ASSERT_EQ(form->beamTargets().size(), 2u);
    EXPECT_EQ(form->beamTargets()[1].label, "QF56OD");
    const QImage first = beam.picture();
    ASSERT_FALSE(first.isNull());
    // Without the outlines file the map says so and shows the grid.
    EXPECT_TRUE(beam.credit->text().startsWith("Country outlines not shown"));

    const QPointF middle(first.width() / 2.0, first.height() / 2.0);
    beam.showReadout(middle);
    EXPECT_EQ(beam.readout->text(), QString::fromUtf8("Bearing: 0°   Distance: 0 km   Locator: JO20AW"));

    form->Combo1->setEditText("FN20XR");
    EXPECT_EQ(beam.windowTitle(), "Beam map - FN20XR");
    EXPECT_NE(beam.picture(), first);
    form->Combo1->setEditText("XX");  // no locator: the map stays where it was
    EXPECT_EQ(beam.windowTitle(), "Beam map - FN20XR");

    beam.copyMap();
    EXPECT_EQ(folder.services.clipboardImage, beam.picture());
    folder.services.saveAnswer = folder.path("beam.png");
    beam.saveMap();
    EXPECT_EQ(QImage(folder.path("beam.png")), beam.picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(folder.services.messages.isEmpty());
    folder.services.saveAnswer = folder.path("no/such/folder/beam.png");
    beam.saveMap();
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages[0].text, "The beam map could not be saved.\r" +
                                                    folder.path("no/such/folder/beam.png") +
                                                    "\rNo such file or directory");
    EXPECT_EQ(folder.services.messages[0].title, "Error nr: 76");

    // The pop-up entry brings up the same window.
    form->beamMapEntry->trigger();
    EXPECT_EQ(form->beamMapWindow(), &beam);
}

// With the shipped outlines, land lies where the projection puts it: home in
// Belgium, New York on its coast, the open Atlantic in between.
TEST_F(Form4Test, BeamMapDrawsTheShippedOutlines) {
    ASSERT_TRUE(QFile::copy(TARVELO_SHIPPED_OUTLINES, folder.path("countries-110m.json")));
    openShown();
    form->Combo1->setEditText("JO20AW");
    form->beamMapEntry->trigger();
    ASSERT_TRUE(form->beamMapWindow());
    const BeamMapWindow& beam = *form->beamMapWindow();
    EXPECT_EQ(beam.credit->text(), "Azimuthal equidistant projection. Made with Natural Earth.");
    const QImage picture = beam.picture();
    const int side = picture.width();
    const AzimuthalProjection projection(DecodeLocator("JO20aw"));
    const auto colourAt = [&](float latitude, float longitude) {
        const QPointF at = BeamMapPicture::pixelOf(projection.project(latitude, longitude), side);
        return picture.pixelColor(at.toPoint());
    };
    const QColor sea = seaColour();
    EXPECT_NE(colourAt(50.6f, -4.6f), sea);     // Belgium, beside the centre mark
    EXPECT_NE(colourAt(42.5f, 75.5f), sea);     // inland from New York
    EXPECT_EQ(colourAt(45.0f, 35.0f), sea);     // mid-Atlantic
    EXPECT_NE(colourAt(-25.0f, -134.0f), sea);  // the middle of Australia
}

}  // namespace
}  // namespace tarvelo
