// The per-user store's codec: reading the settings library's layout, editing
// one value in place, and the file on disk.
#include "common/UserStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "tests/common/UserStoreCases.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

TEST(UserStore, ReadsValuesAsTheSettingsLibrary) {
    for (const test::StoreReadCase& c : test::kStoreReadCases)
        EXPECT_EQ(UserStore(c.file).value(c.section, c.key), c.expected)
            << c.file << " [" << c.section << "] " << c.key;
}

struct EditCase {
    const char* before;
    const char* section;
    const char* key;
    const char* text;
    const char* after;
};

TEST(UserStore, EditChangesOnlyTheValueItSets) {
    const EditCase cases[] = {
        {"", "Tarvelo", "Path", "/opt/tarvelo", "[Tarvelo]\nPath=/opt/tarvelo\n"},
        {"", "Tarvelo map window", "Show", "1", "[Tarvelo%20map%20window]\nShow=1\n"},
        {"", "General", "k", "v", "[%General]\nk=v\n"},
        {"[A]\nx=1\n", "Tarvelo", "Path", "/p", "[A]\nx=1\n\n[Tarvelo]\nPath=/p\n"},
        {"[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"\xEF\xBB\xBF", "B", "k", "v", "\xEF\xBB\xBF[B]\nk=v\n"},
        // A new key follows the last of its section, before blank lines and
        // the next section; comments and other keys stay.
        {"; mine\n[T]\nb=2 ; note\n\n[U]\nc=3\n", "T", "a", "1",
         "; mine\n[T]\nb=2 ; note\na=1\n\n[U]\nc=3\n"},
        {"[T]\n[U]\n", "T", "a", "1", "[T]\na=1\n[U]\n"},
        {"[T]\r\nb=2\r\n", "T", "a", "1", "[T]\r\nb=2\r\na=1\r\n"},
        // A value is replaced where it stands, its comment kept; the last entry
        // of a key is the one replaced.
        {"[T]\nk = old ;c\nz=9\n", "T", "k", "new", "[T]\nk =new;c\nz=9\n"},
        {"[T]\nk=1\nk=2\n", "T", "k", "3", "[T]\nk=1\nk=3\n"},
        // Texts as the library writes them.
        {"[T]\nk=\n", "T", "k", " lead", "[T]\nk=\" lead\"\n"},
        {"[T]\nk=\n", "T", "k", "a,b;c=d", "[T]\nk=\"a,b;c=d\"\n"},
        {"[T]\nk=\n", "T", "k", "say \"hi\" \\", "[T]\nk=say \\\"hi\\\" \\\\\n"},
        {"[T]\nk=\n", "T", "k", "@x", "[T]\nk=@@x\n"},
        {"[T]\nk=\n", "T", "k", "t\tn\nc\x01" "9", "[T]\nk=t\\tn\\nc\\x1\\x39\n"},
        {"[T]\nk=\n", "T", "k", "\xC3\xBC 100%", "[T]\nk=\xC3\xBC 100%\n"},
        {"[T]\nk=x\n", "T", "k", "", "[T]\nk=\n"},
        {"[T]\nk=\n", "T", "a/b", "v", "[T]\nk=\na\\b=v\n"},
    };
    for (const EditCase& c : cases) {
        UserStore store(c.before);
        EXPECT_EQ(store.setValue(c.section, c.key, c.text), UserStore::Edit::Changed) << c.before;
        EXPECT_EQ(store.bytes(), c.after) << c.before;
        EXPECT_EQ(store.value(c.section, c.key), c.text) << c.before;
        // Setting it again changes nothing.
        EXPECT_EQ(store.setValue(c.section, c.key, c.text), UserStore::Edit::Unchanged);
        EXPECT_EQ(store.bytes(), c.after);
    }
}

TEST(UserStore, TextsComeBackAsSet) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "", " ", "  both  ", "\t", "a=b", "a;b", "a,b", "\"", "\\", "\\\\x41", "100%", "%41", "@", "@@",
        "@Invalid()", "@String(x)", "@ByteArray(y)", "nul\0"s "12", "\0"s, "\x01" "f", "\x7f", "\r\n",
        "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "x\\\n", "\"quoted\"", "[T]", "a\\", ";", "=", ",",
    };
    UserStore store("[Other]\nkeep=\"me\"\n");
    for (const std::string& text : texts) {
        for (const char* key : {"k", "second"}) {
            const UserStore::Edit edit = store.setValue("T", key, text);
            EXPECT_NE(edit, UserStore::Edit::Refused) << text;
            EXPECT_EQ(store.value("T", key), text) << store.bytes();
        }
        EXPECT_EQ(store.value("Other", "keep"), "me");
    }
}

TEST(UserStore, EditRefusedWhereTheFileWouldSwallowIt) {
    // A quote or a '\' left open by a hand edit would take a line added after
    // it into its own value: the store stays as it was.
    const char* files[] = {"[T]\nk=\"open\n", "[T]\nk=abc\\", "[T]\nk=\"open\n[U]\nj=1\n"};
    for (const char* file : files) {
        UserStore store(file);
        EXPECT_EQ(store.setValue("T", "new", "v"), UserStore::Edit::Refused) << file;
        EXPECT_EQ(store.bytes(), file);
        EXPECT_EQ(store.value("T", "new"), std::nullopt);
    }
}

