// The launcher's check of the values other programs read to find Tarvelo.
#include "lookup/RegistryValues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tarvelo {
namespace {

TEST(RegistryValues, CurrentOnlyWhenTheSectionHoldsExactlyTheValues) {
    const RegistryValues values{"/opt/tarvelo", "3.1.1", "tarvelo"};
    const std::string current = "[Tarvelo]\nEXE=tarvelo\nPath=/opt/tarvelo\nVersion=3.1.1\n";
    EXPECT_TRUE(registryValuesCurrent(current, values, "tarvelo-window"));
    EXPECT_TRUE(
        registryValuesCurrent("[Other]\nPath=/x\n\n[Tarvelo]\r\nPath=/opt/tarvelo\r\n"
                              "Version=3.1.1\r\nEXE=tarvelo-window\r\n[Next]\nEXE=x\n",
                              values, "tarvelo-window"));
    const char* stale[] = {
        "",
        "[Tarvelo]\nEXE=tarvelo\nPath=/opt/old\nVersion=3.1.1\n",
        "[Tarvelo]\nEXE=tarvelo\nPath=/opt/tarvelo\nVersion=3.1.0\n",
        "[Tarvelo]\nEXE=other\nPath=/opt/tarvelo\nVersion=3.1.1\n",
        "[Tarvelo]\nPath=/opt/tarvelo\nVersion=3.1.1\n",
        "[Tarvelo2]\nEXE=tarvelo\nPath=/opt/tarvelo\nVersion=3.1.1\n",
        "[Other]\nEXE=tarvelo\nPath=/opt/tarvelo\nVersion=3.1.1\n",
        "[Tarvelo]\nEXE=tarvelo\nPath=/opt/tarvelo/\nVersion=3.1.1\n",
    };
    for (const char* text : stale)
        EXPECT_FALSE(registryValuesCurrent(text, values, "tarvelo-window")) << text;
    // A folder the settings library would quote or escape is always written again.
    const RegistryValues spaced{"/opt/my tarvelo", "3.1.1", "tarvelo"};
    EXPECT_FALSE(registryValuesCurrent("[Tarvelo]\nEXE=tarvelo\nPath=/opt/my tarvelo\nVersion=3.1.1\n",
                                       spaced, "tarvelo-window"));
}

TEST(RegistryValues, SettingsFileFollowsTheConfigFolder) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(userSettingsFile(), "/tmp/cfg/Vemtu.conf");
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        EXPECT_EQ(userSettingsFile(), std::string(home) + "/.config/Vemtu.conf");
    }
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace tarvelo
