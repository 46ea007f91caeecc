// The per-user store's codec beside the Qt settings library: each reads what
// the other wrote, and a value alone in a new file is written byte for byte as
// the library writes it.
#include "common/UserStore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/QtText.h"
#include "tests/common/UserStoreCases.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

using namespace std::string_literals;

QString libraryKey(std::string_view section, std::string_view key) {
    return fromUtf8(section.empty() ? std::string(key) : std::string(section) + "/" + std::string(key));
}

std::string bytesOf(const std::string& file) { return readFileBytes(file, 1 << 20).bytes; }

// What the library reads for a key: its text, nullopt when there is no value
// or the value is no text (a list, a rectangle). Read from a copy of its own,
// so the library's cache of a file it has read before never answers.
std::optional<std::string> libraryValue(const std::string& file, std::string_view section,
                                        std::string_view key) {
    static int copies = 0;
    const QString copy = QString::fromStdString(file) + QStringLiteral(".read%1").arg(++copies);
    if (!QFile::copy(QString::fromStdString(file), copy)) return "(no copy)";
    const QSettings settings(copy, QSettings::IniFormat);
    const QVariant value = settings.value(libraryKey(section, key));
    if (value.typeId() == QMetaType::QString) return toStdUtf8(value.toString());
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    return std::nullopt;
}

void libraryWrite(const std::string& file, std::string_view section, std::string_view key,
                  const std::string& text) {
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    settings.setValue(libraryKey(section, key), fromUtf8(text));
    settings.sync();
    ASSERT_EQ(settings.status(), QSettings::NoError);
}

// Texts that need the layout's quoting and escapes.
const std::string kTexts[] = {
    "/opt/tarvelo", "", " lead", "trail ", "  both  ", "\t tab", "a=b", "a;b", "a,b", "a, b,", "say \"hi\"",
    "back\\slash", "\\x41", "\xC3\xBCn\xC3\xAF \xE2\x82\xAC", "\xF0\x9F\x98\x80", "100%", "%41%U0041",
    "@at", "@", "@Invalid()", "@String(x)", "@ByteArray(y)", "nul\0"s "12", "ctl\x01" "f\x1f" "0", "\x7f",
    "two\nlines\r\n", "[T]", ";", "=", "\"", "ends\\",
};
// Keys and sections with characters their names escape, taken in turn with
// the texts (every pair would take long: the library syncs each write).
const std::pair<std::string, std::string> kNames[] = {
    {"Tarvelo", "Path"}, {"Tarvelo map window", "Show beam"}, {"Tarvelo", "\xC3\xA4 key=;%"},
    {"General", "k"}, {"sec\xE2\x82\xAC", "k.e-y_1"},
};

TEST(UserStoreBesideLibrary, CodecWritesWhatTheLibraryReads) {
    test::TempFolder folder;
    const std::string file = folder.path("Vemtu.conf");
    // Other programs' sections, comments and keys around the values.
    const std::string others =
        "; written by hand\n[Other%20program]\nkept=\"x, y\"\nlist=a,b\n\n[Tarvelo]\nEXE=tarvelo\n";
    folder.write("Vemtu.conf", others);
    std::size_t turn = 0;
    for (const std::string& text : kTexts) {
        const auto& [section, key] = kNames[turn++ % std::size(kNames)];
        // Each value once as itself and once after another.
        for (const std::string& value : {text, "x" + text}) {
            ASSERT_FALSE(writeUserValue(file, section, key, value)) << value;
            EXPECT_EQ(libraryValue(file, section, key), value) << folder.read("Vemtu.conf");
        }
        EXPECT_EQ(libraryValue(file, "Other program", "kept"), "x, y");
        EXPECT_EQ(libraryValue(file, "Tarvelo", "EXE"), "tarvelo");
    }
    EXPECT_EQ(libraryValue(file, "Other program", "list"), std::nullopt);
    EXPECT_EQ(UserStore(folder.read("Vemtu.conf")).value("Other program", "list"), std::nullopt);
    EXPECT_TRUE(folder.read("Vemtu.conf").starts_with(others.substr(0, others.size() - 1)));
}

TEST(UserStoreBesideLibrary, LibraryWritesWhatTheCodecReads) {
    test::TempFolder folder;
    std::size_t n = 0;
    for (const std::string& text : kTexts) {
        const auto& [section, key] = kNames[n % std::size(kNames)];
        // A file of its own for each, so the library's cache never answers.
        const std::string file = folder.path("s" + std::to_string(n++) + ".conf");
        libraryWrite(file, "Before", "k", "b");
        libraryWrite(file, section, key, text);
        libraryWrite(file, "Zafter", "k", "z");
        const UserStore store = readUserStoreFile(file);
        EXPECT_EQ(store.value(section, key), text) << bytesOf(file);
        EXPECT_EQ(store.value("Before", "k"), "b");
        EXPECT_EQ(store.value("Zafter", "k"), "z");
    }
}

TEST(UserStoreBesideLibrary, AValueAloneIsWrittenAsTheLibraryWritesIt) {
    test::TempFolder folder;
    std::size_t n = 0;
    for (const std::string& text : kTexts) {
        const auto& [section, key] = kNames[n % std::size(kNames)];
        const std::string name = std::to_string(n++);
        libraryWrite(folder.path("library" + name), section, key, text);
        ASSERT_FALSE(writeUserValue(folder.path("codec" + name), section, key, text));
        EXPECT_EQ(folder.read("codec" + name), folder.read("library" + name)) << text;
    }
}

TEST(UserStoreBesideLibrary, HandWrittenFilesReadAlike) {
    test::TempFolder folder;
    int n = 0;
    for (const test::StoreReadCase& c : test::kStoreReadCases) {
        if (!c.sameInLibrary) continue;
        const std::string name = "hand" + std::to_string(n++) + ".conf";
        folder.write(name, c.file);
        EXPECT_EQ(libraryValue(folder.path(name), c.section, c.key), c.expected) << c.file;
    }
}

TEST(UserStoreBesideLibrary, RandomTextsBothWays) {
    // Texts drawn from the characters the layout treats specially.
    const std::vector<std::string> pieces = {" ",  "\t", "=",  ";",  ",",  "\"", "\\", "%",  "@",
                                             "x",  "0",  "f",  "\n", "\r", "\x01", "\0"s, "(",  ")",
                                             "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "U", "7"};
    std::mt19937 random(18);
    test::TempFolder folder;
    for (int round = 0; round < 120; ++round) {
        std::string text;
        const int length = int(random() % 9);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        const std::string name = std::to_string(round);
        ASSERT_FALSE(writeUserValue(folder.path("codec" + name), "Tarvelo", "k", text));
        EXPECT_EQ(libraryValue(folder.path("codec" + name), "Tarvelo", "k"), text)
            << folder.read("codec" + name);
        libraryWrite(folder.path("library" + name), "Tarvelo", "k", text);
        EXPECT_EQ(readUserValue(folder.path("library" + name), "Tarvelo", "k"), text)
            << folder.read("library" + name);
        EXPECT_EQ(folder.read("codec" + name), folder.read("library" + name));
    }
}

}  // namespace
}  // namespace tarvelo
