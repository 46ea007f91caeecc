/*
 * Drives the main window Form1 through its controls and checks its work through recorded services,
 * where message boxes, the clipboard, printing and user settings land instead of on the desktop.
 * The MainWindow fixture writes a four-record country.txt. open() makes and shows the window,
 * whose first activation reads tarvelo.ini and writes the registry values, and find() types into
 * the prefix box and presses Find. The tests cover captions and keys, the search methods and the
 * one-time hint, appending and size limits, copy and print, the settings file's length and bad
 * values, activation and child windows, closing, and the call history file that two windows share.
 */
#include "main/Form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "common/ActivationWatcher.h"
#include "main/CallHistory.h"
#include "tests/main/Form1Fixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Activate.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

using test::iniFile;
using test::record;
using test::RecordedMessage;
using test::shown;

// The box of the chosen field has a yellow base and the other box a white one; the tests read this
// from each box's palette.
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

using test::activate;

// A recorded message box with exactly this text, icon and title.
::testing::AssertionResult isMessage(const RecordedMessage& m, const QString& text, MsgIcon icon,
                                     const QString& title) {
    // All three must match; otherwise the failure prints what was recorded, with the icon as its
    // number.
    if (m.text == text && m.icon == icon && m.title == title) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "message [" << m.text.toStdString() << "] icon " << static_cast<int>(m.icon) << " title ["
           << m.title.toStdString() << "]";
}

// With these records, "P" under Any finds PA and PJ2, "O" under Partial finds only ON, and "E" in
// the country box finds three countries.
const std::string kPa = record("PA", "PA", "14", "NETHERLANDS");
const std::string kPj2 = record("PJ2", "PJ2", "09", "CURACAO");
const std::string kDl = record("DL", "DL", "14", "FEDERAL REPUBLIC OF GERMANY");
const std::string kOn = record("ON", "ON", "14", "BELGIUM");

class MainWindow : public test::Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        // Version 0.0, which DetectWindowsSetsTheEditorKind shows gives editor kind 1, so every
        // window starts alike.
        services.version = {0, 0};
        writeFile("country.txt", kPa + "\r\n" + kPj2 + "\r\n" + kDl + "\r\n" + kOn + "\r\n");
    }
    // Creates and shows the window: its first activation runs the start-up steps.
    Form1& open() {
        form = std::make_unique<Form1>(ctx, QString());
        // EXPECT rather than ASSERT, because a gtest ASSERT can only stand in a function that
        // returns void.
        EXPECT_TRUE(test::showWindow(*form));
        return *form;
    }
    Form1& find(const QString& prefix) {
        // Sets the prefix box and calls the Find handler directly; the country-box tests fill
        // Text2 themselves.
        form->Text1->setText(prefix);
        form->Command1_Click();
        return *form;
    }
    QString messageTexts() const {
        QStringList texts;
        // One title and text per message, one message per line, for failure output.
        for (const RecordedMessage& m : services.messages) texts << m.title + "|" + m.text;
        return texts.join('\n');
    }
};

// ---------------------------------------------------------------------------
// Controls

struct ControlCase {
    const char* name;
    const char* caption;
    const char* toolTip;
};

TEST_F(MainWindow, ControlsHaveTheirCaptionsAndTooltips) {
    open();
    // A null caption or tool tip is not checked, while an empty one must really be empty.
    const ControlCase cases[] = {
        {"Frame1", "Find", ""},
        {"Frame4", "Find", ""},
        {"Frame3", "Search Method", ""},
        {"Frame2", "Output", ""},
        {"Frame5", "Tools", ""},
        {"Option1", "P&REFIX", ""},
        {"Option2", "COUN&TRY", ""},
        {"Command1", "&Find", "Starts searching the entire DXCC database"},
        {"Option3", "&Exact", "Search database for a exact match"},
        {"Option4", "Part&ial", "Search a partial match anywhere in a prefix/country "},
        {"Option5", "An&y", "Search for any type of match"},
        {"Option6", "Co&mpare", "Compares the first letters of a prefix or country"},
        {"Option7", "C&all", "Find the country of a full call sign"},
        {"Label1", "PREFIX", ""},
        {"Label2", "DXCC", ""},
        {"Label4", "CQ", ""},
        {"Label3", "COUNTRY", ""},
        {"Label5", "", ""},
        {"Check2", "F&ont", "Switch between default user font or Terminal font (win 3.1)"},
        {"Check3", "Clear Next O&utput", "Clears the next output"},
        {"Command4", "&Copy", "Copy Output to Clipboard"},
        {"Command5", "&Print", "Print Output to Printer"},
        {"Command2", "", "Displays the manual"},
        {"Command9", "&Note-It", "Your Tarvelo NoteBook"},
        {"Command6", "Add To &Database...", "Add a prefix to the database"},
        {"Command10", "Locator Con&verter", "Locator converter"},
        {"Command7", "&Locator...", "Maidenhead locator"},
        {"Command8", "A&bout", nullptr},
        {"Picture3", nullptr, "Tarvelo"},
    };
    for (const ControlCase& c : cases) {
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        QString caption;
        // The caption is the group box title, the button text or the label text; other widgets
        // keep it empty.
        if (auto* box = qobject_cast<QGroupBox*>(widget)) caption = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
        if (c.caption) {
            EXPECT_EQ(caption, QString::fromLatin1(c.caption)) << c.name;
        }
        if (c.toolTip) {
            EXPECT_EQ(widget->toolTip(), QString::fromLatin1(c.toolTip)) << c.name;
        }
    }
    // Each mnemonic letter is used once, so Alt and the letter always reach its control.
    QSet<QChar> letters;
    // Looks at every button, radio and check boxes included, since they all share the window's Alt
    // letters.
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const qsizetype mark = button->text().indexOf(QLatin1Char('&'));
        if (mark < 0) continue;
        // The letter after the first ampersand, upper-cased: "Part&ial" gives I.
        const QChar letter = button->text().at(mark + 1).toUpper();
        EXPECT_FALSE(letters.contains(letter)) << button->objectName().toStdString();
        letters.insert(letter);
    }
    // The picture-only controls must have their images loaded.
    EXPECT_FALSE(form->Command2->icon().isNull());
    EXPECT_FALSE(form->Picture3->pixmap().isNull());
    EXPECT_FALSE(form->Image1->pixmap().isNull());
    EXPECT_FALSE(form->Image2->pixmap().isNull());
    // The public pointers are the same objects the window holds as named children.
    EXPECT_EQ(form->Text1, form->findChild<QLineEdit*>(QStringLiteral("Text1")));
    EXPECT_EQ(form->Text3, form->findChild<QPlainTextEdit*>(QStringLiteral("Text3")));
}

