// The converter window, driven by keys and clicks as a user would.
#include "converter/LocatorConverter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>

#include "tests/support/Activate.h"
#include "tests/support/RecordingServices.h"

namespace tarvelo {
namespace {

// The text both degree labels show before any conversion.
const QString kDegreeZero = QStringLiteral("0\u00B0");
// The whole message expected when a locator is shorter than four characters.
const QString kTooShort =
    QStringLiteral("A Maidenhead locator needs at least 4 characters. Examples: JO20, FN10, JO20AW...");

// A fresh converter is opened for each test. Its message boxes and clipboard writes are recorded
// in services, where the checks read them.
class ConverterWindow : public ::testing::Test {
protected:
    test::RecordingServices services;
    AppContext ctx{services, {}};
    std::unique_ptr<LocatorConverter> dlg;

    // The default locale is set before the window is built. English US gives a point as the
    // decimal separator; the comma test rebuilds the window under a German locale.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        open();
    }
    // The window is destroyed before the locale goes back to C, so no later test inherits the US
    // or German default.
    void TearDown() override {
        dlg.reset();
        QLocale::setDefault(QLocale::c());
    }

    // A fresh window, shown and active, as the main window opens it.
    void open() {
        // Activation must succeed, since the focus checks in every test depend on the window being
        // active.
        dlg = std::make_unique<LocatorConverter>(ctx);
        ASSERT_TRUE(test::activate(*dlg));
    }

    // The application-wide focus widget, which for an editable combo box is its inner line edit.
    QWidget* focused() const { return QApplication::focusWidget(); }

    // The control that holds the focus, counting a combo box's own edit line.
    QWidget* focusedControl() const {
        QWidget* w = focused();
        // An editable combo box keeps its focus on its inner line edit, so the parent combo is
        // returned to compare against the window's members.
        if (w && qobject_cast<QComboBox*>(w->parentWidget())) return w->parentWidget();
        return w;
    }

    // Focus is given and events processed first, so the box is active when it is cleared and the
    // keys arrive. Clearing replaces any earlier text, a selected locator included.
    void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        QApplication::processEvents();
        box->clear();
        QTest::keyClicks(box, text);
    }

