#pragma once
// A folder of the test's own under the system's temporary folder, removed with
// all it holds when the fixture goes. Plain C++, for the core tests; the window
// tests make it the program folder through ProgramFolder.h.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvelo::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvelo-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root_ = pattern;
        EXPECT_FALSE(root_.empty()) << "no temporary folder";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // A name in the folder (it may hold subfolders).
    std::string path(std::string_view name) const { return (root_ / name).string(); }
    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream file(path(name), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(file.good()) << "cannot write " << path(name);
    }
    // The file's bytes; empty when it cannot be read.
    std::string read(std::string_view name) const {
        std::ifstream file(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    bool exists(std::string_view name) const { return std::filesystem::exists(root_ / name); }

private:
    std::filesystem::path root_;
};

}  // namespace tarvelo::test
