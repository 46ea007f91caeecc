// The manual viewer.
#include "accessories/Help.h"

#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "accessories/TextFiles.h"
#include "common/ActivationWatcher.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

using test::ProgramFolder;

// Checks the fixed look of the viewer: a modal window with a read-only, fixed-pitch 9-point box,
// pale yellow behind dark grey text, and a vertical scroll bar that is always shown.
TEST(Help, Window) {
    ProgramFolder folder;
    Help help(folder.ctx);
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Help: Reading Tarvelo Manual 'README.TXT'"));
    EXPECT_TRUE(help.isModal());
    EXPECT_TRUE(isProgramWindow(&help));
    EXPECT_EQ(help.findChild<QLabel*>("Label1")->text(), QStringLiteral("Tarvelo HELP"));
    ASSERT_EQ(help.findChild<QPlainTextEdit*>("Text1"), help.Text1);
    EXPECT_TRUE(help.Text1->isReadOnly());
    EXPECT_TRUE(QFontInfo(help.Text1->font()).fixedPitch());
    EXPECT_EQ(help.Text1->font().pointSize(), 9);
    EXPECT_EQ(help.Text1->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(help.Text1->palette().color(QPalette::Text), QColor(64, 64, 64));
    EXPECT_EQ(help.Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(Help, ShowsTheManualWithALineEndAfterTheLastLineAndLeavesTheFileAlone) {
    ProgramFolder folder;
    const QByteArray manual = "TARVELO\r\n\r\nA manual\r\nlast line";
    folder.write("readme.txt", manual);
    {
        Help help(folder.ctx);
        EXPECT_EQ(boxText(*help.Text1), QStringLiteral("TARVELO\r\n\r\nA manual\r\nlast line\r\n"));
        // Five blocks: the four lines, and the empty one after the line end added to the last
        // line.
        EXPECT_EQ(help.Text1->document()->blockCount(), 5);
    }
    // The window is gone by now and the file's bytes still match, so the added line end existed
    // only in the box.
    EXPECT_EQ(folder.read("readme.txt"), manual);
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

TEST(Help, TypingChangesNothingButSelectingWorks) {
    ProgramFolder folder;
    folder.write("readme.txt", "line one\r\nline two\r\n");
    Help help(folder.ctx);
    help.show();
    help.Text1->setFocus();
    // Typed letters, Delete and Return all leave the read-only text unchanged. Shift+End still
    // selects from the cursor at the start to the end of the first line.
    QTest::keyClicks(help.Text1, QStringLiteral("xyz"));
    QTest::keyClick(help.Text1, Qt::Key_Delete);
    QTest::keyClick(help.Text1, Qt::Key_Return);
    EXPECT_EQ(boxText(*help.Text1), QStringLiteral("line one\r\nline two\r\n"));
    QTest::keyClick(help.Text1, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(help.Text1->textCursor().selectedText(), QStringLiteral("line one"));
}

TEST(Help, ReadsTheManualAgainAtEachOpening) {
    ProgramFolder folder;
    folder.write("readme.txt", "old\r\n");
    // Each temporary window reads the file in its constructor, so the second one sees the
    // rewritten bytes.
    EXPECT_EQ(boxText(*Help(folder.ctx).Text1), QStringLiteral("old\r\n"));
    folder.write("readme.txt", "new\r\n");
    EXPECT_EQ(boxText(*Help(folder.ctx).Text1), QStringLiteral("new\r\n"));
}

// Missing and empty manuals both give an empty box and add no message. Only the size and line
// limits below produce messages.
TEST(Help, BadManuals) {
    ProgramFolder folder;
    // Missing: empty, no message.
    EXPECT_TRUE(boxText(*Help(folder.ctx).Text1).isEmpty());
    // Empty.
    folder.write("readme.txt", "");
    EXPECT_TRUE(boxText(*Help(folder.ctx).Text1).isEmpty());
    // Binary, not UTF-8.
    QByteArray binary;
    // i * 7 % 256 gives bytes above 0x7F; for example, i = 19 gives 133, which cannot start a
    // UTF-8 character. The box is still not empty, and no message appears.
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>(i * 7 % 256);
    folder.write("readme.txt", binary);
    EXPECT_FALSE(boxText(*Help(folder.ctx).Text1).isEmpty());
    EXPECT_TRUE(folder.services.messages.isEmpty());

    // Too large: refused with a message that names the limit.
    QFile big(folder.path("readme.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize grows the file to one byte over the limit without writing any content. The viewer
    // refuses it and shows one exclamation message naming 16 MB.
    ASSERT_TRUE(big.resize(kMaxTextFileBytes + 1));
    big.close();
    EXPECT_TRUE(boxText(*Help(folder.ctx).Text1).isEmpty());
    ASSERT_EQ(folder.services.messages.size(), 1);
    EXPECT_TRUE(folder.services.messages.at(0).text.contains(QStringLiteral("16 MB")));
    EXPECT_EQ(folder.services.messages.at(0).icon, MsgIcon::Exclamation);

    // A line too long to lay out in good time: refused the same way.
    folder.write("readme.txt", QByteArray(kMaxLineCharacters + 1, 'x'));
    // A single line one character over the line limit, with no line end, is refused as well. The
    // count rises to two because messages build up on the same services.
    EXPECT_TRUE(boxText(*Help(folder.ctx).Text1).isEmpty());
    ASSERT_EQ(folder.services.messages.size(), 2);
    EXPECT_TRUE(folder.services.messages.at(1).text.contains(QStringLiteral("100000 characters")));
}

}  // namespace
}  // namespace tarvelo