    // Return goes to the widget given, which may be a line edit, a combo's edit line or a button.
    void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

TEST_F(ConverterWindow, OpensWithItsControlsInTheirInitialState) {
    EXPECT_EQ(dlg->windowTitle(), "Locator Converter");
    EXPECT_EQ(dlg->Frame3->title(), "Locator Calculator/Converter");
    EXPECT_EQ(dlg->Frame6->title(), "Maiden To World");
    EXPECT_EQ(dlg->Frame4->title(), "World To Maiden");
    EXPECT_EQ(dlg->Label1->text(), "Maidenhead:");
    EXPECT_EQ(dlg->Label2->text(), "Longitude:");
    EXPECT_EQ(dlg->Label3->text(), "Latitude:");
    EXPECT_EQ(dlg->Label16->text(), "Longitude:");
    EXPECT_EQ(dlg->Label17->text(), "Latitude:");
    EXPECT_EQ(dlg->Label18->text(), "Maidenhead:");
    EXPECT_EQ(dlg->Label4->text(), kDegreeZero);
    EXPECT_EQ(dlg->Label5->text(), kDegreeZero);
    EXPECT_EQ(dlg->Label19->text(), "none");
    // The same captions in both groups, each with a letter of its own.
    EXPECT_EQ(dlg->Command6->text(), "&OK");
    EXPECT_EQ(dlg->Command7->text(), "O&K");
    EXPECT_EQ(dlg->Command9->text(), "Co&py");
    EXPECT_EQ(dlg->Command10->text(), "&Copy");
    EXPECT_EQ(dlg->Command2->text(), "E&xit");
    EXPECT_EQ(dlg->Text1->text(), "");
    EXPECT_EQ(dlg->Text2->text(), "");
    EXPECT_EQ(dlg->Text3->text(), "");
    // Six characters for a locator, ten for each degree box; BoxesCutLongInput types beyond both
    // limits.
    EXPECT_EQ(dlg->Text1->maxLength(), 6);
    EXPECT_EQ(dlg->Text2->maxLength(), 10);
    EXPECT_EQ(dlg->Text3->maxLength(), 10);
    EXPECT_EQ(dlg->Text1->toolTip(), "Maidenhead locator, Example: JO20AW");
    EXPECT_EQ(dlg->Text2->toolTip(), "Longitude, Example: 4.041");
    EXPECT_EQ(dlg->Text3->toolTip(), "Latitude, Example: 50.93");

    // Each hemisphere box holds just its two letters and starts on the first. It is editable, so
    // other text can be typed in.
    ASSERT_EQ(dlg->Combo3->count(), 2);
    EXPECT_EQ(dlg->Combo3->itemText(0), "E");
    EXPECT_EQ(dlg->Combo3->itemText(1), "W");
    EXPECT_EQ(dlg->Combo3->currentText(), "E");
    EXPECT_TRUE(dlg->Combo3->isEditable());
    ASSERT_EQ(dlg->Combo4->count(), 2);
    EXPECT_EQ(dlg->Combo4->itemText(0), "N");
    EXPECT_EQ(dlg->Combo4->itemText(1), "S");
    EXPECT_EQ(dlg->Combo4->currentText(), "N");
    EXPECT_TRUE(dlg->Combo4->isEditable());

    // The locator box holds the focus as soon as the window is active.
    EXPECT_EQ(focused(), dlg->Text1);

    // Every control can be found by its name.
    const std::pair<const char*, QWidget*> named[] = {
        {"Frame3", dlg->Frame3},     {"Frame5", dlg->Frame5},       {"Frame6", dlg->Frame6},
        {"Label1", dlg->Label1},     {"Text1", dlg->Text1},         {"Command6", dlg->Command6},
        {"Label2", dlg->Label2},     {"Label4", dlg->Label4},       {"Label3", dlg->Label3},
        {"Label5", dlg->Label5},     {"Command10", dlg->Command10}, {"Frame4", dlg->Frame4},
        {"Label16", dlg->Label16},   {"Text2", dlg->Text2},         {"Combo3", dlg->Combo3},
        {"Label17", dlg->Label17},   {"Text3", dlg->Text3},         {"Combo4", dlg->Combo4},
        {"Command7", dlg->Command7}, {"Label18", dlg->Label18},     {"Label19", dlg->Label19},
        {"Command9", dlg->Command9}, {"Command2", dlg->Command2},
    };
    // findChild searches by object name, so each member must carry its own name as its object
    // name.
    for (const auto& [name, widget] : named)
        EXPECT_EQ(dlg->findChild<QWidget*>(QString::fromLatin1(name)), widget) << name;
}

// The list ends with Text1 again, so Tab is shown to wrap from Exit back to the locator box. Combo
// boxes are matched through focusedControl.
TEST_F(ConverterWindow, TabVisitsTheControlsInOrder) {
    const QWidget* order[] = {dlg->Text1,    dlg->Command6, dlg->Command10, dlg->Text2,
                              dlg->Combo3,   dlg->Text3,    dlg->Combo4,    dlg->Command7,
                              dlg->Command9, dlg->Command2, dlg->Text1};
    ASSERT_EQ(focusedControl(), order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // The key goes to whatever holds the focus now, which for a combo is its edit line.
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focusedControl(), order[i]) << "step " << i;
    }
}

TEST_F(ConverterWindow, EnterInTheLocatorBoxConvertsAndSelectsTheLocator) {
    // No setFocus is needed, because Text1 has the focus from the moment the window opens.
    QTest::keyClicks(dlg->Text1, "jo20aw");
    enter(dlg->Text1);
    EXPECT_EQ(dlg->Label4->text(), "4.041667E");
    EXPECT_EQ(dlg->Label5->text(), "50.9375N");
    // The window also keeps the two result texts in fields, equal to what the labels show.
    EXPECT_EQ(dlg->WorldLonText, "4.041667E");
    EXPECT_EQ(dlg->WorldLatText, "50.9375N");
    // After conversion the box shows the upper-cased locator, fully selected, with the focus kept
    // there, so the next typing replaces it.
    EXPECT_EQ(dlg->Text1->text(), "JO20AW");
    EXPECT_EQ(dlg->Text1->selectedText(), "JO20AW");
    EXPECT_EQ(dlg->Text1->selectionStart(), 0);
    EXPECT_EQ(focused(), dlg->Text1);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_TRUE(dlg->isVisible());

    // Typing replaces the selected locator.
    QTest::keyClicks(dlg->Text1, "fn10");
    EXPECT_EQ(dlg->Text1->text(), "fn10");
    enter(dlg->Text1);
    // FN10 is converted in its completed form, but the box keeps the four characters as typed.
    EXPECT_EQ(dlg->Text1->text(), "FN10");  // completion does not reach the box
    EXPECT_EQ(dlg->Label4->text(), "77.04166W");
    EXPECT_EQ(dlg->Label5->text(), "40.47917N");
}

