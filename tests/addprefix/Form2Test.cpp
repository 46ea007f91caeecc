// The add-prefix dialog, on the offscreen platform with recorded services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <memory>

#include "addprefix/CountryFilesDialog.h"
#include "addprefix/Form2.h"
#include "main/Form1.h"
#include "tests/support/Activate.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/RecordingServices.h"

namespace tarvelo {
namespace {

using test::RecordedMessage;

// The confirmation text the Add button must show before it writes; the tests compare recorded
// messages against it word for word.
const QString kQuestion = QStringLiteral("Are you sure to Add this prefix to the database?");

// The fixture builds one dialog per test; ctx, services and path() come from test::ProgramFolder,
// which the tests use as the program's folder and as the recorded message, chooser and process
// services.
class AddPrefixDialog : public ::testing::Test, public test::ProgramFolder {
protected:
    // Recreated in SetUp for every test, so widget text, focus and combo state never carry over
    // from one test to the next.
    std::unique_ptr<Form2> form;

    void SetUp() override {
        // Set before the form is built, because the form receives ctx in its constructor; changing
        // it afterwards would not reach the dialog.
        ctx.values.EditorKind = 1;
        form = std::make_unique<Form2>(ctx);
    }

    // The database the Add button appends to: country.txt in the program folder.
    QString databasePath() const { return path(QStringLiteral("country.txt")); }
    // A missing file reads as an empty array, so this alone cannot tell "absent" from "empty"; the
    // refusal test uses QFile::exists for that.
    QByteArray database() const {
        QFile file(databasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Truncate makes each call replace the whole file. The ASSERT inside this void helper returns
    // only from the helper, not from the calling test.
    void writeDatabase(const QByteArray& bytes) {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Leaves the DXCC box Text3 untouched; tests that need a DXCC set it afterwards. setEditText
    // lets zones outside the list, such as "140" or "", be entered.
    void fill(const char* prefix, const char* country, const char* cq) {
        form->Text1->setText(QString::fromUtf8(prefix));
        form->Text2->setText(QString::fromUtf8(country));
        form->Combo2->setEditText(QString::fromUtf8(cq));
    }
    // Tests that check focus or send keys assert this first, since focus moves only inside an
    // active window.
    bool activate() { return test::activate(*form); }
};

TEST_F(AddPrefixDialog, ControlsCaptionsAndLimits) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Add Prefix To Database"));
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Prefix:"}, {"Label2", "Country:"}, {"Label3", "DXCC:"}, {"Label4", "CQ-Zone:"}};
    for (const auto& [name, caption] : labels) {
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
    }
    struct Button {
        const char* name;
        const char* caption;
        const char* tip;
    };
    // Captions are matched exactly, including the trailing space in "&Add " and the empty tool
    // tips of Help and Exit.
    const Button buttons[] = {
        {"Command1", "&Add ", "Add entered Prefix to DXCC database"},
        {"Command4", "&Edit", "Start external editor"},
        {"Command3", "&Help", ""},
        {"Command2", "E&xit", ""},
        {"Command5", "&Update from cty.dat...",
         "Refresh the database from a newer cty.dat, keeping the prefixes you added"},
        {"Command6", "Update from &Country Files",
         "Download the current cty.dat and cty.csv and refresh the database, keeping the prefixes you added"}};
    for (const Button& b : buttons) {
        auto* button = form->findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.tip));
    }
    // Prefix, country and DXCC limits; the paste test relies on these same values.
    const std::pair<const char*, int> boxes[] = {{"Text1", 10}, {"Text2", 40}, {"Text3", 6}};
    for (const auto& [name, limit] : boxes) {
        auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->maxLength(), limit) << name;
        EXPECT_TRUE(box->text().isEmpty());
    }
    EXPECT_NE(form->findChild<QGroupBox*>(QStringLiteral("Frame1")), nullptr);
    EXPECT_NE(form->findChild<QLabel*>(QStringLiteral("Picture1")), nullptr);
    // Each mnemonic letter is used once, so Alt and the letter always reach its button.
    QSet<QChar> letters;
    // The letter after the first '&' is upper-cased so "&a" and "&A" count as the same key; for
    // "E&xit" that letter is X.
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        const qsizetype mark = button->text().indexOf(QLatin1Char('&'));
        if (mark < 0) continue;
        const QChar letter = button->text().at(mark + 1).toUpper();
        EXPECT_FALSE(letters.contains(letter)) << button->objectName().toStdString();
        letters.insert(letter);
    }
    // Six distinct letters, A, E, H, X, U and C, one for each button in the table above.
    EXPECT_EQ(letters.size(), 6);
}

