// The notes window: loading at creation, saving at closing, and never losing notes.
#include "accessories/NoteIt.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "accessories/NotesText.h"
#include "accessories/TextFiles.h"
#include "common/ActivationWatcher.h"
#include "common/QtText.h"
#include "tests/support/Activate.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

using test::ProgramFolder;

// Gives each test a fresh folder with its own services. Windows are opened shown and closed the
// way a user closes them, and then pending deletions are run so a QPointer shows whether each
// window is gone.
class NoteItTest : public ::testing::Test {
protected:
    // Windows a test left open go without their closing step: their folder is
    // about to go.
    void TearDown() override {
        // Only NoteIt windows are deleted; other top-level widgets are left to whoever owns them.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<NoteIt*>(window)) delete window;
        }
    }

    // Returned as a QPointer because closing may delete the window, so callers can check isNull
    // instead of holding a dangling pointer.
    QPointer<NoteIt> open() {
        QPointer<NoteIt> notes = new NoteIt(folder.ctx);
        notes->show();
        return notes;
    }
    // Closes the window as the user does; true when it closed.
    bool closeWindow(QPointer<NoteIt>& notes) {
        // close() returns false when the window refuses to close, for example after a failed save
        // that the user chose to keep open.
        const bool closed = notes->close();
        // Runs the deletions that closed windows asked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A window that closed has WA_DeleteOnClose, so after the deferred delete its QPointer
        // must be null. A refused close must leave it alive.
        EXPECT_EQ(closed, notes.isNull());
        return closed;
    }
    QString openAndCloseNotes() {
        QPointer<NoteIt> notes = open();
        const QString text = notes->notesText();
        EXPECT_TRUE(closeWindow(notes));
        return text;
    }
    void type(NoteIt& notes, const QString& text) {
        notes.Text1->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes.Text1, text);
    }

    ProgramFolder folder;
};