// A mouse click on OK gives the same conversion as Enter.
TEST_F(ConverterWindow, OkButtonConvertsTheLocator) {
    QTest::keyClicks(dlg->Text1, "JO20");
    QTest::mouseClick(dlg->Command6, Qt::LeftButton);
    EXPECT_EQ(dlg->Label4->text(), "4.958333E");
    EXPECT_EQ(dlg->Label5->text(), "50.47917N");
    EXPECT_EQ(dlg->Text1->text(), "JO20");
}

// Leaving the box with Tab upper-cases its text but converts nothing.
TEST_F(ConverterWindow, LocatorIsUpperCasedWhenTheFocusLeaves) {
    QTest::keyClicks(dlg->Text1, "jo20");
    // a-umlaut, typed on a keyboard that has it: one character either way.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier,
                     QString::fromUtf8("\xC3\xA4"));
    QApplication::sendEvent(dlg->Text1, &umlaut);
    QTest::keyClicks(dlg->Text1, "w");
    EXPECT_EQ(dlg->Text1->text(), QString::fromUtf8("jo20\xC3\xA4w"));
    QTest::keyClick(dlg->Text1, Qt::Key_Tab);
    // The umlaut is upper-cased too: the case change is not limited to ASCII letters.
    EXPECT_EQ(dlg->Text1->text(), QString::fromUtf8("JO20\xC3\x84W"));
    EXPECT_EQ(dlg->Label4->text(), kDegreeZero);  // no conversion
}

