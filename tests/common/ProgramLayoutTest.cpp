/*
 * Tests how programLayoutFor turns the executable's folder into the program, helper and launcher
 * folders. The check for which folders exist is passed in, so each case answers from its own set
 * and no disk is read. An executable in bin or libexec/tarvelo under a prefix that has
 * share/tarvelo gives the installed layout. Any other folder is portable, with all three folders
 * equal to the executable's own folder.
 */
#include "common/ProgramLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarvelo {
namespace {

struct LayoutCase {
    const char* name;
    std::string executableFolder;
    // Only paths in this set count as existing folders; every other path does not.
    std::set<std::string> folders;  // folders that exist
    ProgramLayout expected;
};

class ProgramLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ProgramLayoutTable, FindsEachPart) {
    const LayoutCase& c = GetParam();
    const ProgramLayout layout = programLayoutFor(
        c.executableFolder, [&](const std::string& path) { return c.folders.contains(path); });
    EXPECT_EQ(layout.programFolder, c.expected.programFolder);
    EXPECT_EQ(layout.helperFolder, c.expected.helperFolder);
    EXPECT_EQ(layout.launcherFolder, c.expected.launcherFolder);
    EXPECT_EQ(layout.installed, c.expected.installed);
}

// The installed layout under /usr; both the launcher in /usr/bin and the window program in
// /usr/libexec/tarvelo must find it.
const ProgramLayout kUsr{"/usr/share/tarvelo", "/usr/libexec/tarvelo", "/usr/bin", true};

// The last argument names each instantiated test after its case. "portable_named_like_helpers" is
// portable because its folder is not libexec/tarvelo, and "suffix_is_not_a_folder" is portable
// because mybin only ends in "bin".
INSTANTIATE_TEST_SUITE_P(
    Folders, ProgramLayoutTable,
    ::testing::Values(
        LayoutCase{"build",
                   "/src/build/program",
                   {"/src/build/program"},
                   {"/src/build/program", "/src/build/program", "/src/build/program", false}},
        LayoutCase{"launcher_installed", "/usr/bin", {"/usr/share/tarvelo"}, kUsr},
        LayoutCase{"window_installed", "/usr/libexec/tarvelo", {"/usr/share/tarvelo"}, kUsr},
        LayoutCase{"other_prefix",
                   "/tmp/x y/bin",
                   {"/tmp/x y/share/tarvelo"},
                   {"/tmp/x y/share/tarvelo", "/tmp/x y/libexec/tarvelo", "/tmp/x y/bin", true}},
        LayoutCase{"root_prefix",
                   "/bin",
                   {"/share/tarvelo"},
                   {"/share/tarvelo", "/libexec/tarvelo", "/bin", true}},
        // A folder called bin without the shipped files beside it is a portable copy.
        LayoutCase{
            "portable_bin", "/home/u/bin", {}, {"/home/u/bin", "/home/u/bin", "/home/u/bin", false}},
        LayoutCase{"portable_named_like_helpers",
                   "/home/u/tarvelo",
                   {"/home/share/tarvelo"},
                   {"/home/u/tarvelo", "/home/u/tarvelo", "/home/u/tarvelo", false}},
        LayoutCase{"suffix_is_not_a_folder",
                   "/opt/mybin",
                   {"/opt/share/tarvelo", "/share/tarvelo"},
                   {"/opt/mybin", "/opt/mybin", "/opt/mybin", false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The test binary runs from its build folder, so the real layout is portable and points at that
// folder.
TEST(ProgramLayout, TheRunningTestIsAPortableFolder) {
    const ProgramLayout layout = programLayout();
    EXPECT_FALSE(layout.installed);
    EXPECT_EQ(layout.programFolder, executableFolder());
    EXPECT_FALSE(layout.programFolder.empty());
}

}  // namespace
}  // namespace tarvelo
