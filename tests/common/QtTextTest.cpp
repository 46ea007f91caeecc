#include "common/QtText.h"

#include <gtest/gtest.h>

#include <QChar>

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

TEST(QtText, ACaptionShowsWithoutItsMnemonicMarks) {
    const std::pair<const char*, const char*> cases[] = {
        {"P&REFIX", "PREFIX"}, {"&Find", "Find"}, {"Rock && Roll", "Rock & Roll"},
        {"plain", "plain"},    {"end&", "end"},   {"", ""},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(withoutMnemonic(QString::fromUtf8(caption)), QString::fromUtf8(shown)) << caption;
}

}  // namespace
}  // namespace tarvelo