// A first conversion sets results, which the refused entries below must leave untouched.
TEST_F(ConverterWindow, ShortLocatorIsRefusedAndTheResultsStay) {
    QTest::keyClicks(dlg->Text1, "jo20aw");
    enter(dlg->Text1);
    ASSERT_EQ(dlg->Label4->text(), "4.041667E");

    for (const QString& typed : {QStringLiteral("jo2"), QStringLiteral(" jo2 "), QStringLiteral("")}) {
        services.messages.clear();
        typeInto(dlg->Text1, typed);
        enter(dlg->Text1);
        // Exactly one message is raised for each refused entry.
        ASSERT_EQ(services.messages.size(), 1) << typed.toStdString();
        EXPECT_EQ(services.messages[0].text, kTooShort);
        EXPECT_EQ(services.messages[0].title, "Input error");
        EXPECT_EQ(services.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(services.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(dlg->Text1->text(), typed);  // not even upper-cased
        EXPECT_EQ(dlg->Label4->text(), "4.041667E");
        EXPECT_EQ(dlg->Label5->text(), "50.9375N");
        EXPECT_EQ(dlg->WorldLonText, "4.041667E");
    }
}

// Enter in the longitude box only moves the focus on; Enter in the latitude box converts.
TEST_F(ConverterWindow, EnterMovesFromLongitudeToLatitudeThenConverts) {
    QTest::keyClicks(dlg->Text2, "4.041");
    // keyClicks sends keys without moving the focus, so Text2 is focused explicitly before Return.
    dlg->Text2->setFocus();
    enter(dlg->Text2);
    EXPECT_EQ(focused(), dlg->Text3);
    EXPECT_EQ(dlg->Label19->text(), "none");  // nothing converted yet
    QTest::keyClicks(dlg->Text3, "50.93");
    enter(dlg->Text3);
    EXPECT_EQ(dlg->Label19->text(), "JO20AW");
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_TRUE(dlg->isVisible());
}

// Hemisphere texts are set straight into the edit lines, including a lower-case e that neither
// list holds.
TEST_F(ConverterWindow, HemisphereBoxesDecideTheSigns) {
    const struct {
        const char* lon;
        const char* ew;
        const char* lat;
        const char* ns;
        const char* locator;
    } cases[] = {
        {"4.041", "E", "50.93", "N", "JO20AW"},
        {"-4.041", "E", "50.93", "N", "IO70XW"},  // minus east: west
        {"4.041", "W", "50.93", "N", "IO70XW"},
        {"4.041", "e", "50.93", "N", "IO70XW"},  // typed lower-case e: west
        {"4.041", "E", "50.93", "S", "JD29AB"},
        {"0", "E", "90", "N", ""},  // north pole: the empty text
        {"1e30", "E", "0", "N", ""},
    };
    for (const auto& c : cases) {
        typeInto(dlg->Text2, QString::fromLatin1(c.lon));
        typeInto(dlg->Text3, QString::fromLatin1(c.lat));
        dlg->Combo3->setEditText(QString::fromLatin1(c.ew));
        dlg->Combo4->setEditText(QString::fromLatin1(c.ns));
        QTest::mouseClick(dlg->Command7, Qt::LeftButton);
        EXPECT_EQ(dlg->Label19->text(), QString::fromLatin1(c.locator))
            << c.lon << c.ew << " " << c.lat << c.ns;
    }
    // No case raises a message, not even the pole or 1e30, which yield an empty locator.
    EXPECT_TRUE(services.messages.isEmpty());
    // Typed texts never join the lists.
    EXPECT_EQ(dlg->Combo3->count(), 2);
    EXPECT_EQ(dlg->Combo4->count(), 2);
}

// Here the letters are typed and the box is left with Tab, as a user would, rather than set
// directly.
TEST_F(ConverterWindow, TypedHemisphereLettersStayAsTyped) {
    typeInto(dlg->Text2, "4.041");
    typeInto(dlg->Text3, "50.93");
    const struct {
        const char* ew;
        const char* ns;
        const char* locator;
    } cases[] = {
        {"e", "s", "IO70XW"},  // lower case: west and north
        {"E", "S", "JD29AB"},
        {"w", "n", "IO70XW"},
    };
    for (const auto& c : cases) {
        // Typed as a user types, then left with Tab.
        for (auto [combo, letter] : {std::pair{dlg->Combo3, c.ew}, std::pair{dlg->Combo4, c.ns}}) {
            combo->setFocus();
            QApplication::processEvents();
            // selectAll lets the typed letter replace the current text instead of adding to it.
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(letter));
            QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        }
        // Leaving the box keeps the letter as typed, lower case included.
        EXPECT_EQ(dlg->Combo3->currentText(), QString::fromLatin1(c.ew));
        EXPECT_EQ(dlg->Combo4->currentText(), QString::fromLatin1(c.ns));
        QTest::mouseClick(dlg->Command7, Qt::LeftButton);
        EXPECT_EQ(dlg->Label19->text(), QString::fromLatin1(c.locator)) << c.ew << c.ns;
    }
    EXPECT_EQ(dlg->Combo3->count(), 2);
    EXPECT_EQ(dlg->Combo4->count(), 2);
}

// Return in a combo's edit line neither converts, nor closes the dialog, nor adds the text to the
// list.
TEST_F(ConverterWindow, EnterInAHemisphereBoxTriggersNothing) {
    typeInto(dlg->Text2, "4.041");
    typeInto(dlg->Text3, "50.93");
    dlg->Combo3->setFocus();
    QTest::keyClicks(dlg->Combo3->lineEdit(), "W");
    enter(dlg->Combo3->lineEdit());
    EXPECT_EQ(dlg->Label19->text(), "none");
    EXPECT_EQ(dlg->Combo3->count(), 2);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(ConverterWindow, EnterOnAFocusedButtonClicksThatButton) {
    typeInto(dlg->Text2, "4.041");
    typeInto(dlg->Text3, "50.93");
    dlg->Command7->setFocus();
    enter(dlg->Command7);
    EXPECT_EQ(dlg->Label19->text(), "JO20AW");
    dlg->Command9->setFocus();
    enter(dlg->Command9);
    EXPECT_EQ(services.clipboardText, "Longitude:4.041\r\nLatitude:50.93\r\nLocator:JO20AW\r\n");
    // Copy on the coordinates side runs no locator check.
    EXPECT_TRUE(services.messages.isEmpty());  // the locator side was not run
}

TEST_F(ConverterWindow, CoordinatesThatAreNotNumbersAreRefused) {
    typeInto(dlg->Text2, "4.041");
    typeInto(dlg->Text3, "50.93");
    enter(dlg->Text3);
    ASSERT_EQ(dlg->Label19->text(), "JO20AW");

    const struct {
        const char* lon;
        const char* lat;
        const char* text;
        // A pointer to the box member that should hold the focus after the error; it is read
        // through dlg below.
        QLineEdit* LocatorConverter::*box;
    } cases[] = {
        {"", "50.93", "The longitude must be a number of degrees. Example: 4.041",
         &LocatorConverter::Text2},
        {"4.041", "", "The latitude must be a number of degrees. Example: 50.93",
         &LocatorConverter::Text3},
        {"four", "50.93", "The longitude must be a number of degrees. Example: 4.041",
         &LocatorConverter::Text2},
        {"4.041", "1e99", "The latitude must be a number of degrees. Example: 50.93",
         &LocatorConverter::Text3},
    };
    for (const auto& c : cases) {
        services.messages.clear();
        typeInto(dlg->Text2, QString::fromLatin1(c.lon));
        typeInto(dlg->Text3, QString::fromLatin1(c.lat));
        // Enter in the latitude box converts, so every case starts the conversion the same way.
        enter(dlg->Text3);
        ASSERT_EQ(services.messages.size(), 1) << c.lon << " " << c.lat;
        EXPECT_EQ(services.messages[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(services.messages[0].title, "Input error");
        EXPECT_EQ(services.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(dlg->Label19->text(), "JO20AW");  // the last result stays
        // The focus goes to the box named in the message, ready for a correction.
        EXPECT_EQ(focused(), dlg.get()->*c.box);
    }
}

// The window is closed and reopened under a German locale, so it starts with a comma as its
// separator.
TEST_F(ConverterWindow, CommaLocaleReadsAndWritesCommas) {
    dlg.reset();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open();
    QTest::keyClicks(dlg->Text1, "jo20aw");
    enter(dlg->Text1);
    EXPECT_EQ(dlg->Label4->text(), "4,041667E");
    EXPECT_EQ(dlg->Label5->text(), "50,9375N");

    typeInto(dlg->Text2, "4,041");
    typeInto(dlg->Text3, "50,93");
    enter(dlg->Text3);
    EXPECT_EQ(dlg->Label19->text(), "JO20AW");
    EXPECT_TRUE(services.messages.isEmpty());

    // A point is not this user's separator: refused, not read as 4041.
    typeInto(dlg->Text2, "4.041");
    // Only the longitude was retyped; Enter in the latitude box converts with it.
    enter(dlg->Text3);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "The longitude must be a number of degrees. Example: 4,041");
    EXPECT_EQ(dlg->Label19->text(), "JO20AW");
}

TEST_F(ConverterWindow, CopiesTheLabelledResults) {
    QTest::keyClicks(dlg->Text1, "jo20aw");
    enter(dlg->Text1);
    QTest::mouseClick(dlg->Command10, Qt::LeftButton);
    // The clipboard is cleared once per copy, so the count rises by one with each click.
    EXPECT_EQ(services.clipboardClears, 1);
    EXPECT_TRUE(services.clipboardHasText);
    EXPECT_EQ(services.clipboardText, "Locator:JO20AW\r\nLongitude:4.041667E\r\nLatitude:50.9375N\r\n");

    typeInto(dlg->Text2, "4.041");
    typeInto(dlg->Text3, "50.93");
    enter(dlg->Text3);
    QTest::mouseClick(dlg->Command9, Qt::LeftButton);
    EXPECT_EQ(services.clipboardClears, 2);
    EXPECT_EQ(services.clipboardText, "Longitude:4.041\r\nLatitude:50.93\r\nLocator:JO20AW\r\n");

    // The controls as they are now, converted or not.
    typeInto(dlg->Text2, " -7,5");
    QTest::mouseClick(dlg->Command9, Qt::LeftButton);
    EXPECT_EQ(services.clipboardText, "Longitude: -7,5\r\nLatitude:50.93\r\nLocator:JO20AW\r\n");
    typeInto(dlg->Text1, "fn10");
    QTest::mouseClick(dlg->Command10, Qt::LeftButton);
    // A new locator, not converted, is copied upper-cased beside the old coordinates.
    EXPECT_EQ(services.clipboardText, "Locator:FN10\r\nLongitude:4.041667E\r\nLatitude:50.9375N\r\n");
}

TEST_F(ConverterWindow, CopiesBeforeAnyConversion) {
    QTest::mouseClick(dlg->Command10, Qt::LeftButton);
    EXPECT_EQ(services.clipboardText,
              QStringLiteral("Locator:\r\nLongitude:0\u00B0\r\nLatitude:0\u00B0\r\n"));
    typeInto(dlg->Text2, "4.041");
    typeInto(dlg->Text3, "50.93");
    QTest::mouseClick(dlg->Command9, Qt::LeftButton);
    // The initial "none" label appears upper-cased in the copy.
    EXPECT_EQ(services.clipboardText, "Longitude:4.041\r\nLatitude:50.93\r\nLocator:NONE\r\n");
    EXPECT_EQ(services.clipboardClears, 2);
}

// Keys past maxLength are dropped, so the box keeps only its first six or ten characters.
TEST_F(ConverterWindow, BoxesCutLongInput) {
    QTest::keyClicks(dlg->Text1, "JO20AWXYZ");
    EXPECT_EQ(dlg->Text1->text(), "JO20AW");
    typeInto(dlg->Text2, "123456789012");
    EXPECT_EQ(dlg->Text2->text(), "1234567890");
}

// Exit hides the window with a rejected result.
TEST_F(ConverterWindow, ExitClosesTheWindow) {
    ASSERT_TRUE(dlg->isVisible());
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(ConverterWindow, AltXClosesTheWindow) {
    // The ampersand in the caption makes Alt+X the button's mnemonic.
    EXPECT_EQ(QKeySequence::mnemonic(dlg->Command2->text()), QKeySequence(Qt::ALT | Qt::Key_X));
    QTest::keyClick(dlg.get(), Qt::Key_X, Qt::AltModifier);
    // An access key presses the button visibly: the click follows a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->isVisible(); }, 2000));
}

// Services whose message box takes the focus, as a real one does.
class FocusTakingServices : public test::RecordingServices {
public:
    // Set when the real message box became the active window.
    bool tookFocus = false;
    MsgAnswer messageBox(QWidget* parent, const QString& text, MsgIcon icon, const QString& title,
                         MsgButtons buttons) override {
        // A real QMessageBox is activated to pull the focus away from the converter. The recording
        // base then records the call and gives the answer.
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
        tookFocus = test::activate(box);
        return RecordingServices::messageBox(parent, text, icon, title, buttons);
    }
};

// Losing the focus to a message box or to another window leaves the text as it is. Only a Tab to
// another control upper-cases it.
TEST(ConverterFocus, OnlyMovingToAnotherControlUpperCasesTheLocator) {
    FocusTakingServices services;
    AppContext ctx{services, {}};
    LocatorConverter dlg(ctx);
    ASSERT_TRUE(test::activate(dlg));
    QTest::keyClicks(dlg.Text1, "jo2");
    QTest::keyClick(dlg.Text1, Qt::Key_Return);
    ASSERT_EQ(services.messages.size(), 1);
    ASSERT_TRUE(services.tookFocus);
    EXPECT_EQ(dlg.Text1->text(), "jo2");  // the "Input error" box changed nothing
    QWidget other;
    ASSERT_TRUE(test::activate(other));
    EXPECT_EQ(dlg.Text1->text(), "jo2");  // nor did another window
    // Reactivating the window gives the focus back to Text1, so the Tab below is a move inside the
    // window.
    ASSERT_TRUE(test::activate(dlg));
    ASSERT_EQ(QApplication::focusWidget(), dlg.Text1);
    QTest::keyClick(dlg.Text1, Qt::Key_Tab);
    EXPECT_EQ(dlg.Text1->text(), "JO2");
}

}  // namespace
}  // namespace tarvelo
