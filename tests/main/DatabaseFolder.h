#pragma once
// A temporary folder of each test's own, holding the database file under test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tarvelo::test {

class DatabaseFolder : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::string path;  // country.txt in the folder

    void SetUp() override {
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            std::filesystem::temp_directory_path() /
            ("tarvelo-" + std::to_string(::getpid()) + "-" + test.test_suite_name() + "-" + test.name());
        std::filesystem::create_directories(folder);
        path = (folder / "country.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

}  // namespace tarvelo::test