TEST_F(MainWindow, AcceleratorsAndLimits) {
    open();
    // QKeySequence::mnemonic reads the key from the caption, so these follow the captions checked
    // above.
    EXPECT_EQ(QKeySequence::mnemonic(form->Command1->text()), QKeySequence(Qt::ALT | Qt::Key_F));
    EXPECT_EQ(QKeySequence::mnemonic(form->Command4->text()), QKeySequence(Qt::ALT | Qt::Key_C));
    EXPECT_EQ(QKeySequence::mnemonic(form->Command5->text()), QKeySequence(Qt::ALT | Qt::Key_P));
    EXPECT_EQ(QKeySequence::mnemonic(form->Command7->text()), QKeySequence(Qt::ALT | Qt::Key_L));
    // The prefix box takes ten characters and the country box forty; the Call method widens the
    // prefix box, as CallMethod shows.
    EXPECT_EQ(form->Text1->maxLength(), 10);
    EXPECT_EQ(form->Text2->maxLength(), 40);
    EXPECT_TRUE(form->Text3->isReadOnly());
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Tarvelo 3.1.1")));
}

TEST_F(MainWindow, InitialStateWithoutSettingsFile) {
    open();
    EXPECT_EQ(form->focusWidget(), form->Text1);
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_FALSE(form->Option2->isChecked());
    EXPECT_TRUE(form->Option3->isChecked());
    EXPECT_TRUE(form->Check2->isChecked());
    EXPECT_TRUE(form->Check3->isChecked());
    EXPECT_EQ(form->Label5->text(), QString());
    EXPECT_EQ(form->Text1->palette().color(QPalette::Base), kYellow);
    EXPECT_EQ(form->Text2->palette().color(QPalette::Base), kWhite);
    const QFont font = form->Text3->font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    // 9.75 points is the start-up font; the font switch uses the fall-back size 10 kept in
    // UserFontSize.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(form->SearchText, QString());
    EXPECT_EQ(form->FoundFlag, 0);
    EXPECT_EQ(form->HintShown, 0);
    // The settings file is missing: the fall-back font values.
    EXPECT_EQ(ctx.values.UserFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(form->UserFontSize, 10);
    EXPECT_NE(form->UserFontBold, 0);
}

// The program's windows of one class that are open now.
QList<QWidget*> openWindowsOf(const char* className) {
    // Only visible top-level widgets count, matched by their full class name such as
    // "tarvelo::Form4".
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            QString::fromLatin1(w->metaObject()->className()) == QLatin1String(className))
            found << w;
    return found;
}

struct ModalToolCase {
    const char* button;
    const char* windowClass;
};