// Zones "00" to "40" make 41 entries; the two-space blank entry at index 41 brings the total to
// 42.
TEST_F(AddPrefixDialog, ZoneListHas42EntriesAndStartsAt14) {
    QStringList entries;
    for (int i = 0; i < form->Combo2->count(); ++i) entries << form->Combo2->itemText(i);
    QStringList expected;
    // %02d pads single digits, so zone 5 is listed as "05".
    for (int zone = 0; zone <= 40; ++zone) expected << QString::asprintf("%02d", zone);
    expected << QStringLiteral("  ");
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(form->Combo2->isEditable());
    EXPECT_EQ(form->Combo2->currentText(), QStringLiteral("14"));
}

// The clipboard holds 46 characters, more than any limit, so each paste is cut to exactly 10, 40
// or 6 characters.
TEST_F(AddPrefixDialog, PastedTextKeepsTheLimits) {
    QApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij"));
    for (QLineEdit* box : {form->Text1, form->Text2, form->Text3}) {
        box->clear();
        box->paste();
        EXPECT_EQ(box->text().size(), box->maxLength()) << box->objectName().toStdString();
    }
    EXPECT_EQ(form->Text1->text(), QStringLiteral("ABCDEFGHIJ"));
}

// Typing in the prefix box and tabbing onward must move through Text2, Text3 and the zone combo in
// that order.
TEST_F(AddPrefixDialog, TabOrderAndTheDxccBoxTakingThePrefix) {
    ASSERT_TRUE(activate());
    form->Text1->setFocus();
    QTest::keyClicks(form->Text1, QStringLiteral("vp2ef"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
    // "OLD" is put in before Text3 gets focus, to show that entering the box overwrites whatever
    // it held with the upper-cased prefix.
    form->Text3->setText(QStringLiteral("OLD"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Text3);
    EXPECT_EQ(form->Text3->text(), QStringLiteral("VP2EF"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The editable combo may hand focus to its inner line edit, so either widget counts as
    // reached.
    EXPECT_TRUE(QApplication::focusWidget() == form->Combo2 ||
                QApplication::focusWidget() == form->Combo2->lineEdit());

    // Every visit takes the prefix's first five characters again.
    form->Text1->setText(QStringLiteral("abcdefg"));
    // A mouse click also gives focus, and takes the first five characters: "abcdefg" becomes
    // "ABCDE".
    QTest::mouseClick(form->Text3, Qt::LeftButton);
    EXPECT_EQ(form->Text3->text(), QStringLiteral("ABCDE"));
    // The prefix box is focused first so that setFocus on Text3 is a real focus change; with an
    // empty prefix the DXCC box is emptied.
    form->Text1->clear();
    form->Text1->setFocus();
    form->Text3->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form->Text3->text(), QString());
}

// One click with no queued answer still writes the line, so the recorded services answer the
// Yes/No question in a way that lets the write go ahead.
TEST_F(AddPrefixDialog, AddingWritesTheExactLineAndClearsPrefixAndCountry) {
    fill("pa", "Netherlands", "14");
    form->Command1->click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, kQuestion);
    EXPECT_EQ(services.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Add Prefix"));
    EXPECT_EQ(services.messages[0].buttons, MsgButtons::YesNo);
    // The country is upper-cased and the empty DXCC is padded to six spaces. The line keeps a
    // trailing space and ends in CR LF.
    EXPECT_EQ(database(), QByteArray(" 0000 PA                       14  NETHERLANDS \r\n"));
    EXPECT_EQ(form->Text1->text(), QString());
    EXPECT_EQ(form->Text2->text(), QString());
    EXPECT_EQ(form->Text3->text(), QStringLiteral("      "));  // kept for the next record
    // The zone is left as it was for the next record.
    EXPECT_EQ(form->Combo2->currentText(), QStringLiteral("14"));

    // The next record keeps DXCC and zone; the same prefix twice gives two lines.
    fill("pa", "Netherlands", "14");
    // Set after fill, because fill never touches the DXCC box.
    form->Text3->setText(QStringLiteral("PA"));
    form->Command1->click();
    // Upper-case input gives the same bytes as the lower-case record, and nothing stops a
    // duplicate line.
    fill("PA", "NETHERLANDS", "14");
    form->Command1->click();
    EXPECT_EQ(database(), QByteArray(" 0000 PA                       14  NETHERLANDS \r\n"
                                     " 0000 PA                PA     14  NETHERLANDS \r\n"
                                     " 0000 PA                PA     14  NETHERLANDS \r\n"));
}

// A one-character zone is padded to two, so "5" becomes "5 ". A blank or empty zone becomes two
// spaces, so those two cases produce the same line.
TEST_F(AddPrefixDialog, ZonesOfOneOrNoCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"5", " 0000 DL                DL     5   FEDERAL REPUBLIC \r\n"},
        {"  ", " 0000 DL                DL         FEDERAL REPUBLIC \r\n"},
        {"", " 0000 DL                DL         FEDERAL REPUBLIC \r\n"},
    };
    for (const auto& [zone, line] : cases) {
        // Empties the file each round, so each comparison sees only that round's line.
        writeDatabase({});
        fill("DL", "Federal Republic", zone);
        form->Text3->setText(QStringLiteral("DL"));
        form->Command1->click();
        EXPECT_EQ(database(), QByteArray(line)) << "[" << zone << "]";
    }
    // Index 41 is the blank entry counted in the zone-list test.
    form->Combo2->setCurrentIndex(41);  // the blank entry
    EXPECT_EQ(form->Combo2->currentText(), QStringLiteral("  "));
}

TEST_F(AddPrefixDialog, RefusedEntriesWriteNothingAndKeepTheBoxes) {
    struct Case {
        const char* prefix;
        const char* zone;
        const char* text;
        const char* title;
        bool prefixFocused;
    };
    // The zone check runs even when a prefix is given, and an empty prefix is refused on its own.
    const Case cases[] = {
        {"PA", "140", "To many characters in your 'CQ-zone' selection! Maximum 2 characters.",
         "To many characters", false},
        {"", "14", "You MUST enter a prefix to able to add it to the database!", "No prefix", true},
    };
    ASSERT_TRUE(activate());
    for (const Case& c : cases) {
        // Cleared each round, so the size check counts only this round's message.
        services.messages.clear();
        fill(c.prefix, "Netherlands", c.zone);
        // Focus is put elsewhere first, so a move to the prefix box can be seen; only the
        // no-prefix refusal makes that move.
        form->Text2->setFocus();
        form->Command1->click();
        ASSERT_EQ(services.messages.size(), 1) << c.title;
        EXPECT_EQ(services.messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(services.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(services.messages[0].title, QString::fromUtf8(c.title));
        // The program folder starts without country.txt, so any write at all would have created
        // it.
        EXPECT_FALSE(QFile::exists(databasePath())) << c.title;
        EXPECT_EQ(form->Text1->text(), QString::fromUtf8(c.prefix));
        EXPECT_EQ(form->Text2->text(), QStringLiteral("Netherlands"));
        // A refused zone stays exactly as typed, "140" included, so it can be corrected in place.
        EXPECT_EQ(form->Combo2->currentText(), QString::fromUtf8(c.zone));
        EXPECT_EQ(QApplication::focusWidget() == form->Text1, c.prefixFocused) << c.title;
    }
}

// Answering No skips the write but still clears prefix and country, unlike the failed append
// below, which keeps them.
TEST_F(AddPrefixDialog, NoWritesNothingButStillClearsTheBoxes) {
    writeDatabase(" 0000 A \r\n");
    services.answers.push_back(MsgAnswer::No);
    fill("PA", "Netherlands", "14");
    form->Command1->click();
    EXPECT_EQ(database(), QByteArray(" 0000 A \r\n"));
    EXPECT_EQ(form->Text1->text(), QString());
    EXPECT_EQ(form->Text2->text(), QString());
}

TEST_F(AddPrefixDialog, AFailedAppendIsReportedAndTheBoxesKeepTheirText) {
    // A file where the program folder should be: not even root can write there.
    const QString notAFolder = path(QStringLiteral("medium"));
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Pointing the folder at a regular file makes opening notAFolder/country.txt fail with "Not a
    // directory".
    services.folder = notAFolder;
    fill("PA", "Netherlands", "14");
    form->Command1->click();
    // Two messages: first the question, then the error report.
    ASSERT_EQ(services.messages.size(), 2);
    // The fixed text, then the file and why.
    EXPECT_EQ(services.messages[1].text,
              QStringLiteral("Could not add prefix to database. (cd-rom?)\r") + notAFolder +
                  QStringLiteral("/country.txt\rNot a directory"));
    EXPECT_EQ(services.messages[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(services.messages[1].title, QStringLiteral("Error nr: 76"));
    // Both boxes keep their text after the failure, so the same record can be added again.
    EXPECT_EQ(form->Text1->text(), QStringLiteral("PA"));
    EXPECT_EQ(form->Text2->text(), QStringLiteral("Netherlands"));
}

TEST_F(AddPrefixDialog, ANewRecordNeverJoinsAnUnendedLastLine) {
    // The last line has no CR LF; Add must end it first so the new record starts on its own line.
    writeDatabase(" 0000 OH0               OH0    15  ALAND ISLANDS ");
    fill("OJ0", "Market Reef", "15");
    form->Text3->setText(QStringLiteral("OJ0"));
    form->Command1->click();
    EXPECT_EQ(database(), QByteArray(" 0000 OH0               OH0    15  ALAND ISLANDS \r\n"
                                     " 0000 OJ0               OJ0    15  MARKET REEF \r\n"));
}

TEST_F(AddPrefixDialog, ACharacterTheFileCannotHoldIsRefused) {
    // The existing record holds a single non-ASCII byte, and the dialog writes new records in the
    // file's own encoding.
    const QByteArray before(" 0000 OH0               OH0    15  \xC5LAND \r\n");  // Windows-1252
    writeDatabase(before);
    // Ł cannot be written in Windows-1252 while Ó can, and the refusal names only Ł, the first
    // character that fails.
    fill("SP",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "15");  // ŁÓDŹ
    form->Command1->click();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].text,
              QString::fromUtf8("The database file is Windows-1252 text, which cannot hold the "
                                "character '\xC5\x81'.\rChange the text and add the prefix again."));
    EXPECT_EQ(services.messages[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(database(), before);
    EXPECT_EQ(form->Text1->text(), QStringLiteral("SP"));

    // What the file's encoding holds goes in, in that encoding.
    fill("OH0", "\xC3\x85land", "15");  // Åland
    form->Text3->setText(QStringLiteral("OH0"));
    form->Command1->click();
    EXPECT_EQ(database(), before + " 0000 OH0               OH0    15  \xC5LAND \r\n");
}

TEST_F(AddPrefixDialog, HelpText) {
    form->Command3->click();
    ASSERT_EQ(services.messages.size(), 1);
    const RecordedMessage& m = services.messages[0];
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.title, QStringLiteral("Help on ADD/EDIT DATABASE"));
    // Paragraphs are separated by '\r'; the empty fourth piece is a blank line in the text.
    const QStringList paragraphs = m.text.split(QLatin1Char('\r'));
    ASSERT_EQ(paragraphs.size(), 7);
    EXPECT_EQ(paragraphs[0], QStringLiteral("You can add a prefix to the database (be sure that the "
                                            "prefix does not already exist in the database)."));
    EXPECT_EQ(paragraphs[1], QStringLiteral("You always need to enter a prefix. A country or CQ-zone "
                                            "is not needed if you don't know it."));
    EXPECT_EQ(paragraphs[2],
              QStringLiteral("If you don't know the correct continent, cq-zon or itu-zone then type 2 "
                             "spaces in the selection-box or select the blank entry on the end of the "
                             "list of the selection box."));
    EXPECT_EQ(paragraphs[3], QString());
    // This paragraph is checked only for naming the database file and TARVELO.INI.
    EXPECT_TRUE(paragraphs[4].contains(QStringLiteral("'country.txt'")));
    EXPECT_TRUE(paragraphs[4].contains(QStringLiteral("TARVELO.INI")));
    EXPECT_EQ(paragraphs[5], QStringLiteral("When your changes are made, then save the file."));
    EXPECT_EQ(paragraphs[6],
              QStringLiteral("Note: if you are using 'WordPad' to edit your database it will ask you "
                             "to save the document in a different file-format. Select 'TEXT "
                             "DOCUMENT' to save the database-file!!"));
}

TEST_F(AddPrefixDialog, EditStartsTheEditorAndExitCloses) {
    form->Command4->click();
    ASSERT_EQ(services.started.size(), 1);
    // The file is passed by bare name; the working folder set to the program folder is what lets
    // that name resolve.
    EXPECT_EQ(services.started[0].arguments.last(), QStringLiteral("country.txt"));
    EXPECT_EQ(services.started[0].workingFolder, path());

    // The form is shown first so that Exit can be seen hiding it.
    form->show();
    ASSERT_TRUE(form->isVisible());
    form->Command2->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(AddPrefixDialog, TheMainWindowOpensTheDialogModal) {
    Form1 main(ctx, QString());
    ASSERT_TRUE(main.Command6->isEnabled());
    QPointer<Form2> opened;
    bool modal = false;
    // The click on Command6 blocks until the dialog closes, so this zero-delay timer runs inside
    // the dialog's own loop, records its modality and closes it with Exit.
    QTimer::singleShot(0, [&] {
        opened = main.findChild<Form2*>();
        if (opened) {
            // Either form of modality is accepted.
            modal = opened->isModal() || opened->windowModality() != Qt::NonModal;
            opened->Command2->click();
        }
    });
    main.Command6->click();  // returns when the dialog is closed
    EXPECT_TRUE(modal);
    // A null QPointer means the dialog was deleted after closing, not merely hidden.
    EXPECT_TRUE(opened.isNull());  // closed and gone
}

TEST_F(AddPrefixDialog, UpdateFromCountryFilesOpensItsDialogModal) {
    bool modal = false;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* dialog = form->findChild<CountryFilesDialog*>();
        if (!dialog) {
            ADD_FAILURE() << "no Update from Country Files dialog";
            // Closing any active modal widget lets the blocking click below return instead of
            // hanging the test.
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        modal = dialog->isModal();
        title = dialog->windowTitle();
        dialog->CancelButton->click();  // nothing runs: Cancel closes it
    });
    form->Command6->click();  // returns when the dialog is closed
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, QStringLiteral("Update from Country Files"));
    // The dialog is gone once closed, and Cancel started nothing, so no message was shown.
    EXPECT_EQ(form->findChild<CountryFilesDialog*>(), nullptr);
    EXPECT_TRUE(services.messages.isEmpty());
}

}  // namespace
// The update button refreshes the database from the chosen cty.dat and keeps
// what the user added; the chosen file becomes the program's cty.dat.
TEST_F(AddPrefixDialog, UpdateFromCtyDatKeepsTheUsersPrefixes) {
    // The " CTY " line stands for data from the old cty.dat, while the " 0000 " line is one the
    // user added and must survive the update.
    writeDatabase(
        " CTY  3A                3A     14  MONACO \r\n"
        " 0000 3A9XYZ            3A     14  MY CLUB \r\n");
    const QString chosen = path(QStringLiteral("new cty.dat"));
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Monaco has zone 14 and two prefixes; the "(15)" after 3A0 overrides its zone, so 3A0 is
        // listed with 15.
        file.write("Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n 3A,3A0(15);\r\n");
    }
    // The path the recorded file chooser returns when it is opened.
    services.chosenFile = chosen;
    form->Command5->click();
    ASSERT_EQ(services.fileChooserStarts.size(), 1);
    const QString installed = QStringLiteral("/usr/share/hamradio-files/cty.dat");
    // The chooser opens in the installed cty.dat when that file exists, and in the program folder
    // otherwise.
    EXPECT_EQ(services.fileChooserStarts[0], QFile::exists(installed) ? installed : path());
    EXPECT_EQ(database(),
              " CTY  3A                3A     14  MONACO \r\n"
              " CTY  3A0               3A     15  MONACO \r\n"
              " 0000 3A9XYZ            3A     14  MY CLUB \r\n");
    // The chosen file is copied in as the program's own cty.dat.
    QFile cty(path(QStringLiteral("cty.dat")));
    ASSERT_TRUE(cty.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cty.readAll().startsWith("Monaco:"));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(
        services.messages[0].text,
        QStringLiteral(
            "The database now holds the 2 prefixes of the new cty.dat and the 1 line you had added."));

    // A damaged file is refused with its reason; the database stays as it is.
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The prefix list lacks its closing ';', which makes the file refused with the line and
        // entry that failed.
        file.write("Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n 3A,3A0(15)");
    }
    const QByteArray before = database();
    form->Command5->click();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].title, QStringLiteral("Error nr: 13"));
    EXPECT_TRUE(services.messages[1].text.contains(
        QStringLiteral("line 1 (entry 1): the prefix list is not ended by ';'")));
    EXPECT_EQ(database(), before);

    // Cancelling the chooser changes nothing.
    services.chosenFile.clear();
    form->Command5->click();
    EXPECT_EQ(services.messages.size(), 2);
}

}  // namespace tarvelo
