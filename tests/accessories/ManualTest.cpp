// The manual as shipped: the manual viewer shows it as it is, and it keeps to
// the form of the program's text files.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "accessories/Help.h"
#include "accessories/TextFiles.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

// Reads the file named by the TARVELO_SHIPPED_MANUAL macro. A file that fails to open fails the
// calling test and gives an empty array.
QByteArray shippedManual() {
    QFile file(QStringLiteral(TARVELO_SHIPPED_MANUAL));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(ShippedManual, PlainFixedPitchTextWithCrLfLinesOfAtMost78Characters) {
    const QByteArray manual = shippedManual();
    // An empty result also covers a file that could not be opened.
    ASSERT_FALSE(manual.isEmpty());
    ASSERT_TRUE(manual.endsWith("\r\n"));
    // Dropping the final CR LF and splitting on LF leaves every line but the last with a trailing
    // CR. For example, "a\r\nb\r\n" becomes "a\r" and "b".
    const QList<QByteArray> lines = manual.chopped(2).split('\n');
    int number = 0;
    for (const QByteArray& line : lines) {
        ++number;
        // Every line but the last ended by CR LF: the split left its CR.
        ASSERT_TRUE(number == lines.size() || line.endsWith('\r') || line == "\r")
            << "line " << number << " lacks CR LF";
        // The width and byte checks look at the text without its CR. Only printable ASCII 0x20 to
        // 0x7E is allowed, so tabs and UTF-8 bytes fail.
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        EXPECT_LE(text.size(), 78) << "line " << number;
        for (const char c : text) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "line " << number << ": byte " << int(c);
        }
    }
}

TEST(ShippedManual, DescribesEveryWindow) {
    const QString manual = QString::fromUtf8(shippedManual());
    for (const char* caption : {"Tarvelo 3.1.1",
                                "Add Prefix To Database",
                                "Tarvelo: World Locator Map",
                                "Map Selector",
                                "Locator Converter",
                                "NoteIT: Your Notes",
                                "About Tarvelo",
                                "Set Default",
                                "Exact",
                                "Partial",
                                "Any",
                                "Compare",
                                "country.txt",
                                "tarvelo.ini",
                                "locator.ini",
                                "noteit.txt",
                                "europe.ini",
                                "/H1",
                                "cty2country",
                                "Vemtu.conf",
                                "Natural Earth"}) {
        // Each listed caption, file name and option must appear in the manual as an exact,
        // case-sensitive substring.
        EXPECT_TRUE(manual.contains(QLatin1String(caption))) << caption;
    }
}

TEST(ShippedManual, ShownByTheManualViewerAsItIs) {
    test::ProgramFolder folder;
    folder.write("readme.txt", shippedManual());
    Help help(folder.ctx);
    // The shipped file already ends in CR LF and stays within both limits, so it passes through
    // the viewer unchanged and raises no message.
    EXPECT_EQ(boxText(*help.Text1), QString::fromUtf8(shippedManual()));
    EXPECT_TRUE(folder.services.messages.isEmpty());
}

}  // namespace
}  // namespace tarvelo
