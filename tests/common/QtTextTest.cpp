#include "common/QtText.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QFile>
#include <QTemporaryDir>

namespace tarvelo {
namespace {

TEST(QtText, ConvertsUtf8BothWays) {
    const std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x82\xAC \xF0\x9F\x93\xA1";
    const QString q = fromUtf8(text);
    EXPECT_EQ(q, QString::fromUtf8("Grüße € 📡"));
    EXPECT_EQ(toStdUtf8(q), text);
    EXPECT_EQ(fromUtf8(std::string("a\0b", 3)).size(), 3);
}

TEST(QtText, UpperCaseKeepsTheLength) {
    const QString text = QString::fromUtf8("straße ŉ ΐ ﬀ jo20aw ÿ мир");
    const QString upper = upperSameLength(text);
    EXPECT_EQ(upper, QString::fromUtf8("STRAßE ŉ ΐ ﬀ JO20AW Ÿ МИР"));
    EXPECT_EQ(upper.size(), text.size());
    EXPECT_EQ(upperSameLength(QString::fromUtf8("𐐨")), QString::fromUtf8("𐐀"));
}

// The plain upper case and the Qt one must agree, or a text would match in one
// place and not in the other. Characters newer than the table's Unicode data
// are left out: the table is regenerated from Qt when they matter.
TEST(QtText, PlainUpperCaseAgreesWithQt) {
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const QChar::UnicodeVersion version = QChar::unicodeVersion(c);
        if (version == QChar::Unicode_Unassigned || version > QChar::Unicode_14_0) continue;
        if (upperChar(c) != QChar::toUpper(c) && ++differences <= 10)
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c);
    }
    EXPECT_EQ(differences, 0);
}

class TextFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(TextFiles, DecodesUtf8AndWindows1252) {
    EXPECT_EQ(readTextFile(write("u.txt", "Caf\xC3\xA9\r\n")), QString::fromUtf8("Café\r\n"));
    EXPECT_EQ(readTextFile(write("w.txt", "Caf\xE9 \x80\r\n")), QString::fromUtf8("Café €\r\n"));
    EXPECT_EQ(readTextFile(write("b.txt", "\xEF\xBB\xBFJO20")), QStringLiteral("JO20"));
    EXPECT_EQ(readTextFile(write("e.txt", "")), QString());
    EXPECT_EQ(readTextFile(write("z.txt", QByteArray("a\0b", 3)))->size(), 3);
}

TEST_F(TextFiles, MissingOrOversizedFilesAreRefused) {
    EXPECT_EQ(readTextFile(dir.filePath("missing.txt")), std::nullopt);
    EXPECT_EQ(readTextFile(dir.path()), std::nullopt);  // a folder
    const QString path = write("big.txt", QByteArray(100, 'x'));
    EXPECT_EQ(readTextFile(path, 99), std::nullopt);
    ASSERT_TRUE(readTextFile(path, 100).has_value());
    EXPECT_EQ(readTextFile(path, 100)->size(), 100);
    EXPECT_EQ(readTextFile(path, -1), std::nullopt);
}

// Files that report no size (as the kernel's own do) are read to their end, and
// still refused past the limit.
TEST_F(TextFiles, FilesWithoutASizeAreReadUpToTheLimit) {
    const QString status = QStringLiteral("/proc/self/status");
    if (!QFile::exists(status)) GTEST_SKIP() << "no /proc on this system";
    const auto text = readTextFile(status);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->startsWith(QStringLiteral("Name:")));
    EXPECT_EQ(readTextFile(status, 10), std::nullopt);
}

TEST_F(TextFiles, ReportsTheEncodingOfAFile) {
    EXPECT_EQ(fileEncoding(write("u.txt", "Caf\xC3\xA9")), Encoding::Utf8);
    EXPECT_EQ(fileEncoding(write("w.txt", "Caf\xE9")), Encoding::Windows1252);
    EXPECT_EQ(fileEncoding(write("e.txt", "")), Encoding::Utf8);
    EXPECT_EQ(fileEncoding(dir.filePath("missing.txt")), Encoding::Utf8);
}

}  // namespace
}  // namespace tarvelo
