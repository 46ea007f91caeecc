// The text boxes' line ends, and reading and writing the notes and manual files.
#include "accessories/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "common/QtFiles.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

using test::ProgramFolder;

// One row of the round-trip table. It holds the text handed to setBoxText and the number of
// paragraphs (document blocks) the box must show for it. name becomes the test's suffix.
struct BoxCase {
    const char* name;
    QString text;
    int paragraphs;  // as the box shows them
};

// Parameterised over BoxCase, so every text in the table goes through the same round trip.
class BoxText : public ::testing::TestWithParam<BoxCase> {};

// The round trip must give back the exact string, line ends included, so an untouched box writes
// back exactly what it was given.
TEST_P(BoxText, GivesBackWhatItWasGiven) {
    QPlainTextEdit box;
    setBoxText(box, GetParam().text);
    EXPECT_EQ(boxText(box), GetParam().text);
    // A text that ends in a line end shows one more, empty paragraph. "abc\r\n" gives "abc" and ""
    // for 2, and "a\nb\r\nc\rd\n" gives a, b, c, d and a last empty one for 5.
    EXPECT_EQ(box.document()->blockCount(), GetParam().paragraphs);
    // Filling the box is no edit: the document must come out unmodified.
    EXPECT_FALSE(box.document()->isModified());
}