TEST_F(MainWindow, ModalToolButtonsOpenTheirWindowAndGiveTheFocusBack) {
    open();
    const ModalToolCase cases[] = {
        {"Command2", "tarvelo::Help"},
        {"Command6", "tarvelo::Form2"},
        {"Command10", "tarvelo::LocatorConverter"},
        {"Command8", "tarvelo::frmAbout"},
        {"Picture3", "tarvelo::frmAbout"},  // double-click on the logo
    };
    // Runs with each field chosen, so the focus given back is checked for both boxes.
    for (bool country : {false, true}) {
        (country ? form->Option2 : form->Option1)->click();
        for (const ModalToolCase& c : cases) {
            struct Seen {
                QString windowClass;
                bool modal = false;
            };
            // Shared, so the timer's lambda and the test read the same record.
            auto seen = std::make_shared<Seen>();
            // The click does not return while the modal window is open, so a timer set before it
            // inspects and closes that window from inside its event loop; the 50 ms let the window
            // show first.
            QTimer::singleShot(50, form.get(), [seen] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    seen->windowClass = QString::fromLatin1(w->metaObject()->className());
                    seen->modal = w->isModal();
                    w->close();
                }
            });
            // The logo opens the about window on a double-click, so its handler is called
            // directly.
            if (QLatin1String(c.button) == QLatin1String("Picture3")) form->Picture3_DblClick();
            else form->findChild<QPushButton*>(QLatin1String(c.button))->click();
            EXPECT_EQ(seen->windowClass, QLatin1String(c.windowClass)) << c.button;
            EXPECT_TRUE(seen->modal) << c.button;
            EXPECT_EQ(form->focusWidget(), country ? form->Text2 : form->Text1) << c.button;
            // Runs pending deferred deletions so the closed window is gone before the next case.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(MainWindow, NotesAndMapOpenBesideOnceAndComeForwardAgain) {
    open();
    const std::pair<QPushButton*, const char*> cases[] = {
        {form->Command9, "tarvelo::NoteIt"},
        {form->Command7, "tarvelo::Form4"},
    };
    for (const auto& [button, windowClass] : cases) {
        button->click();
        // The first click opens exactly one window beside the main one, not modal, so the main
        // window stays usable.
        const QList<QWidget*> first = openWindowsOf(windowClass);
        ASSERT_EQ(first.size(), 1) << windowClass;
        EXPECT_FALSE(first.front()->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // A second click brings the same window forward instead of opening another.
        button->click();
        EXPECT_EQ(openWindowsOf(windowClass), first) << windowClass;
        first.front()->close();
        // After the close and the deferred deletion no window of the class is left, so a later
        // click would open it afresh.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(openWindowsOf(windowClass).isEmpty()) << windowClass;
    }
}

// ---------------------------------------------------------------------------
// Find command

TEST_F(MainWindow, FindShowsTheMatchesInUpperCaseAndSelectsTheBox) {
    open();
    find(QStringLiteral("pa"));
    // The box and SearchText are upper-cased, and FoundFlag 1 records the find.
    EXPECT_EQ(form->Text1->text(), QStringLiteral("PA"));
    EXPECT_EQ(form->SearchText, QStringLiteral("PA"));
    EXPECT_EQ(form->FoundFlag, 1);
    EXPECT_EQ(form->outputText(), shown(kPa));
    EXPECT_EQ(form->ResultText, shown(kPa));
    // The count label starts with a blank: " 1 Found".
    EXPECT_EQ(form->Label5->text(), QStringLiteral(" 1 Found"));
    EXPECT_EQ(form->focusWidget(), form->Text1);
    // The box text is selected, so the next typing replaces it.
    EXPECT_EQ(form->Text1->selectedText(), QStringLiteral("PA"));
    EXPECT_TRUE(services.messages.isEmpty()) << messageTexts().toStdString();
    // The wait cursor set for the search is taken down again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindow, LabelCountsEveryMatch) {
    open();
    form->Option4->setChecked(true);
    find(QStringLiteral("O"));  // only ON has an O in its prefix
    EXPECT_EQ(form->Label5->text(), QStringLiteral(" 1 Found"));
    // Choosing the country field makes Text2 the searched box and the focus target.
    form->Option2->setChecked(true);
    form->Text2->setText(QStringLiteral("e"));
    form->Command1_Click();
    EXPECT_EQ(form->Text2->text(), QStringLiteral("E"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral(" 3 Found"));  // NETHERLANDS, GERMANY, BELGIUM
    EXPECT_EQ(form->outputText(), shown(kPa) + shown(kDl) + shown(kOn));
    EXPECT_EQ(form->focusWidget(), form->Text2);
    EXPECT_EQ(form->Text2->selectedText(), QStringLiteral("E"));
}

TEST_F(MainWindow, AnEmptyBoxAsksForText) {
    open();
    // First with the prefix field, then with the country field; each box has its own request.
    form->Command1_Click();
    form->Option2->setChecked(true);
    form->Command1_Click();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_TRUE(isMessage(services.messages[0],
                          QStringLiteral("Please enter a prefix of at least 1 character."),
                          MsgIcon::Exclamation, QStringLiteral("Type prefix")));
    EXPECT_TRUE(isMessage(services.messages[1],
                          QStringLiteral("Please enter a country name of at least 1 character."),
                          MsgIcon::Exclamation, QStringLiteral("Type Country")));
    EXPECT_EQ(form->focusWidget(), form->Text2);
    // Nothing was searched, so the label stays empty.
    EXPECT_EQ(form->Label5->text(), QString());
}

TEST_F(MainWindow, BlanksTypedByTheUserArePartOfTheSearch) {
    open();
    form->Option6->setChecked(true);
    // Compare with " PA" finds nothing, since no record's prefix starts with a blank.
    find(QStringLiteral(" PA"));
    EXPECT_EQ(form->SearchText, QStringLiteral(" PA"));
    EXPECT_EQ(form->FoundFlag, 0);
}

// The \r inside the text is the hint's line break.
const QString kHint = QStringLiteral(
    "Nothing Found.\rTry again with the 'Compare', 'Partial' or 'All Match' search method...");

TEST_F(MainWindow, TheHintComesOnceThenNothingFound) {
    open();
    // The first Exact miss gives the hint as information and the second gives the plain warning;
    // HintShown ends at 2.
    find(QStringLiteral("XX"));
    find(QStringLiteral("XX"));
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_TRUE(isMessage(services.messages[0], kHint, MsgIcon::Information, QStringLiteral("Find")));
    EXPECT_TRUE(isMessage(services.messages[1], QStringLiteral("Nothing Found"), MsgIcon::Exclamation,
                          QStringLiteral("Find")));
    EXPECT_EQ(form->HintShown, 2);
}

TEST_F(MainWindow, AFruitlessPartialSearchLeavesTheHintForLater) {
    open();
    form->Option4->setChecked(true);
    // A Partial miss gives the plain "Nothing Found" and leaves HintShown at 0, so the next Exact
    // miss still gets the hint.
    find(QStringLiteral("XX"));
    EXPECT_EQ(form->HintShown, 0);
    form->Option3->setChecked(true);
    find(QStringLiteral("XX"));
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("Nothing Found"));
    EXPECT_EQ(services.messages[1].text, kHint);
}

TEST_F(MainWindow, WithASwitchNothingFoundIsSilentButTheHintIsUsedUp) {
    open();
    // With a switch set, as in the hidden lookup, SearchDatabase is called directly with the text
    // XX.
    form->SwitchText = QStringLiteral("/X1");
    form->SearchText = QStringLiteral("XX");
    form->SearchDatabase();
    // The Exact miss uses up the hint, although no box appears.
    EXPECT_EQ(form->HintShown, 2);
    form->Option4->setChecked(true);
    form->SearchDatabase();
    EXPECT_TRUE(services.messages.isEmpty()) << messageTexts().toStdString();
    EXPECT_EQ(form->FoundFlag, 0);
}

TEST_F(MainWindow, AFruitlessSearchLeavesOutputAndCountAlone) {
    open();
    find(QStringLiteral("PA"));
    ASSERT_TRUE(form->Check3->isChecked());
    // Clear Next Output is on, yet the miss clears neither the output nor the label; only
    // FoundFlag and ResultText are reset.
    find(QStringLiteral("XX"));
    EXPECT_EQ(form->outputText(), shown(kPa));
    EXPECT_EQ(form->Label5->text(), QStringLiteral(" 1 Found"));
    EXPECT_EQ(form->FoundFlag, 0);
    EXPECT_EQ(form->ResultText, QString());
}

TEST_F(MainWindow, ClearNextOutputChoosesReplaceOrAppend) {
    open();
    // With Clear Next Output off, each result is added under the last; once it is turned on, the
    // next result replaces them.
    form->Check3->setChecked(false);
    find(QStringLiteral("PA"));
    find(QStringLiteral("DL"));
    EXPECT_EQ(form->outputText(), shown(kPa) + shown(kDl));
    form->Check3->setChecked(true);
    find(QStringLiteral("ON"));
    EXPECT_EQ(form->outputText(), shown(kOn));
}

TEST_F(MainWindow, LongResultsAreCutAfterTheirMessage) {
    std::string bytes;
    // 600 records with a 60-letter country give a result longer than the 32000-character cut, so
    // the warning comes and the text is cut.
    const std::string line = record("PA", "PA", "14", std::string(60, 'N'));
    for (int i = 0; i < 600; ++i) bytes += line + "\r\n";
    writeFile("country.txt", bytes);
    open();
    find(QStringLiteral("PA"));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(isMessage(services.messages[0],
                          QStringLiteral("Sorry, a bit to many items found to display them all. "
                                         "Narrow down your search."),
                          MsgIcon::Exclamation, QStringLiteral("To many items found")));
    EXPECT_EQ(form->ResultText.size(), 32000);
    EXPECT_EQ(form->outputText().size(), 32000);
    EXPECT_TRUE(form->outputText().startsWith(shown(line) + shown(line)));
    // The label still counts every match, not only those shown.
    EXPECT_EQ(form->Label5->text(), QStringLiteral(" 600 Found"));
}

TEST_F(MainWindow, MissingDatabaseIsReportedWithCode53) {
    open();
    find(QStringLiteral("PA"));
    // The database goes only after a successful find, so the test sees that the error leaves the
    // old output in place.
    QFile::remove(path(QStringLiteral("country.txt")));
    find(QStringLiteral("DL"));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(isMessage(services.messages[0], QStringLiteral("Error when opening database file."),
                          MsgIcon::Exclamation, QStringLiteral("Error nr: 53")));
    EXPECT_EQ(form->outputText(), shown(kPa));
    EXPECT_EQ(form->FoundFlag, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindow, AnOverfullOutputWindowRefusesMoreAndKeepsItsText) {
    open();
    form->Check3->setChecked(false);
    const QString line = QString(69, QLatin1Char('x')) + QLatin1Char('\n');
    QString full;
    while (full.size() + line.size() < Form1::kOutputCapacity) full += line;
    // Lines are added while one more still fits under kOutputCapacity, then letters pad the text
    // to exactly 10 characters short of it, less than the PA line needs.
    full += QString(Form1::kOutputCapacity - 10 - full.size(), QLatin1Char('x'));
    form->setOutputText(full);
    find(QStringLiteral("pa"));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(isMessage(
        services.messages[0],
        QStringLiteral("To many items displayed in the Output-window. Click on 'Clear Next Output'..."),
        MsgIcon::Exclamation, QStringLiteral("To many items found in total  7")));
    // The refused result leaves the text already shown untouched.
    EXPECT_EQ(form->Text3->toPlainText(), full);
    // The command still goes on to select the search box.
    EXPECT_EQ(form->Text1->selectedText(), QStringLiteral("PA"));
    // Replacing is always possible.
    form->Check3->setChecked(true);
    find(QStringLiteral("PA"));
    EXPECT_EQ(form->outputText(), shown(kPa));
}

TEST_F(MainWindow, EnterInTheBoxesAndMethodOptionsRunsTheFind) {
    open();
    form->Text1->setText(QStringLiteral("pa"));
    QTest::keyClick(form->Text1, Qt::Key_Return);
    EXPECT_EQ(form->outputText(), shown(kPa));
    for (QRadioButton* option : {form->Option3, form->Option4, form->Option5, form->Option6}) {
        // The output is emptied first, so text after the key press proves that this option's Enter
        // ran a find.
        form->setOutputText(QString());
        option->setChecked(true);
        // The options take the keypad Enter here, and the boxes take Return.
        QTest::keyClick(option, Qt::Key_Enter);
        EXPECT_EQ(form->outputText(), shown(kPa)) << option->objectName().toStdString();
    }
    form->Option2->setChecked(true);
    form->Text2->setText(QStringLiteral("belg"));
    QTest::keyClick(form->Text2, Qt::Key_Return);
    EXPECT_EQ(form->outputText(), shown(kOn));
    // Other keys type as usual.
    QTest::keyClick(form->Text2, Qt::Key_X);
    // The find left BELG selected, so the typed x replaces it; the box does not upper-case typing.
    EXPECT_EQ(form->Text2->text(), QStringLiteral("x"));
}

TEST_F(MainWindow, ClickingABoxSelectsItsFieldAndHighlightsIt) {
    open();
    // A mouse click in a box chooses its field option and moves the yellow and the focus there.
    QTest::mouseClick(form->Text2, Qt::LeftButton);
    EXPECT_TRUE(form->Option2->isChecked());
    EXPECT_EQ(form->Text2->palette().color(QPalette::Base), kYellow);
    EXPECT_EQ(form->Text1->palette().color(QPalette::Base), kWhite);
    EXPECT_EQ(form->focusWidget(), form->Text2);
    QTest::mouseClick(form->Text1, Qt::LeftButton);
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_EQ(form->Text1->palette().color(QPalette::Base), kYellow);
    EXPECT_EQ(form->Text2->palette().color(QPalette::Base), kWhite);
    EXPECT_EQ(form->focusWidget(), form->Text1);
}

TEST_F(MainWindow, FieldOptionsMoveTheHighlightAndTheFocus) {
    open();
    // Clicking an option does the same as clicking its box.
    form->Option2->click();
    EXPECT_TRUE(form->Option2->isChecked());
    EXPECT_EQ(form->Text2->palette().color(QPalette::Base), kYellow);
    EXPECT_EQ(form->Text1->palette().color(QPalette::Base), kWhite);
    EXPECT_EQ(form->focusWidget(), form->Text2);
    form->Option1->click();
    EXPECT_EQ(form->Text1->palette().color(QPalette::Base), kYellow);
    EXPECT_EQ(form->focusWidget(), form->Text1);
}

// ---------------------------------------------------------------------------
// Output window commands

TEST_F(MainWindow, CopyTakesTheSelectionOrTheWholeText) {
    open();
    // Even with an empty output the clipboard is cleared once and set to an empty text.
    form->Command4_Click();
    EXPECT_EQ(services.clipboardClears, 1);
    EXPECT_EQ(services.clipboardText, QString());

    form->Option5->setChecked(true);
    find(QStringLiteral("P"));  // PA and PJ2
    form->Command4_Click();
    EXPECT_EQ(services.clipboardText, shown(kPa) + shown(kPj2));

    // Selects the second line from its start to its end, without the line end, so the copy lacks
    // the CR LF.
    QTextCursor cursor(form->Text3->document());
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    form->Text3->setTextCursor(cursor);
    form->Command4_Click();
    EXPECT_EQ(services.clipboardText, shown(kPj2).chopped(2));
    // One clear per copy: three copies so far.
    EXPECT_EQ(services.clipboardClears, 3);

    // A selection over a line end keeps it as CR LF.
    cursor = QTextCursor(form->Text3->document());
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    form->Text3->setTextCursor(cursor);
    form->Command4_Click();
    EXPECT_EQ(services.clipboardText, shown(kPa) + shown(kPj2).chopped(2));
}

// 14 characters, 31 blanks and 26 characters make the 71-character header, which the rule below
// matches in width.
const QString kHeader = QStringLiteral("PREFIX COUNTRY") + QString(31, QLatin1Char(' ')) +
                        QStringLiteral("CONTINENT CQ-ZONE ITU-ZONE");

TEST_F(MainWindow, PrintAsksThenPrintsHeaderRuleAndText) {
    open();
    form->Option5->setChecked(true);
    find(QStringLiteral("P"));
    // The first question is answered No, so nothing prints, and the second is answered Yes.
    services.answers = {MsgAnswer::No, MsgAnswer::Yes};
    form->Command5_Click();
    EXPECT_TRUE(services.printed.isEmpty());
    form->Command5_Click();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_TRUE(isMessage(services.messages[0],
                          QStringLiteral("Do you want to print the found records?"), MsgIcon::Question,
                          QStringLiteral("Print")));
    EXPECT_EQ(services.messages[0].buttons, MsgButtons::YesNo);
    ASSERT_EQ(services.printed.size(), 1);
    ASSERT_EQ(kHeader.size(), 71);
    // Each output line is printed without its CR LF, after the header and the rule.
    EXPECT_EQ(services.printed[0], (QStringList{kHeader, QString(71, QLatin1Char('-')),
                                                shown(kPa).chopped(2), shown(kPj2).chopped(2)}));
}

TEST_F(MainWindow, PrintOfAnEmptyOutputStillHasHeaderAndRule) {
    open();
    form->Command5_Click();
    ASSERT_EQ(services.printed.size(), 1);
    // Even with nothing found, the print carries the header and the rule.
    EXPECT_EQ(services.printed[0], (QStringList{kHeader, QString(71, QLatin1Char('-'))}));
}

TEST_F(MainWindow, PrintFailureIsReported) {
    open();
    // The print service reports 482, and the error title carries that number; the first message is
    // the question.
    services.printResult = 482;
    form->Command5_Click();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_TRUE(isMessage(services.messages[1], QStringLiteral("Could not print!"), MsgIcon::Exclamation,
                          QStringLiteral("error nr: 482")));
}

TEST_F(MainWindow, FontSwitchUsesTheFallBackValuesWithoutSettings) {
    open();
    find(QStringLiteral("PA"));
    // The colours are kept so the test can show that the font switch leaves them alone.
    const QPalette colours = form->Text3->palette();
    // Unchecked, the output takes the fall-back font, Courier New 10 without bold; checked again,
    // bold comes back.
    form->Check2->click();
    ASSERT_FALSE(form->Check2->isChecked());
    QFont font = form->Text3->font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_FALSE(font.bold());
    form->Check2->click();
    font = form->Text3->font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(form->outputText(), shown(kPa));
    EXPECT_EQ(form->Text3->palette().color(QPalette::Text), colours.color(QPalette::Text));
    EXPECT_EQ(form->Text3->palette().color(QPalette::Base), colours.color(QPalette::Base));
}

bool columnsLineUp(const QFont& font) {
    const QFontMetricsF metrics(font);
    // Equal advances for a narrow letter, a wide letter and a blank mean the columns line up.
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('M')) &&
           metrics.horizontalAdvance(QLatin1Char(' ')) == metrics.horizontalAdvance(QLatin1Char('M'));
}

TEST_F(MainWindow, OutputFontIsFixedPitchEvenWhenTheNamedFontIsMissing) {
    // The fifth value is the font name and the sixth the size; the second argument is the file's
    // line count.
    writeFile("tarvelo.ini",
              iniFile({"1", "1", "0", "15", "No Such Font Anywhere", "11", "0", "1"}, 19));
    form = std::make_unique<Form1>(ctx, QString());
    // Before the window shows, the settings are not yet read, so this is the start-up font.
    EXPECT_TRUE(columnsLineUp(form->Text3->font()));  // Courier New, or what stands in for it
    ASSERT_TRUE(test::showWindow(*form));
    // After start-up the family name stays the one asked for, although no such font exists, and
    // the font in its place still has a fixed pitch.
    EXPECT_EQ(form->Text3->font().family(), QStringLiteral("No Such Font Anywhere"));
    EXPECT_TRUE(columnsLineUp(form->Text3->font()));
}

TEST_F(MainWindow, HeadingsStandOverTheirOutputColumns) {
    open();
    QApplication::processEvents();
    // The width of one character of the output font.
    const double advance = QFontMetricsF(form->Text3->font()).horizontalAdvance(QLatin1Char('M'));
    const int x1 = form->Label1->x();
    // Each heading stands over its column: DXCC 18 characters from PREFIX, CQ 25 and COUNTRY 29,
    // so with an 8-pixel character COUNTRY sits 232 pixels to the right.
    EXPECT_NEAR(form->Label2->x() - x1, 18 * advance, 1.0);
    EXPECT_NEAR(form->Label4->x() - x1, 25 * advance, 1.0);
    EXPECT_NEAR(form->Label3->x() - x1, 29 * advance, 1.0);
    // The first heading starts where the text does.
    const QPoint textStart = form->Text3->viewport()->mapTo(form.get(), QPoint(0, 0));
    EXPECT_NEAR(form->Label1->mapTo(form.get(), QPoint(0, 0)).x(),
                textStart.x() + form->Text3->document()->documentMargin(), 1.0);
    // They follow a change of font.
    form->Check2->click();
    // The spacing is measured again with the font that the switch put on the output.
    const double regular = QFontMetricsF(form->Text3->font()).horizontalAdvance(QLatin1Char('M'));
    EXPECT_NEAR(form->Label3->x() - form->Label1->x(), 29 * regular, 1.0);
}

// ---------------------------------------------------------------------------
// Settings file

TEST_F(MainWindow, AFullSettingsFileIsApplied) {
    // A 23-line file: method 2, Clear Next Output off, two palette numbers, DejaVu Sans Mono 12
    // without bold, the font switch on, the editor gedit and field 1.
    writeFile("tarvelo.ini",
              iniFile({"2", "0", "1", "14", "DejaVu Sans Mono", "12", "0", "1", "gedit", "1"}, 23));
    open();
    EXPECT_TRUE(form->Option4->isChecked());
    EXPECT_FALSE(form->Check3->isChecked());
    EXPECT_EQ(form->Text3->palette().color(QPalette::Text), QColor(0, 0, 128));
    EXPECT_EQ(form->Text3->palette().color(QPalette::Base), QColor(255, 255, 0));
    const QFont font = form->Text3->font();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(form->Check2->isChecked());
    EXPECT_EQ(ctx.values.UserFontName, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(ctx.values.EditorName, QStringLiteral("gedit"));
    // The last value chose the country field, so its box is yellow and has the focus.
    EXPECT_TRUE(form->Option2->isChecked());
    EXPECT_EQ(form->Text2->palette().color(QPalette::Base), kYellow);
    EXPECT_EQ(form->Text1->palette().color(QPalette::Base), kWhite);
    EXPECT_EQ(form->focusWidget(), form->Text2);
}

TEST_F(MainWindow, NineteenLinesLeaveEditorAndFieldAlone) {
    // Set first, so the test shows whether the file replaces it.
    ctx.values.EditorName = QStringLiteral("kept");
    // Nineteen lines stop before the editor and field values; method 3 chooses Any.
    writeFile("tarvelo.ini", iniFile({"3", "1", "0", "15", "Courier New", "10", "1", "1"}, 19));
    open();
    EXPECT_TRUE(form->Option5->isChecked());
    EXPECT_EQ(ctx.values.EditorName, QStringLiteral("kept"));
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_EQ(form->Text1->palette().color(QPalette::Base), kYellow);
}

TEST_F(MainWindow, TwentyOneLinesApplyNothingAndFallBack) {
    // With twenty-one lines none of the values is applied, so the window keeps its defaults.
    writeFile("tarvelo.ini",
              iniFile({"4", "0", "1", "14", "DejaVu Sans Mono", "12", "0", "0", "gedit"}, 21));
    open();
    EXPECT_TRUE(form->Option3->isChecked());
    EXPECT_TRUE(form->Check3->isChecked());
    EXPECT_TRUE(form->Check2->isChecked());
    EXPECT_NE(form->Text3->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_DOUBLE_EQ(form->Text3->font().pointSizeF(), 9.75);
    EXPECT_EQ(ctx.values.UserFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(form->UserFontSize, 10);
    EXPECT_NE(form->UserFontBold, 0);
    EXPECT_EQ(ctx.values.EditorName, QStringLiteral("gedit"));  // line 21 was read
    // The font switch now works with the fall-back values.
    form->Check2->click();
    form->Check2->click();
    EXPECT_EQ(form->Text3->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(form->Text3->font().pointSize(), 10);
    EXPECT_TRUE(form->Text3->font().bold());
}

TEST_F(MainWindow, EqualColoursChangeNothing) {
    // The text and background palette numbers are the same, so both colours are left as they were.
    writeFile("tarvelo.ini", iniFile({"1", "1", "15", "15", "Courier New", "10", "1", "1"}, 19));
    // Made before showing, so the palette as it was before the start-up steps can be kept.
    form = std::make_unique<Form1>(ctx, QString());
    const QPalette before = form->Text3->palette();
    ASSERT_TRUE(test::showWindow(*form));
    EXPECT_EQ(form->Text3->palette().color(QPalette::Text), before.color(QPalette::Text));
    EXPECT_EQ(form->Text3->palette().color(QPalette::Base), before.color(QPalette::Base));
    EXPECT_EQ(form->Text3->font().pointSize(), 10);  // and the rest was applied
}

TEST_F(MainWindow, EmptyFontNameAndSizeZeroTakeTheDefaults) {
    // An empty name and a zero size are replaced by Courier New and 10.
    writeFile("tarvelo.ini", iniFile({"1", "1", "0", "15", "", "0", "1", "1"}, 19));
    open();
    EXPECT_EQ(ctx.values.UserFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(form->UserFontSize, 10);
    EXPECT_EQ(form->Text3->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(form->Text3->font().pointSize(), 10);
}

TEST_F(MainWindow, MethodNumbersOutsideOneToFiveKeepTheSelection) {
    for (const char* method : {"0", "6", "-1"}) {
        writeFile("tarvelo.ini", iniFile({method, "1", "0", "15", "Courier New", "10", "1", "1"}, 19));
        form = std::make_unique<Form1>(ctx, QString());
        // Chosen before the window shows, so the test sees that a method number outside one to
        // five leaves the choice as it is when the file is read.
        form->Option6->setChecked(true);
        ASSERT_TRUE(test::showWindow(*form));
        EXPECT_TRUE(form->Option6->isChecked()) << method;
    }
}

// ---------------------------------------------------------------------------
// Call method

class CallMethod : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // The shipped country file for call lookups, and settings whose first value, 5, selects
        // Call.
        QFile::copy(QStringLiteral(TARVELO_SHIPPED_CTY), path(QStringLiteral("cty.dat")));
        writeFile("tarvelo.ini", iniFile({"5", "0", "0", "15", "Courier New", "10", "1", "1"}, 19));
    }
};

TEST_F(CallMethod, ACallGivesTheRecordLineAndTheInformationLine) {
    writeFile("locator.ini", "JO22\r\n\r\n 0 \r\n\r\n");
    open();
    ASSERT_TRUE(form->Option7->isChecked());  // number 5 of tarvelo.ini
    // Under Call the prefix box takes 20 characters, room for a full call with its additions.
    EXPECT_EQ(form->Text1->maxLength(), 20);
    find(QStringLiteral("vp2e/k1abc/p"));
    // Split on CR LF, two ended lines give three parts, the last of them empty.
    const QStringList lines = form->outputText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << form->outputText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("VP2E              VP2E   08  ANGUILLA "));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("NA  CQ 08  ITU 11  18.23N 63.00W  local time ")))
        << lines[1].toStdString();
    // The short and long path headings appear because locator.ini gives a home.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("  SP ")) &&
                lines[1].contains(QStringLiteral("  LP ")));
    EXPECT_EQ(form->Label5->text(), QStringLiteral(" 1 Found"));

    // The field choice does not count, and results add up as for other methods.
    form->Option2->setChecked(true);
    form->Text2->setText(QStringLiteral("KH6/K1ABC"));
    form->Command1_Click();
    EXPECT_TRUE(form->outputText().contains(
        QStringLiteral("\r\nKH6               KH6    31  HAWAII \r\nOC  CQ 31")));
    EXPECT_TRUE(services.messages.isEmpty()) << messageTexts().toStdString();

    // Other methods give back the ten-character prefix box.
    form->Option3->setChecked(true);
    // Leaving Call gives the box back its ten characters.
    EXPECT_EQ(form->Text1->maxLength(), 10);
}

TEST_F(CallMethod, NothingFoundAndAMissingCountryFileAreReported) {
    open();
    // The plain warning comes at once: under Call no hint comes before it.
    find(QStringLiteral("DL1ABC/MM"));
    EXPECT_EQ(form->FoundFlag, 0);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("Nothing Found"));

    QFile::remove(path(QStringLiteral("cty.dat")));
    // Without cty.dat the call lookup fails, with code 53 in the title and the file's reason in
    // the text.
    find(QStringLiteral("DL1ABC"));
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].title, QStringLiteral("Error nr: 53"));
    EXPECT_TRUE(
        services.messages[1].text.contains(QStringLiteral("cty.dat: the country file is missing")))
        << services.messages[1].text.toStdString();
}

