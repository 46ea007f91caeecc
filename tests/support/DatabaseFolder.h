#pragma once
// A temporary folder of each test's own, holding the database file under test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace tarvelo::test {

class DatabaseFolder : public ::testing::Test {
protected:
    TempFolder temp;
    const std::filesystem::path& folder = temp.root();
    const std::string path = temp.path("country.txt");

    void write(const std::string& bytes) { temp.write("country.txt", bytes); }
};

}  // namespace tarvelo::test