TEST_F(NoteItTest, Window) {
    QPointer<NoteIt> notes = open();
    EXPECT_EQ(notes->windowTitle(), QStringLiteral("NoteIT: Your Notes"));
    EXPECT_TRUE(notes->isWindow());
    EXPECT_FALSE(notes->isModal());
    EXPECT_TRUE(notes->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(notes->findChild<QLabel*>("Label1")->text(), QStringLiteral("Tarvelo Note It"));
    EXPECT_EQ(notes->findChild<QPlainTextEdit*>("Text1"), notes->Text1);
    EXPECT_FALSE(notes->Text1->isReadOnly());
    EXPECT_EQ(notes->Text1->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_TRUE(isProgramWindow(notes));
    // Given a parent, it is still a window of its own beside that one.
    QWidget main;
    // main owns this window through the parent link, so it is destroyed with main at the end of
    // the test.
    auto* child = new NoteIt(folder.ctx, &main);
    EXPECT_TRUE(child->isWindow());
}

TEST_F(NoteItTest, NoFileOpensEmptyAndTypedTextIsSavedAsTyped) {
    QPointer<NoteIt> notes = open();
    EXPECT_TRUE(notes->notesText().isEmpty());
    type(*notes, QStringLiteral("abc"));
    EXPECT_TRUE(closeWindow(notes));
    // Unlike text read from a file, typed text is saved with no line end added.
    EXPECT_EQ(folder.read("noteit.txt"), QByteArray("abc"));
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

TEST_F(NoteItTest, EveryLineGetsCrLfAndStaysSoAfterwards) {
    folder.write("noteit.txt", "abc");
    // Reading adds the missing CR LF once. After that the file already ends in one, so later
    // open-and-close rounds change nothing.
    EXPECT_EQ(openAndCloseNotes(), QStringLiteral("abc\r\n"));
    EXPECT_EQ(folder.read("noteit.txt"), QByteArray("abc\r\n"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(openAndCloseNotes(), QStringLiteral("abc\r\n"));
        EXPECT_EQ(folder.read("noteit.txt"), QByteArray("abc\r\n"));
    }
}

TEST_F(NoteItTest, LfAndCrFilesAreWrittenBackInTheirOwnStyle) {
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r")}) {
        // Each pass rewrites the file, so the LF case and the lone-CR case start from the same two
        // lines.
        folder.write("noteit.txt", "one" + end + "two");
        QPointer<NoteIt> notes = open();
        EXPECT_EQ(notes->Text1->document()->findBlockByNumber(1).text(), QStringLiteral("two"));
        notes->Text1->moveCursor(QTextCursor::End);
        QTest::keyClick(notes->Text1, Qt::Key_Return);
        QTest::keyClicks(notes->Text1, QStringLiteral("three"));
        EXPECT_TRUE(closeWindow(notes));
        // The last line got an end when read; the new empty line and the typed one take the style.
        EXPECT_EQ(folder.read("noteit.txt"), "one" + end + "two" + end + end + "three");
    }
}

TEST_F(NoteItTest, AnUpperCaseNotesFileIsTheOneReadAndWritten) {
    folder.write("NOTEIT.TXT", "old\r\n");
    QPointer<NoteIt> notes = open();
    EXPECT_EQ(notes->notesText(), QStringLiteral("old\r\n"));
    notes->Text1->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes->Text1, QStringLiteral("new"));
    EXPECT_TRUE(closeWindow(notes));
    EXPECT_EQ(folder.read("NOTEIT.TXT"), QByteArray("old\r\nnew"));
    // The existing upper-case name is reused, so no second, lower-case file is created.
    EXPECT_FALSE(folder.exists("noteit.txt"));
}

TEST_F(NoteItTest, EmptyFileStaysEmpty) {
    folder.write("noteit.txt", "");
    // Opening and closing with nothing typed keeps the zero-byte file, because no line end is
    // added to empty text.
    EXPECT_TRUE(openAndCloseNotes().isEmpty());
    EXPECT_TRUE(folder.exists("noteit.txt"));
    EXPECT_EQ(folder.read("noteit.txt"), QByteArray());
}

TEST_F(NoteItTest, AnyScriptComesBackExactly) {
    const QString typed = QStringLiteral(u"Grüße, ça coûte 5 €\r\nПривет, мир\r\n😀 🌍 ñ ß");
    QPointer<NoteIt> notes = open();
    // insertPlainText bypasses key events, so characters that no keyboard layout types still reach
    // the box. The CR LF pairs inside come back exactly as typed.
    notes->Text1->insertPlainText(typed);
    EXPECT_TRUE(closeWindow(notes));
    EXPECT_EQ(folder.read("noteit.txt"), typed.toUtf8());
    EXPECT_EQ(openAndCloseNotes(), typed + QStringLiteral("\r\n"));
}

TEST_F(NoteItTest, Windows1252NotesStayWindows1252WhileTheyFit) {
    folder.write("noteit.txt", "caf\xE9 cr\xE8me\r\n");
    QPointer<NoteIt> notes = open();
    EXPECT_EQ(notes->notesText(), QStringLiteral(u"café crème\r\n"));
    notes->Text1->moveCursor(QTextCursor::End);
    // € exists in Windows-1252 as 0x80, so the whole file is written back in that encoding.
    notes->Text1->insertPlainText(QStringLiteral(u"5 €"));
    EXPECT_TRUE(closeWindow(notes));
    EXPECT_EQ(folder.read("noteit.txt"), QByteArray("caf\xE9 cr\xE8me\r\n5 \x80"));

    notes = open();
    notes->Text1->moveCursor(QTextCursor::End);
    notes->Text1->insertPlainText(QStringLiteral(u" Ж"));
    EXPECT_TRUE(closeWindow(notes));
    // Ж has no Windows-1252 byte, so the file switches to UTF-8. The second reading had added CR
    // LF after "5 €".
    EXPECT_EQ(folder.read("noteit.txt"), QStringLiteral(u"café crème\r\n5 €\r\n Ж").toUtf8());
}

TEST_F(NoteItTest, BinaryFileOpensAndReadsBackTheSameAfterSaving) {
    QByteArray bytes(200000, '\0');
    QRandomGenerator random(42);
    for (char& b : bytes) b = static_cast<char>(random.bounded(256));
    folder.write("noteit.txt", bytes);
    const QString first = openAndCloseNotes();
    // The first opening shows the bytes as decodeToUtf8 decodes them, with the final line end from
    // textWithLineEnds. Saving and reading again gives the same text.
    EXPECT_EQ(
        first,
        fromUtf8(textWithLineEnds(decodeToUtf8(std::string_view(bytes.constData(), bytes.size())))));
    EXPECT_EQ(openAndCloseNotes(), first);
}

TEST_F(NoteItTest, ShiftEnterGivesAnOrdinaryLineEnd) {
    QPointer<NoteIt> notes = open();
    type(*notes, QStringLiteral("a"));
    // Qt's text edits insert U+2028 for Shift+Return, but the notes text must still show CR LF
    // between a and b.
    QTest::keyClick(notes->Text1, Qt::Key_Return, Qt::ShiftModifier);
    type(*notes, QStringLiteral("b"));
    EXPECT_EQ(notes->notesText(), QStringLiteral("a\r\nb"));
}

// The keyboard closes the window as its title bar does: the notes are saved.
TEST_F(NoteItTest, EscapeAndCtrlWCloseAndSave) {
    const std::pair<const char*, QKeySequence> closers[] = {
        {"Escape", QKeySequence(Qt::Key_Escape)}, {"Ctrl+W", QKeySequence(Qt::CTRL | Qt::Key_W)}};
    for (const auto& [keys, sequence] : closers) {
        // Each round starts without a notes file, so the read checks only this round's save.
        QFile::remove(folder.path("noteit.txt"));
        QPointer<NoteIt> notes = open();
        // The window must be active for its shortcuts to fire, so the test stops early if it
        // cannot be activated.
        ASSERT_TRUE(test::activate(*notes)) << keys;
        notes->Text1->setFocus();
        // The key name itself is typed, so the saved file shows which closer saved it.
        type(*notes, QString::fromLatin1(keys));
        QTest::keySequence(notes->Text1, sequence);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(notes.isNull()) << keys;
        EXPECT_EQ(folder.read("noteit.txt"), QByteArray(keys)) << keys;
        delete notes;  // when the keys did not close it
    }
}

TEST_F(NoteItTest, ReopeningReadsTheFileAgain) {
    folder.write("noteit.txt", "first\r\n");
    EXPECT_EQ(openAndCloseNotes(), QStringLiteral("first\r\n"));
    folder.write("noteit.txt", "second\r\n");
    EXPECT_EQ(openAndCloseNotes(), QStringLiteral("second\r\n"));
}

TEST_F(NoteItTest, ProgramEndingWithTheWindowOpenSavesTheNotes) {
    QPointer<NoteIt> notes = open();
    type(*notes, QStringLiteral("typed just before the end"));
    // The single-shot timer exits the loop right after exec starts. Ending the application must
    // save the open window's notes.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_EQ(folder.read("noteit.txt"), QByteArray("typed just before the end"));
    // Closing afterwards does not save a second time.
    folder.write("noteit.txt", "changed since");
    // The notes were already saved at exit, so closing now leaves the bytes written after that
    // untouched.
    EXPECT_TRUE(closeWindow(notes));
    EXPECT_EQ(folder.read("noteit.txt"), QByteArray("changed since"));
}

// --- Notes that cannot be saved -------------------------------------------

TEST_F(NoteItTest, FolderThatDoesNotExist) {
    // The notes path points into a folder that is never created, so every save fails.
    folder.services.folder = folder.path("gone");
    // Answers are used in order. Yes keeps the window open after the first failure, and No lets
    // the second close go ahead without saving.
    folder.services.answers = {MsgAnswer::Yes, MsgAnswer::No};
    QPointer<NoteIt> notes = open();
    type(*notes, QStringLiteral("keep me"));

    EXPECT_FALSE(closeWindow(notes));
    ASSERT_EQ(folder.services.messages.size(), 1);
    const test::RecordedMessage& message = folder.services.messages.at(0);
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("Your notes could not be saved.")));
    EXPECT_TRUE(message.text.contains(QDir::toNativeSeparators(folder.path("gone/noteit.txt"))));
    EXPECT_TRUE(message.text.contains(QStringLiteral("Keep the notes window open")));
    EXPECT_EQ(message.buttons, MsgButtons::YesNo);
    EXPECT_EQ(message.icon, MsgIcon::Exclamation);
    // Still open, with the text to copy.
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->notesText(), QStringLiteral("keep me"));

    EXPECT_TRUE(closeWindow(notes));
    EXPECT_EQ(folder.services.messages.size(), 2);
    EXPECT_FALSE(folder.exists("gone"));
}

