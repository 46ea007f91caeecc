// Record lines and appending them to the database file.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>

#include "database/PrefixLine.h"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

TEST(PrefixLine, FixedColumnsUpperCaseAndPadding) {
    struct Case {
        const char* prefix;
        const char* dxcc;
        const char* cq;
        const char* country;
        const char* line;
    };
    const Case cases[] = {
        {"PA", "PA", "14", "NETHERLANDS",
         " 0000 PA                PA     14  NETHERLANDS "},
        {"pa", "      ", "14", "Netherlands",
         " 0000 PA                       14  NETHERLANDS "},
        {"DL", "DL", "5", "", " 0000 DL                DL     5    "},
        {"X", "", "", "", " 0000 X                             "},
        // Longer values stay whole and shift what follows.
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFG", "140", "Z",
         " 0000 ABCDEFGHIJKLMNOPQRS ABCDEFG 140  Z "},
        // Widths count characters, not bytes; upper case keeps the length.
        {"öz", "ß", "01", "Åland", " 0000 ÖZ                ß      01  ÅLAND "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildPrefixLine(c.prefix, c.dxcc, c.cq, c.country), c.line) << c.prefix;
    }
    EXPECT_EQ(charCount(buildPrefixLine("PA", "PA", "14", "NETHERLANDS")), 47u);
}

TEST(PrefixLine, LineEndBeforeTheRecordOnlyWhenTheFileDoesNotEndALine) {
    EXPECT_FALSE(needsLineEndBefore(""));
    EXPECT_FALSE(needsLineEndBefore("A\r\n"));
    EXPECT_FALSE(needsLineEndBefore("A\r"));
    EXPECT_TRUE(needsLineEndBefore("A"));
    EXPECT_TRUE(needsLineEndBefore("A\n"));  // a lone LF does not end a line
    EXPECT_TRUE(needsLineEndBefore("A\r\nB "));
}

class AppendTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tarvelo-append-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = (folder_ / "country.txt").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const std::string& bytes) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(AppendTest, CreatesAMissingFile) {
    const AppendResult r = appendRecordLine(path_, " 0000 PA ");
    EXPECT_EQ(r.status, AppendStatus::Appended);
    EXPECT_EQ(read(), " 0000 PA \r\n");
}

TEST_F(AppendTest, NewRecordStartsOnALineOfItsOwn) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {" 0000 A \r\n", " 0000 A \r\n 0000 B \r\n"},
        {" 0000 A \r", " 0000 A \r 0000 B \r\n"},
        {" 0000 A ", " 0000 A \r\n 0000 B \r\n"},
        {" 0000 A \n", " 0000 A \n\r\n 0000 B \r\n"},
        {"", " 0000 B \r\n"},
    };
    for (const Case& c : cases) {
        write(c.before);
        EXPECT_EQ(appendRecordLine(path_, " 0000 B ").status, AppendStatus::Appended);
        EXPECT_EQ(read(), c.after) << c.before;
    }
}

TEST_F(AppendTest, WritesInTheEncodingTheFileAlreadyHas) {
    write(" 0000 OH0 \xC5LAND \r\n");  // Windows-1252 bytes
    AppendResult r = appendRecordLine(path_, " 0000 OH0 ÅLAND € ");
    EXPECT_EQ(r.status, AppendStatus::Appended);
    EXPECT_EQ(r.encoding, Encoding::Windows1252);
    EXPECT_EQ(read(), " 0000 OH0 \xC5LAND \r\n 0000 OH0 \xC5LAND \x80 \r\n");

    write(" 0000 OH0 ÅLAND \r\n");  // UTF-8
    r = appendRecordLine(path_, " 0000 SP ŁÓDŹ ");
    EXPECT_EQ(r.status, AppendStatus::Appended);
    EXPECT_EQ(r.encoding, Encoding::Utf8);
    EXPECT_EQ(read(), " 0000 OH0 ÅLAND \r\n 0000 SP ŁÓDŹ \r\n");
}

TEST_F(AppendTest, RefusesACharacterTheFileCannotHold) {
    const std::string before = " 0000 OH0 \xC5LAND \r\n";
    write(before);
    const AppendResult r = appendRecordLine(path_, " 0000 SP ÓŁDŹ ");
    EXPECT_EQ(r.status, AppendStatus::Unencodable);
    EXPECT_EQ(r.character, "Ł");  // Ó is in Windows-1252, Ł is not
    EXPECT_EQ(read(), before);
    EXPECT_EQ(firstUnencodable("PA Ł Ź", Encoding::Windows1252), "Ł");
    EXPECT_EQ(firstUnencodable("PA Ł Ź", Encoding::Utf8), "");
}

TEST_F(AppendTest, AFolderThatCannotBeReachedFailsWithACode) {
    // A file where the folder should be: not even root can create the database there.
    const fs::path notAFolder = folder_ / "plain-file";
    std::ofstream(notAFolder) << "x";
    const AppendResult r = appendRecordLine((notAFolder / "country.txt").string(), " 0000 A ");
    EXPECT_EQ(r.status, AppendStatus::Failed);
    EXPECT_EQ(r.code, 76);

    fs::create_directories(path_);  // the database name taken by a folder
    const AppendResult d = appendRecordLine(path_, " 0000 A ");
    EXPECT_EQ(d.status, AppendStatus::Failed);
    EXPECT_EQ(d.code, 75);
}

TEST_F(AppendTest, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
    const std::string before = " 0000 A                 A      01  FIRST \r\n 0000 B ";
    write(before);
    // A file-size limit lets the write start and stops it part-way, as a full disk
    // would; root is held by it too.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = before.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const AppendResult r = appendRecordLine(path_, " 0000 C                 C      02  SECOND ");
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    ::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(r.status, AppendStatus::Failed);
    EXPECT_EQ(r.code, 61);
    EXPECT_EQ(read(), before);
}

}  // namespace
}  // namespace tarvelo
