// One answer for a text, a method and a field: the call lookup for the method
// Call, the database search for the others, as the main window and --call give them.
#include "lookup/SearchAnswer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kDecember = 1797148140;  // 2026-12-13 07:49 UTC
constexpr char kAnguilla[] = "VP2E              VP2E   08  ANGUILLA \r\n";

class SearchAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tarvelo-search-answer-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "cache");
        for (const char* name : {"cty.dat", "country.txt"})
            fs::copy_file(fs::path(TARVELO_SHIPPED_DATA) / name, folder / name);
        // The fast call index keeps a cache file: here, not in the user's.
        const char* cache = std::getenv("XDG_CACHE_HOME");
        if (cache) savedCache = cache;
        ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    }
    void TearDown() override {
        if (savedCache) ::setenv("XDG_CACHE_HOME", savedCache->c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(folder);
    }
    void writeHome(const char* locator) {
        std::ofstream(folder / "locator.ini", std::ios::binary) << locator << "\r\n\r\n 0 \r\n\r\n";
    }
    SearchAnswer answer(SearchMethod method, SearchField field, const char* text, bool fullCall) const {
        SearchQuery query;
        query.method = method;
        query.field = field;
        query.text = text;
        query.fullCall = fullCall;
        query.now = kDecember;
        return answerSearch(FileLocations(folder.string()), query);
    }
    fs::path folder;
    std::optional<std::string> savedCache;
};

TEST_F(SearchAnswerTest, TheMethodChoosesTheCallLookupOrTheDatabase) {
    writeHome("JO22");
    struct Case {
        SearchMethod method;
        SearchField field;
        const char* text;
        bool fullCall;
        bool found;
        const char* firstLine;   // the result's first line with its end; "" for none
        bool informationLine;    // a second line under the record line
        bool heading;
    };
    const Case cases[] = {
        {SearchMethod::Call, SearchField::Prefix, "VP2E/K1ABC/P", true, true, kAnguilla, true, true},
        // A call is matched against prefixes whatever the field.
        {SearchMethod::Call, SearchField::Country, "VP2E/K1ABC/P", true, true, kAnguilla, true, true},
        // The fast index for --call: the record line alone, no heading.
        {SearchMethod::Call, SearchField::Prefix, "VP2E/K1ABC/P", false, true, kAnguilla, false, false},
        {SearchMethod::Call, SearchField::Prefix, "DL1ABC/MM", true, false, "", false, false},
        // The other methods search the database's field.
        {SearchMethod::Exact, SearchField::Prefix, "VP2E", false, true, kAnguilla, false, false},
        {SearchMethod::Exact, SearchField::Prefix, "VP2E/K1ABC/P", true, false, "", false, false},
        {SearchMethod::Exact, SearchField::Country, "VP2E", true, false, "", false, false},
        {SearchMethod::Compare, SearchField::Country, "ANGUILLA", true, true, kAnguilla, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " method " + std::to_string(int(c.method)) + " field " +
                     std::to_string(int(c.field)) + (c.fullCall ? " full" : " fast"));
        const SearchAnswer a = answer(c.method, c.field, c.text, c.fullCall);
        EXPECT_EQ(a.outcome.failure.code, 0);
        EXPECT_EQ(a.outcome.failure.reason, "");
        EXPECT_EQ(a.outcome.found, c.found);
        EXPECT_EQ(a.outcome.count, c.found ? 1 : 0);
        const std::string& text = a.outcome.resultText;
        EXPECT_EQ(text.substr(0, std::string(c.firstLine).size()), c.firstLine);
        const std::string rest = text.substr(std::string(c.firstLine).size());
        if (c.informationLine) {
            EXPECT_EQ(rest.substr(0, 10), "NA  CQ 08 ");
            EXPECT_EQ(rest.find("\r\n"), rest.size() - 2) << rest;  // one line, ended
        } else {
            EXPECT_EQ(rest, "");
        }
        EXPECT_EQ(a.callHeading.has_value(), c.heading);
    }
}

TEST_F(SearchAnswerTest, TheHeadingGoesFromLocatorIniHomeToTheCallsPosition) {
    EXPECT_FALSE(answer(SearchMethod::Call, SearchField::Prefix, "VP2E/K1ABC/P", true).callHeading);
    writeHome("ZZ99");  // no locator: no heading
    const SearchAnswer nowhere = answer(SearchMethod::Call, SearchField::Prefix, "VP2E/K1ABC/P", true);
    ASSERT_TRUE(nowhere.outcome.found);
    EXPECT_FALSE(nowhere.callHeading);
    writeHome("JO22");
    const SearchAnswer away = answer(SearchMethod::Call, SearchField::Prefix, "VP2E/K1ABC/P", true);
    ASSERT_TRUE(away.callHeading);
    EXPECT_GT(*away.callHeading, 240);  // west by south-west from the Netherlands
    EXPECT_LT(*away.callHeading, 300);
}

TEST_F(SearchAnswerTest, AFileThatCannotBeReadIsAFailureWithItsReason) {
    fs::remove(folder / "cty.dat");
    const SearchAnswer call = answer(SearchMethod::Call, SearchField::Prefix, "DL1ABC", true);
    EXPECT_EQ(call.outcome.failure.code, 53);
    EXPECT_FALSE(call.outcome.found);
    EXPECT_NE(call.outcome.failure.reason.find("cty.dat: the country file is missing"),
              std::string::npos)
        << call.outcome.failure.reason;
    fs::remove(folder / "country.txt");
    const SearchAnswer search = answer(SearchMethod::Exact, SearchField::Prefix, "DL", true);
    EXPECT_EQ(search.outcome.failure.code, 53);
    EXPECT_FALSE(search.outcome.found);
}

}  // namespace
}  // namespace tarvelo