TEST_F(NoteItTest, FolderInTheNotesFilesPlace) {
    // A folder with the notes file's name can be neither read nor replaced. Opening shows nothing,
    // saving fails, and the No answer lets the window close.
    ASSERT_TRUE(QDir(folder.path()).mkdir("noteit.txt"));
    folder.services.answers = {MsgAnswer::No};
    QPointer<NoteIt> notes = open();
    EXPECT_TRUE(notes->notesText().isEmpty());
    type(*notes, QStringLiteral("abc"));
    EXPECT_TRUE(closeWindow(notes));
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages.at(0).buttons, MsgButtons::YesNo);
    EXPECT_TRUE(QFileInfo(folder.path("noteit.txt")).isDir());
}

TEST_F(NoteItTest, FullDiskLeavesTheOldNotesWhole) {
    const QByteArray old = "My old notes\r\nstay as they are\r\n";
    folder.write("noteit.txt", old);
    folder.services.answers = {MsgAnswer::Yes};
    QPointer<NoteIt> notes = open();
    notes->Text1->moveCursor(QTextCursor::End);
    // 20000 characters make the save larger than the 4096-byte file-size limit set below.
    notes->Text1->insertPlainText(QString(20000, u'x'));

    // A file-size limit makes the write fail as a full disk would, whoever runs
    // the test (permissions do not stop the administrator).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes the oversized write fail with an error instead of ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // close is called once, directly, so the limits can be restored right away, before any
    // assertion could leave the test early.
    const bool closed = notes->close();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(closed);
    EXPECT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.read("noteit.txt"), old);
    // Only noteit.txt remains: the failed save left neither a truncated file nor a leftover extra
    // one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"noteit.txt"});

    // With room again, closing saves.
    EXPECT_TRUE(closeWindow(notes));
    // The single Yes answer has been used. With the limit gone, the second close saves the old
    // notes plus the appended x's, as UTF-8.
    EXPECT_EQ(folder.read("noteit.txt"),
              (QStringLiteral("My old notes\r\nstay as they are\r\n") + QString(20000, u'x')).toUtf8());
}

