// The launcher's check of the values other programs read to find Tarvelo.
#include "lookup/RegistryValues.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tarvelo {
namespace {

TEST(RegistryValues, CurrentOnlyWhenTheSectionHoldsExactlyTheValues) {
    const RegistryValues values{"/opt/tarvelo", "3.1.1", "tarvelo"};
    const auto current = [&](std::string text) {
        return registryValuesCurrent(UserStore(std::move(text)), values, "tarvelo-window");
    };
    EXPECT_TRUE(current("[Tarvelo]\nEXE=tarvelo\nPath=/opt/tarvelo\nVersion=3.1.1\n"));
    EXPECT_TRUE(current("[Other]\nPath=/x\n\n[Tarvelo]\r\nPath=/opt/tarvelo\r\n"
                        "Version=3.1.1\r\nEXE=tarvelo-window\r\n[Next]\nEXE=x\n"));
    const char* stale[] = {
        "",
        "[Tarvelo]\nEXE=tarvelo\nPath=/opt/old\nVersion=3.1.1\n",
        "[Tarvelo]\nEXE=tarvelo\nPath=/opt/tarvelo\nVersion=3.1.0\n",
        "[Tarvelo]\nEXE=other\nPath=/opt/tarvelo\nVersion=3.1.1\n",
        "[Tarvelo]\nPath=/opt/tarvelo\nVersion=3.1.1\n",
        "[Tarvelo2]\nEXE=tarvelo\nPath=/opt/tarvelo\nVersion=3.1.1\n",
        "[Other]\nEXE=tarvelo\nPath=/opt/tarvelo\nVersion=3.1.1\n",
        "[Tarvelo]\nEXE=tarvelo\nPath=/opt/tarvelo/\nVersion=3.1.1\n",
        // A list is no text, so no folder.
        "[Tarvelo]\nEXE=tarvelo\nPath=/opt/tarvelo,/x\nVersion=3.1.1\n",
    };
    for (const char* text : stale) EXPECT_FALSE(current(text)) << text;
}

TEST(RegistryValues, FolderReadAsTheSettingsLibraryWritesIt) {
    // A folder with blanks, quotes or non-ASCII letters is current when the
    // store holds it, in whichever form the file spells it.
    const RegistryValues spaced{"/opt/my tarvelo ", "3.1.1", "tarvelo"};
    EXPECT_TRUE(registryValuesCurrent(
        UserStore("[Tarvelo]\nEXE=tarvelo\nPath=\"/opt/my tarvelo \"\nVersion=3.1.1\n"), spaced, ""));
    EXPECT_FALSE(registryValuesCurrent(
        UserStore("[Tarvelo]\nEXE=tarvelo\nPath=/opt/my tarvelo \nVersion=3.1.1\n"), spaced, ""));
    UserStore store;
    for (const auto& [key, value] : {std::pair{kPathKey, "/home/j\u00f6rg/a;b"}, {kVersionKey, "3.1.1"},
                                     {kExeKey, "tarvelo"}})
        ASSERT_EQ(store.setValue("Tarvelo", key, value), UserStore::Edit::Changed);
    EXPECT_TRUE(registryValuesCurrent(store, {"/home/j\u00f6rg/a;b", "3.1.1", "tarvelo"}, ""));
    EXPECT_FALSE(registryValuesCurrent(store, {"/home/j\u00f6rg/a", "3.1.1", "tarvelo"}, ""));
}

}  // namespace
}  // namespace tarvelo