class UserStoreFile : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string file = folder.path("config/Vemtu.conf");

    static ino_t inode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(UserStoreFile, WritesCreateTheFileAndReadBack) {
    EXPECT_EQ(readUserValue(file, "Tarvelo", "Path"), std::nullopt);
    ASSERT_FALSE(writeUserValue(file, "Tarvelo", "Path", "/opt/my tarvelo"));
    ASSERT_FALSE(writeUserValue(file, "Tarvelo rotator", "Host", "localhost"));
    EXPECT_EQ(folder.read("config/Vemtu.conf"),
              "[Tarvelo]\nPath=/opt/my tarvelo\n\n[Tarvelo%20rotator]\nHost=localhost\n");
    EXPECT_EQ(readUserValue(file, "Tarvelo", "Path"), "/opt/my tarvelo");
}

TEST_F(UserStoreFile, SameValueWritesNothingAndANewOneReplacesTheFile) {
    std::filesystem::create_directory(folder.path("config"));
    folder.write("config/Vemtu.conf", "[Other]\nx=1\n[Tarvelo]\nPath=/p\n");
    const ino_t before = inode(file);
    ASSERT_FALSE(writeUserValue(file, "Tarvelo", "Path", "/p"));
    EXPECT_EQ(inode(file), before);
    ASSERT_FALSE(writeUserValue(file, "Tarvelo", "Path", "/q"));
    // Replaced whole, as every save is: a new file took the old one's place.
    EXPECT_NE(inode(file), before);
    EXPECT_EQ(folder.read("config/Vemtu.conf"), "[Other]\nx=1\n[Tarvelo]\nPath=/q\n");
}

TEST_F(UserStoreFile, FilesThatCannotTakeTheValueAreLeftAlone) {
    std::filesystem::create_directory(folder.path("config"));
    // Larger than any store: refused, neither read nor overwritten.
    const std::string large = "[T]\nk=" + std::string(2 << 20, 'x') + "\n";
    folder.write("config/Vemtu.conf", large);
    EXPECT_EQ(readUserValue(file, "T", "k"), std::nullopt);
    EXPECT_EQ(writeUserValue(file, "T", "k", "v").code, kFileTooLarge);
    EXPECT_EQ(folder.read("config/Vemtu.conf"), large);
    // A quote left open.
    folder.write("config/Vemtu.conf", "[T]\nk=\"open\n");
    EXPECT_EQ(writeUserValue(file, "T", "j", "v").code, kTypeMismatch);
    EXPECT_EQ(folder.read("config/Vemtu.conf"), "[T]\nk=\"open\n");
    // A folder where the file should be.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_TRUE(writeUserValue(file, "T", "k", "v"));
    EXPECT_EQ(readUserValue(file, "T", "k"), std::nullopt);
    // No home folder at all.
    EXPECT_EQ(writeUserValue("", "T", "k", "v").code, kPathNotFound);
}

// One action's values go in one save: all of them, or none when the file
// cannot take one.
TEST_F(UserStoreFile, SeveralValuesAreSavedTogetherOrNotAtAll) {
    const UserValues rotator = {{"On", "1"}, {"Host", "rot.local"}, {"Port", "4533"}};
    ASSERT_FALSE(writeUserValues(file, "Tarvelo rotator", rotator));
    EXPECT_EQ(folder.read("config/Vemtu.conf"), "[Tarvelo%20rotator]\nOn=1\nHost=rot.local\nPort=4533\n");
    EXPECT_EQ(readUserSection(file, "Tarvelo rotator"),
              (std::map<std::string, std::string>{{"Host", "rot.local"}, {"On", "1"}, {"Port", "4533"}}));
    const ino_t before = inode(file);
    ASSERT_FALSE(writeUserValues(file, "Tarvelo rotator", rotator));
    EXPECT_EQ(inode(file), before);

    // The first value would fit, the second would be swallowed by the open quote.
    folder.write("config/Vemtu.conf", "[T]\na=1\nk=\"open\n");
    EXPECT_EQ(writeUserValues(file, "T", {{"a", "2"}, {"j", "v"}}).code, kTypeMismatch);
    EXPECT_EQ(folder.read("config/Vemtu.conf"), "[T]\na=1\nk=\"open\n");
}

// A section reads as its keys would one by one: the last entry holds, other
// kinds of value and other sections' keys are left out.
TEST(UserStore, ASectionReadsAsItsKeysOneByOne) {
    const UserStore store("[T]\nk=1\nk=2\nl=@Invalid()\n[T2]\nm=3\n[General]\ng=4\nx/y=5\n[T]\nn=6\n");
    const struct {
        const char* section;
        std::map<std::string, std::string> values;
    } cases[] = {
        {"T", {{"k", "2"}, {"n", "6"}}},
        {"T2", {{"m", "3"}}},
        {"", {{"g", "4"}}},
        {"x", {{"y", "5"}}},
        {"none", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.sectionValues(c.section), c.values) << c.section;
        for (const auto& [key, text] : c.values) EXPECT_EQ(store.value(c.section, key), text) << key;
    }
}

TEST(UserStore, FileFollowsTheConfigFolder) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(userStoreFile("Vemtu"), "/tmp/cfg/Vemtu.conf");
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/op", 1);
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(userStoreFile("Vemtu"), "/home/op/.config/Vemtu.conf");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userStoreFile("Vemtu"), "/home/op/.config/Vemtu.conf");
    // No absolute home: no store.
    ::setenv("HOME", "op", 1);
    EXPECT_EQ(userStoreFile("Vemtu"), "");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    else ::unsetenv("HOME");
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace tarvelo