// The Nul case is built with an explicit length of 5 so that the NUL and what follows it are part
// of the text. The Empty case, QString(), still shows one empty paragraph.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoxText,
    ::testing::Values(BoxCase{"Empty", QString(), 1}, BoxCase{"NoLineEnd", QStringLiteral("abc"), 1},
                      BoxCase{"CrLf", QStringLiteral("abc\r\n"), 2},
                      BoxCase{"Lines", QStringLiteral("a\r\nb\r\n\r\nc"), 4},
                      // Lines ended by LF alone show as lines of their own and keep their LF.
                      BoxCase{"LoneLf", QStringLiteral("one\ntwo\n\r\n"), 4},
                      BoxCase{"LoneCr", QStringLiteral("x\ry"), 2},
                      BoxCase{"Mixed", QStringLiteral("a\nb\r\nc\rd\n"), 5},
                      BoxCase{"Unicode", QStringLiteral(u"Grüße € ñ\r\nПривет 😀\r\n"), 3},
                      BoxCase{"NoBreakSpaceAndTab", QStringLiteral(u"a\u00a0b\tc"), 1},
                      BoxCase{"ParagraphSeparatorKept", QStringLiteral(u"a\u2029b"), 2},
                      BoxCase{"Nul", QString::fromUtf16(u"a\0b\r\n", 5), 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Return typed after a CRLF text stores CRLF. Typing also marks the document modified, which
// setBoxText does not.
TEST(BoxText, TypedTextEndsInCrLf) {
    QPlainTextEdit box;
    setBoxText(box, QStringLiteral("abc\r\n"));
    // Typing goes at the very end, into the empty last paragraph that the closing CRLF left.
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("x"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("y"));
    EXPECT_EQ(boxText(box), QStringLiteral("abc\r\nx\r\ny"));
    EXPECT_TRUE(box.document()->isModified());
}

// The new paragraph takes LF because LF ends the text's first line, even though the paragraph
// before it ends in CRLF.
TEST(BoxText, ParagraphsWithoutAnEndTakeTheTextsFirstLineEnd) {
    QPlainTextEdit box;
    setBoxText(box, QStringLiteral("one\ntwo\r\n"));
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("x"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("y"));
    EXPECT_EQ(boxText(box), QStringLiteral("one\ntwo\r\nx\ny"));
}

// Return at the end of paragraph 0, whose line ends in LF, splits it, and the new line keeps LF.
// The CRLF further on is left as it was.
TEST(BoxText, NewLineInALfLineKeepsThatFilesLineEnd) {
    QPlainTextEdit box;
    setBoxText(box, QStringLiteral("one\ntwo\n\r\n"));
    QTextCursor cursor(box.document()->findBlockByNumber(0));
    cursor.movePosition(QTextCursor::EndOfBlock);
    box.setTextCursor(cursor);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("new"));
    EXPECT_EQ(boxText(box), QStringLiteral("one\nnew\ntwo\n\r\n"));
}

// setBoxText chooses the wrap mode for each text it is given, so the same box goes back to word
// wrapping once no line is that long.
TEST(BoxText, VeryLongLineWrapsAnywhere) {
    // Word wrapping an unbroken line of this length would take the box minutes.
    QPlainTextEdit box;
    const QString line(200000, u'x');
    setBoxText(box, line + QStringLiteral("\r\n"));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(boxText(box), line + QStringLiteral("\r\n"));

    // The mode is chosen again on each setBoxText call, not set once for the box.
    setBoxText(box, QStringLiteral("short lines\r\nwrap at words\r\n"));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// loadLinesFile returns a status together with the text. A last line without a line end gains one.
TEST(LoadLinesFile, StatusAndText) {
    ProgramFolder folder;
    // A name with no file behind it gives Missing rather than Unreadable.
    EXPECT_EQ(loadLinesFile(systemPath(folder.path("none.txt"))).status, LoadedText::Status::Missing);

    folder.write("notes.txt", "abc");
    LoadedText loaded = loadLinesFile(systemPath(folder.path("notes.txt")));
    EXPECT_EQ(loaded.status, LoadedText::Status::Loaded);
    // With no line end anywhere in the file, the added end is CRLF: "abc" comes back as "abc\r\n".
    EXPECT_EQ(loaded.text, QStringLiteral("abc\r\n"));

    folder.write("empty.txt", "");
    loaded = loadLinesFile(systemPath(folder.path("empty.txt")));
    EXPECT_EQ(loaded.status, LoadedText::Status::Loaded);
    // An empty file loads as empty text, with no line end added.
    EXPECT_TRUE(loaded.text.isEmpty());

    // Not valid UTF-8: Windows-1252.
    folder.write("old.txt", "caf\xE9\r\n\x80 5");
    EXPECT_EQ(loadLinesFile(systemPath(folder.path("old.txt"))).text,
              QStringLiteral(u"café\r\n€ 5\r\n"));

    // Lines keep their own ends; a last line without one gets the first one's.
    folder.write("lf.txt", "one\ntwo\r\nthree");
    // The first line ends in LF, so "three" gets "\n", while "two" keeps its own CRLF.
    EXPECT_EQ(loadLinesFile(systemPath(folder.path("lf.txt"))).text,
              QStringLiteral("one\ntwo\r\nthree\n"));

    // A folder in the file's place cannot be read.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.txt"));
    EXPECT_EQ(loadLinesFile(systemPath(folder.path("folder.txt"))).status,
              LoadedText::Status::Unreadable);
}

// kMaxTextFileBytes limits the file's size in bytes. One byte over gives TooLarge and empty text.
TEST(LoadLinesFile, RefusesFilesOverTheLimit) {
    ProgramFolder folder;
    QFile big(folder.path("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize makes the file one byte longer than the limit without writing any content.
    ASSERT_TRUE(big.resize(kMaxTextFileBytes + 1));
    big.close();
    LoadedText loaded = loadLinesFile(systemPath(folder.path("big.txt")));
    EXPECT_EQ(loaded.status, LoadedText::Status::TooLarge);
    EXPECT_TRUE(loaded.text.isEmpty());

    // At the limit, in lines of 64 characters: read.
    QByteArray lines = QByteArray(62, 'x') + "\r\n";
    // Each line is 64 bytes and is repeated limit/64 times. The ASSERT below holds only while the
    // limit is a multiple of 64.
    lines = lines.repeated(kMaxTextFileBytes / lines.size());
    ASSERT_EQ(lines.size(), kMaxTextFileBytes);
    folder.write("big.txt", lines);
    loaded = loadLinesFile(systemPath(folder.path("big.txt")));
    EXPECT_EQ(loaded.status, LoadedText::Status::Loaded);
    // Every line already ends in CRLF, so nothing is appended, and the text's length in characters
    // equals the byte limit.
    EXPECT_EQ(loaded.text.size(), kMaxTextFileBytes);
}

// kMaxLineCharacters is the longest line allowed. One character more in any line refuses the whole
// file and gives empty text.
TEST(LoadLinesFile, RefusesLinesOverTheLimit) {
    ProgramFolder folder;
    const QByteArray longest(kMaxLineCharacters, 'x');
    // Any line end ends a line here, a lone LF too: the box shows it so.
    folder.write("n.txt", longest + "\n" + longest + "\r" + longest);
    // Three lines, each exactly at the limit and separated by LF and by CR, all pass because each
    // line end starts a new line.
    EXPECT_EQ(loadLinesFile(systemPath(folder.path("n.txt"))).status, LoadedText::Status::Loaded);
    folder.write("n.txt", "short\r\n" + longest + "x\r\n");
    LoadedText loaded = loadLinesFile(systemPath(folder.path("n.txt")));
    EXPECT_EQ(loaded.status, LoadedText::Status::LineTooLong);
    EXPECT_TRUE(loaded.text.isEmpty());
    // Characters count, not bytes.
    folder.write("n.txt", QString(kMaxLineCharacters, u'é').toUtf8());
    EXPECT_EQ(loadLinesFile(systemPath(folder.path("n.txt"))).status, LoadedText::Status::Loaded);
}

TEST(LoadLinesFile, FileThatCannotBeRead) {
    // Reading this file fails even for the administrator, whom permissions do not stop.
    if (!QFile::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc";
    ProgramFolder folder;
    // The link puts /proc/self/mem in the program folder under an ordinary text file name.
    ASSERT_TRUE(QFile::link("/proc/self/mem", folder.path("noteit.txt")));
    EXPECT_EQ(loadLinesFile(systemPath(folder.path("noteit.txt"))).status,
              LoadedText::Status::Unreadable);
}

// saveTextFile returns an empty string on success and a message otherwise. The text is written
// with no line end added or changed.
TEST(SaveTextFile, WritesTheTextUnchanged) {
    ProgramFolder folder;
    EXPECT_TRUE(saveTextFile(systemPath(folder.path("n.txt")), QStringLiteral("abc")).isEmpty());
    EXPECT_EQ(folder.read("n.txt"), QByteArray("abc"));
    EXPECT_TRUE(
        saveTextFile(systemPath(folder.path("n.txt")), QStringLiteral(u"Привет 😀\r\n")).isEmpty());
    EXPECT_EQ(folder.read("n.txt"), QStringLiteral(u"Привет 😀\r\n").toUtf8());
    // Saving empty text still leaves a file of zero bytes rather than removing it.
    EXPECT_TRUE(saveTextFile(systemPath(folder.path("n.txt")), QString()).isEmpty());
    EXPECT_TRUE(folder.exists("n.txt"));
    EXPECT_EQ(folder.read("n.txt"), QByteArray());
}

TEST(SaveTextFile, KeepsAWindows1252FileSoWhileTheTextFits) {
    ProgramFolder folder;
    folder.write("n.txt", "caf\xE9\r\n");
    EXPECT_TRUE(
        saveTextFile(systemPath(folder.path("n.txt")), QStringLiteral(u"café crème\r\n")).isEmpty());
    // The file that was already Windows-1252 is written back in that encoding while every
    // character of the text fits it.
    EXPECT_EQ(folder.read("n.txt"), QByteArray("caf\xE9 cr\xE8me\r\n"));
    // A character Windows-1252 cannot hold: the whole file becomes UTF-8.
    EXPECT_TRUE(saveTextFile(systemPath(folder.path("n.txt")), QStringLiteral(u"café Ж\r\n")).isEmpty());
    EXPECT_EQ(folder.read("n.txt"), QStringLiteral(u"café Ж\r\n").toUtf8());
}

TEST(SaveTextFile, FailuresAreReportedAndLeaveNoFile) {
    ProgramFolder folder;
    EXPECT_FALSE(
        saveTextFile(systemPath(folder.path("missing/n.txt")), QStringLiteral("abc")).isEmpty());
    // A failed save does not create the missing folder.
    EXPECT_FALSE(QFile::exists(folder.path("missing")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("n.txt"));
    EXPECT_FALSE(saveTextFile(systemPath(folder.path("n.txt")), QStringLiteral("abc")).isEmpty());
    EXPECT_TRUE(QFileInfo(folder.path("n.txt")).isDir());
    // No file of any name is left next to the folder, such as a partly written one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

}  // namespace
}  // namespace tarvelo
