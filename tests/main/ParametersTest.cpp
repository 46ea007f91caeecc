// The command-line lookup in the main window, with recorded services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "main/Form1.h"
#include "tests/main/Form1Fixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Activate.h"
#include "tests/support/RecordingServices.h"

namespace tarvelo {
namespace {

using test::record;

// Three database records; PA0 makes a partial search for "PA" find two lines.
const std::string kPa = record("PA", "PA", "14", "NETHERLANDS");
const std::string kPa0 = record("PA0", "PA", "14", "NETHERLANDS");
const std::string kDl = record("DL", "DL", "14", "FEDERAL REPUBLIC OF GERMANY");

using test::shown;

// SetUp writes country.txt with DL, PA and PA0 in CR LF.
class CommandLineWindow : public test::Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        writeFile("country.txt", kDl + "\r\n" + kPa + "\r\n" + kPa0 + "\r\n");
    }

    // A window started with this argument text, not yet activated.
    Form1& window(const char* argumentText) {
        // Replaces any earlier window, so each loop pass starts from a new one.
        form = std::make_unique<Form1>(ctx, QString::fromUtf8(argumentText));
        return *form;
    }
    // The first checked method option from Option3 to Option6, or nullptr if none is checked.
    QRadioButton* checkedMethod() const {
        for (QRadioButton* option : {form->Option3, form->Option4, form->Option5, form->Option6})
            if (option->isChecked()) return option;
        return nullptr;
    }
};

TEST_F(CommandLineWindow, VisibleLookupFillsThePrefixBoxAndReplacesTheOutput) {
    // The text before the slash is searched; the switch is kept upper-cased in SwitchText, and x2
    // checks Option4.
    Form1& w = window("PA/x2");
    w.Check3->setChecked(false);  // replaced even when results would be added
    w.setOutputText(QStringLiteral("earlier output\r\n"));
    w.Parameters();
    EXPECT_EQ(checkedMethod(), w.Option4);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("PA"));
    EXPECT_EQ(w.outputText(), shown(kPa) + shown(kPa0));
    EXPECT_EQ(w.SwitchText, QStringLiteral("/X2"));
    EXPECT_EQ(w.SearchText, QStringLiteral("PA"));
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(services.clipboardClears, 0);
}

TEST_F(CommandLineWindow, TheBlankBeforeTheSwitchIsSearchedFor) {
    // The blank before the slash stays in the search text, so "PA " no longer matches "PA0".
    Form1& w = window("PA /x2");
    w.Parameters();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("PA "));
    EXPECT_EQ(w.outputText(), shown(kPa));  // "PA " is not in "PA0"
}

TEST_F(CommandLineWindow, DigitsOneToThreeChooseTheMethodOthersKeepIt) {
    // x1, x2 and x3 check Option3 to Option5; x4, a bare /x and no switch leave Option6, which the
    // loop checks first; expected[option - 3] turns an option number into an index.
    const std::pair<const char*, int> cases[] = {{"PA /x1", 3}, {"PA /x2", 4}, {"PA /x3", 5},
                                                 {"PA /x4", 6}, {"PA /x", 6},  {"PA", 6}};
    for (const auto& [text, option] : cases) {
        Form1& w = window(text);
        w.Option6->setChecked(true);
        w.Parameters();
        QRadioButton* expected[] = {w.Option3, w.Option4, w.Option5, w.Option6};
        EXPECT_EQ(checkedMethod(), expected[option - 3]) << text;
    }
}

TEST_F(CommandLineWindow, AFruitlessLookupWithASwitchShowsNoMessageAndKeepsTheOutput) {
    // With a switch, nothing found gives no message, keeps the output and leaves FoundFlag at 0.
    Form1& w = window("XX /x1");
    w.setOutputText(QStringLiteral("kept\r\n"));
    w.Parameters();
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(w.outputText(), QStringLiteral("kept\r\n"));
    EXPECT_EQ(w.FoundFlag, 0);
}

TEST_F(CommandLineWindow, AFruitlessLookupWithoutASwitchShowsTheSearchMessages) {
    // Without a switch, the same miss shows a single information message titled "Find".
    Form1& w = window("XX");
    w.Parameters();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Find"));
    EXPECT_EQ(services.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(services.messages[0].text.startsWith(QStringLiteral("Nothing Found.\r")));
    EXPECT_EQ(w.SwitchText, QString());
}

TEST_F(CommandLineWindow, AnEarlierSlashWins) {
    // Only the first slash starts the switch, so SwitchText is "/M " and the later "/H1" does not
    // make this a hidden lookup.
    Form1& w = window("VP2/M /H1");
    ASSERT_TRUE(test::showWindow(w));  // the first activation runs the lookup
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.SwitchText, QStringLiteral("/M "));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("VP2"));
    EXPECT_EQ(services.clipboardClears, 0);  // a visible lookup: no clipboard
}

TEST_F(CommandLineWindow, TheLookupIsRepeatedAtEveryActivation) {
    // Each Form_Activate runs the lookup again, overriding whatever search the user made in
    // between.
    Form1& w = window("PA/x2");
    ASSERT_TRUE(test::showWindow(w));  // the first activation
    w.Form_Activate();
    ASSERT_EQ(w.outputText(), shown(kPa) + shown(kPa0));
    // The user searches for something else and picks another method ...
    w.Text1->setText(QStringLiteral("DL"));
    w.Option3->setChecked(true);
    w.Command1_Click();
    ASSERT_EQ(w.outputText(), shown(kDl));
    // ... and on the next return to the window the lookup is back.
    w.Form_Activate();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("PA"));
    EXPECT_EQ(checkedMethod(), w.Option4);
    EXPECT_EQ(w.outputText(), shown(kPa) + shown(kPa0));
}

TEST_F(CommandLineWindow, AnEmptyCommandLineDoesNothing) {
    // Empty argument text leaves the search box and output as they are, with no message.
    Form1& w = window("");
    w.Text1->setText(QStringLiteral("DL"));
    w.setOutputText(QStringLiteral("kept\r\n"));
    w.Parameters();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("DL"));
    EXPECT_EQ(w.outputText(), QStringLiteral("kept\r\n"));
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(w.SwitchText, QString());
}

TEST_F(CommandLineWindow, AHiddenLookupIsNotTheWindowsToAnswer) {
    // The window program answers it before any window exists; a window given
    // one neither searches nor touches the clipboard.
    for (const char* text : {"PA /H1", "PA/H2", "XX /H1"}) {
        Form1& w = window(text);
        w.Text1->setText(QStringLiteral("DL"));
        w.setOutputText(QStringLiteral("kept\r\n"));
        ASSERT_TRUE(test::showWindow(w));  // the first activation
        EXPECT_TRUE(w.isVisible()) << text;
        EXPECT_EQ(w.Text1->text(), QStringLiteral("DL")) << text;
        EXPECT_EQ(w.outputText(), QStringLiteral("kept\r\n")) << text;
        EXPECT_EQ(services.clipboardClears, 0) << text;
        EXPECT_TRUE(services.messages.isEmpty()) << text;
    }
}

}  // namespace
}  // namespace tarvelo