TEST_F(MainWindow, APaletteNumberOutOfRangeStopsTheApplication) {
    // The fourth value, 20, is a palette number out of range, and reading stops there.
    writeFile("tarvelo.ini",
              iniFile({"2", "0", "3", "20", "DejaVu Sans Mono", "12", "0", "0", "", "1"}, 23));
    // Made before showing, to keep the base colour that the failed step must leave alone.
    form = std::make_unique<Form1>(ctx, QString());
    const QColor base = form->Text3->palette().color(QPalette::Base);
    ASSERT_TRUE(test::showWindow(*form));
    // Applied before the failure:
    EXPECT_TRUE(form->Option4->isChecked());
    EXPECT_FALSE(form->Check3->isChecked());
    // The text colour came before the failing number and stays applied.
    EXPECT_EQ(form->Text3->palette().color(QPalette::Text), QColor(0, 128, 128));
    // Not applied:
    EXPECT_EQ(form->Text3->palette().color(QPalette::Base), base);
    EXPECT_EQ(form->Text3->font().family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(form->Text3->font().pointSizeF(), 9.75);
    EXPECT_TRUE(form->Check2->isChecked());
    EXPECT_TRUE(form->Option1->isChecked());
    // Fall-back font values.
    EXPECT_EQ(ctx.values.UserFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(form->UserFontSize, 10);
    EXPECT_NE(form->UserFontBold, 0);
}

TEST_F(MainWindow, ANegativeFontSizeIsRefused) {
    // A size of -4 follows a valid font name.
    writeFile("tarvelo.ini", iniFile({"2", "1", "0", "15", "DejaVu Sans Mono", "-4", "0", "0"}, 19));
    open();
    EXPECT_TRUE(form->Option4->isChecked());
    // Reading stops at the size, so the font switch value after it is never used.
    EXPECT_TRUE(form->Check2->isChecked());  // not reached
    EXPECT_EQ(form->UserFontSize, 10);
    // The name is taken before the size is refused; the size stays.
    EXPECT_EQ(form->Text3->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_DOUBLE_EQ(form->Text3->font().pointSizeF(), 9.75);
}

TEST_F(MainWindow, FontCheckBoxReactsOnlyWhenItsStateChanges) {
    writeFile("tarvelo.ini", iniFile({"1", "1", "0", "15", "DejaVu Sans Mono", "14", "1", "0"}, 19));
    open();
    // The file turns the font switch off; the box starts checked, so unchecking it runs its
    // handler, which puts Courier New 10 without bold on the output.
    ASSERT_FALSE(form->Check2->isChecked());
    EXPECT_EQ(form->Text3->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(form->Text3->font().pointSize(), 10);
    EXPECT_FALSE(form->Text3->font().bold());
    // Read again with the box already unchecked: the user font stays.
    form->LoadINI();
    // The state did not change, so the handler that would put the fall-back font back does not
    // run, and the font from the file, DejaVu Sans Mono 14 bold, is shown.
    EXPECT_EQ(form->Text3->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(form->Text3->font().pointSize(), 14);
    EXPECT_TRUE(form->Text3->font().bold());
}

// ---------------------------------------------------------------------------
// Start-up and activation

TEST_F(MainWindow, RegistryValuesInOrder) {
    open();
    // The values go under this settings key, written in the order Path, Version, EXE.
    const QString key = QStringLiteral("Vemtu/Tarvelo/");
    EXPECT_EQ(services.userSettingOrder, (QStringList{key + "Path", key + "Version", key + "EXE"}));
    // Path is the program folder the window runs from.
    EXPECT_EQ(services.userSettings.value(key + "Path"), path());
    EXPECT_EQ(services.userSettings.value(key + "Version"), QStringLiteral("3.1.1"));
    // The program other programs start: the launcher in the program folder.
    EXPECT_EQ(services.userSettings.value(key + "EXE"), QStringLiteral("tarvelo"));
}

TEST_F(MainWindow, DetectWindowsSetsTheEditorKind) {
    // Pairs of an operating system version and the editor kind expected for it.
    const std::pair<OsVersion, int> cases[] = {
        {{0, 0}, 1}, {{4, 0}, 2}, {{4, 10}, 2}, {{4, 90}, 1}, {{5, 1}, 1}};
    for (const auto& [version, kind] : cases) {
        services.version = version;
        ctx.values.EditorKind = 0;
        // Made but not shown: the constructor alone sets the kind.
        Form1 window(ctx, QString());
        EXPECT_EQ(ctx.values.EditorKind, kind) << version.major << "." << version.minor;
    }
}

TEST_F(MainWindow, ArgumentTextIsKept) {
    // The argument text is kept as given, blank and switch included.
    Form1 window(ctx, QStringLiteral("PA /H1"));
    EXPECT_EQ(window.ArgumentText, QStringLiteral("PA /H1"));
}

TEST_F(MainWindow, EveryReturnFromAnotherProgramWindowRunsTheStartUpStepsAgain) {
    writeFile("tarvelo.ini", iniFile({"1", "1", "0", "15", "Courier New", "10", "1", "1"}, 19));
    open();
    ASSERT_TRUE(activate(*form));
    // Activating the window that is already active runs nothing again: still three values.
    EXPECT_EQ(services.userSettingOrder.size(), 3);
    form->Option4->setChecked(true);
    form->Check3->setChecked(false);

    QWidget other;
    // Marked as one of the program's windows, so going there and back counts as a return.
    markProgramWindow(&other);
    ASSERT_TRUE(activate(other));
    ASSERT_TRUE(activate(*form));
    // The return read tarvelo.ini again, which set Exact and Clear Next Output back, and wrote the
    // three values again.
    EXPECT_TRUE(form->Option3->isChecked());
    EXPECT_TRUE(form->Check3->isChecked());
    EXPECT_EQ(services.userSettingOrder.size(), 6);
}

TEST_F(MainWindow, AModalWindowGivesTheFocusBackAndItsClosingReactivates) {
    writeFile("tarvelo.ini", iniFile({"1", "1", "0", "15", "Courier New", "10", "1", "1"}, 19));
    open();
    ASSERT_TRUE(activate(*form));
    // The click chooses the country box, the focus target the modal window must give back.
    QTest::mouseClick(form->Text2, Qt::LeftButton);
    form->Option5->setChecked(true);
    QPointer<QWidget> opened;
    bool wasModal = false;
    // openModal takes a factory, shows what it returns as a modal window, and returns only after
    // that window is closed.
    form->openModal([&]() -> QWidget* {
        auto* dialog = new QDialog(form.get());
        opened = dialog;
        // The timer runs inside the modal loop, notes that the dialog is showing and modal, and
        // closes it.
        QTimer::singleShot(50, dialog, [&, dialog] {
            wasModal = dialog->isVisible() && dialog->isModal();
            dialog->close();
        });
        return dialog;
    });
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(opened.isNull());  // closed windows are unloaded
    EXPECT_EQ(form->focusWidget(), form->Text2);
    // Closing the modal window makes the next activation a return, which reads the settings again.
    ASSERT_TRUE(activate(*form));
    EXPECT_TRUE(form->Option3->isChecked());  // the settings file was read again
}

TEST_F(MainWindow, AWindowBesideIsOpenedOnceAndBroughtForward) {
    open();
    // The slot tracks the window: it is null until the window opens, and again after the window is
    // destroyed.
    QPointer<QWidget> slot;
    int created = 0;
    const auto create = [&]() -> QWidget* {
        ++created;
        return new QWidget(form.get());
    };
    form->openModeless(slot, create);
    ASSERT_FALSE(slot.isNull());
    EXPECT_TRUE(slot->isWindow());
    EXPECT_TRUE(slot->isVisible());
    EXPECT_TRUE(isProgramWindow(slot));
    // While the window is still open, the factory is not called again.
    form->openModeless(slot, create);
    EXPECT_EQ(created, 1);
    slot->close();
    QApplication::processEvents();
    // The close and then the deferred deletions destroy the window, which clears the slot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(slot.isNull());
    form->openModeless(slot, create);
    EXPECT_EQ(created, 2);  // opened afresh after it was closed
}

class MarkedWindow : public QWidget {
public:
    int closings = 0;
    // Marked as a program window; closeEvent counts how often it is closed.
    MarkedWindow() { markProgramWindow(this); }

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closings;
        QWidget::closeEvent(event);
    }
};

TEST_F(MainWindow, ClosingEndsTheProgramWithoutTheOtherWindowsClosingSteps) {
    open();
    MarkedWindow notes;
    notes.show();
    // Queued, so the close happens inside the event loop started below.
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If the loop does not end, the guard leaves it after 5 s with 99, so the test fails instead
    // of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    const int exitCode = QCoreApplication::exec();
    EXPECT_EQ(exitCode, 0);
    // The other program window gets no close event and stays visible.
    EXPECT_EQ(notes.closings, 0);
    EXPECT_TRUE(notes.isVisible());
}

TEST_F(MainWindow, ClosingWithTheMapOpenDoesNotWriteTheMapSettings) {
    open();
    form->Command7->click();
    const QList<QWidget*> maps = openWindowsOf("tarvelo::Form4");
    ASSERT_EQ(maps.size(), 1);
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // The map window's closing steps, which would write locator.ini, do not run.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("locator.ini"))));
    delete maps.front();  // discarded, as at the end of the program
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// The prefix box remembers the calls and prefixes looked up there, most
// recent first, across a restart, and offers them as the user types.
TEST_F(MainWindow, PrefixBoxRemembersLookupsAcrossARestart) {
    open();
    // The lower-case dl1abc and the later DL1ABC are one call after upper-casing.
    for (const char* text : {"dl1abc", "PA", "W1AW/6", "DL1ABC"}) find(QString::fromLatin1(text));
    const std::string saved = temp.read("user-data/tarvelo/call-history.txt");
    EXPECT_EQ(saved, "DL1ABC\nW1AW/6\nPA\n");  // upper-cased, a repeat moves to the front

    // Destroying and reopening the window stands for a restart, so the list must come back from
    // the file.
    form.reset();
    open();
    QCompleter* completer = form->Text1->completer();
    ASSERT_NE(completer, nullptr);
    // The completer ignores case: w finds W1AW/6.
    completer->setCompletionPrefix(QStringLiteral("w"));
    ASSERT_EQ(completer->completionCount(), 1);
    EXPECT_EQ(completer->currentCompletion(), QStringLiteral("W1AW/6"));
    completer->setCompletionPrefix(QString());
    EXPECT_EQ(completer->completionCount(), 3);
    EXPECT_EQ(completer->currentCompletion(), QStringLiteral("DL1ABC"));  // the most recent first

    // A lookup in the country box is no call or prefix.
    form->Option2->setChecked(true);
    form->Text2->setText(QStringLiteral("BELGIUM"));
    form->Command1_Click();
    // The file still holds exactly what it held before.
    EXPECT_EQ(temp.read("user-data/tarvelo/call-history.txt"), saved);
}

TEST(CallHistory, KeepsTheLastHundredMostRecentFirst) {
    std::vector<std::string> history;
    // Of 150 calls the last 100 survive: K149 in front and K50 at the back.
    for (int i = 0; i < 150; ++i) history = rememberCall(std::move(history), "K" + std::to_string(i));
    ASSERT_EQ(history.size(), kCallHistoryLength);
    EXPECT_EQ(history.front(), "K149");
    EXPECT_EQ(history.back(), "K50");
    // The surrounding blanks are trimmed; K60, already in the list, moves to the front, and the
    // size stays the same.
    history = rememberCall(std::move(history), " K60 ");
    EXPECT_EQ(history.front(), "K60");
    EXPECT_EQ(history.size(), kCallHistoryLength);
    // A text of blanks only leaves the list as it was.
    EXPECT_EQ(rememberCall(history, "  "), history);

    // Read back as written; blank lines, repeats and any line end read as one.
    EXPECT_EQ(readCallHistory(callHistoryText(history)), history);
    // CR LF, a lone CR and LF each end a line; the blank line and the repeated DL1ABC are dropped,
    // and a lone byte that is not UTF-8 is read as Latin-1 and kept in its UTF-8 form.
    EXPECT_EQ(readCallHistory("DL1ABC\r\n\r\nPA\rDL1ABC\n\xC4"),
              (std::vector<std::string>{"DL1ABC", "PA", "\xC3\x84"}));
    std::string many;
    for (int i = 0; i < 300; ++i) many += std::to_string(i) + "\n";
    // Longer files are cut to the same length when read.
    EXPECT_EQ(readCallHistory(many).size(), kCallHistoryLength);
}

// Two windows share the file: each save starts from what the file holds, so
// neither wipes out the other's lookups.
TEST(CallHistory, ASaveKeepsWhatAnotherWindowRemembered) {
    const test::TempFolder temp;
    const std::string path = temp.path("data/tarvelo/call-history.txt");
    // No file (nor folder) yet: the window's own history is the start.
    SavedCallHistory first = rememberCallInFile(path, {"PA"}, "DL1ABC");
    EXPECT_FALSE(first.failure) << first.failure.reason;
    EXPECT_EQ(temp.read("data/tarvelo/call-history.txt"), "DL1ABC\nPA\n");

    // Another window, which opened before any of this, looks up W1AW.
    const SavedCallHistory other = rememberCallInFile(path, {}, "W1AW");
    EXPECT_EQ(other.history, (std::vector<std::string>{"W1AW", "DL1ABC", "PA"}));
    // The first window's own list knows nothing of W1AW, yet the save keeps it, because the save
    // starts from the file.
    EXPECT_EQ(rememberCallInFile(path, std::move(first.history), "VK2ABC").history,
              (std::vector<std::string>{"VK2ABC", "W1AW", "DL1ABC", "PA"}));
    EXPECT_EQ(temp.read("data/tarvelo/call-history.txt"), "VK2ABC\nW1AW\nDL1ABC\nPA\n");

    // What is no file is left as it is, and the failure told.
    std::filesystem::remove(path);
    // A folder stands where the file should be.
    std::filesystem::create_directory(path);
    const SavedCallHistory refused = rememberCallInFile(path, {"PA"}, "DL1ABC");
    EXPECT_TRUE(refused.failure);
    // The call is still added to the returned list, and the folder is left untouched.
    EXPECT_EQ(refused.history, (std::vector<std::string>{"DL1ABC", "PA"}));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace tarvelo