// One kind of notes file the window refuses to load; fill writes it through an open QFile.
struct RefusedFile {
    const char* name;
    const char* limitText;  // as the message names the limit
    std::function<void(QFile&)> fill;
};

class RefusedNotes : public NoteItTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedNotes, AreNotShownAndNeverWrittenOver) {
    QFile file(folder.path("noteit.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    GetParam().fill(file);
    file.close();
    const QByteArray before = folder.read("noteit.txt");

    QPointer<NoteIt> notes = open();
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_TRUE(folder.services.messages.at(0).text.contains(QLatin1String(GetParam().limitText)));
    EXPECT_EQ(folder.services.messages.at(0).buttons, MsgButtons::Ok);
    // A refused file is not shown, and its single message has only an OK button.
    EXPECT_TRUE(notes->notesText().isEmpty());
    // Nothing typed: closes without a word and without touching the file.
    EXPECT_TRUE(closeWindow(notes));
    EXPECT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.read("noteit.txt"), before);

    // Typing makes the close try to save. The first Yes keeps the window open, the No then lets it
    // close, and the file keeps its old bytes.
    folder.services.answers = {MsgAnswer::Yes, MsgAnswer::No};
    notes = open();
    type(*notes, QStringLiteral("new"));
    EXPECT_FALSE(closeWindow(notes));
    EXPECT_TRUE(folder.services.messages.last().text.contains(QStringLiteral("left as it is")));
    EXPECT_TRUE(closeWindow(notes));
    EXPECT_EQ(folder.read("noteit.txt"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedNotes,
    ::testing::Values(RefusedFile{"TooLarge", "larger than 16 MB",
                                  [](QFile& file) { ASSERT_TRUE(file.resize(kMaxTextFileBytes + 1)); }},
                      RefusedFile{"LineTooLong", "a line of more than 100000 characters",
                                  [](QFile& file) {
                                      // kMaxLineCharacters + 1 NUL bytes follow a short first
                                      // line, so the second line alone is over the line limit.
                                      file.write("first line\r\n" +
                                                 QByteArray(kMaxLineCharacters + 1, '\0'));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Note It open twice: the second window to close finds the first one's notes
// saved since it read the file, and keeps them before its own.
TEST_F(NoteItTest, TwoWindowsKeepBothTextsWhicheverClosesLast) {
    folder.write("noteit.txt", "shared\r\n");
    QPointer<NoteIt> first = open();
    QPointer<NoteIt> second = open();
    type(*first, QStringLiteral("from the first"));
    type(*second, QStringLiteral("from the second"));
    EXPECT_TRUE(closeWindow(first));
    // The first close saves onto an unchanged file, so there is no merge and no message.
    EXPECT_EQ(folder.read("noteit.txt"), QByteArray("shared\r\nfrom the first"));
    EXPECT_TRUE(folder.services.messages.isEmpty());

    EXPECT_TRUE(closeWindow(second));
    const QByteArray notes = folder.read("noteit.txt");
    // The dated separator sits between the two texts; only the text around the date is checked.
    EXPECT_TRUE(notes.startsWith("shared\r\nfrom the first\r\n----- Notes of another Note It window, saved "))
        << notes.constData();
    EXPECT_TRUE(notes.endsWith(" -----\r\nshared\r\nfrom the second")) << notes.constData();
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_EQ(folder.services.messages.at(0).icon, MsgIcon::Information);

    // A window in which nothing was typed leaves the other's notes as they are.
    QPointer<NoteIt> typing = open();
    QPointer<NoteIt> idle = open();
    type(*typing, QStringLiteral(" and more"));
    EXPECT_TRUE(closeWindow(typing));
    const QByteArray typed = folder.read("noteit.txt");
    EXPECT_TRUE(typed.endsWith("from the second\r\n and more")) << typed.constData();
    // The idle window has nothing to save, so it writes nothing, even though the file changed
    // after it read it.
    EXPECT_TRUE(closeWindow(idle));
    EXPECT_EQ(folder.read("noteit.txt"), typed);
}

TEST_F(NoteItTest, UnreadableFileIsNotWrittenOver) {
    if (!QFile::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc";
    // A symlink to /proc/self/mem exists but cannot be read as a notes file. Opening is silent,
    // and only the save reports the read failure.
    ASSERT_TRUE(QFile::link("/proc/self/mem", folder.path("noteit.txt")));
    folder.services.answers = {MsgAnswer::No};
    QPointer<NoteIt> notes = open();
    EXPECT_TRUE(folder.services.messages.isEmpty());
    type(*notes, QStringLiteral("abc"));
    EXPECT_TRUE(closeWindow(notes));
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_TRUE(folder.services.messages.at(0).text.contains(QStringLiteral("could not be read")));
    // The link still points at its target, so the file was not written over.
    EXPECT_EQ(QFileInfo(folder.path("noteit.txt")).symLinkTarget(), QStringLiteral("/proc/self/mem"));
}

}  // namespace
}  // namespace tarvelo
